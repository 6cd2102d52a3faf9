// Peer counts under one lock: they change only when a connection opens or closes.
#include "http/peer_table.h"

#include <netinet/in.h>

namespace reportd {

// Keeps a map from address bytes to open connections, shared by the network threads under one
// mutex. Each successful TryAdd needs one matching Remove with the same PeerKey.
bool PeerTable::TryAdd(const std::string& peer) {
  const std::lock_guard lock(mutex_);
  std::size_t& count = counts_[peer];
  if (count >= maxPerPeer_) {
    // The lookup above inserted a zero entry, which a limit of 0 would leave behind.
    if (count == 0) counts_.erase(peer);
    return false;
  }
  ++count;
  return true;
}

void PeerTable::Remove(const std::string& peer) {
  const std::lock_guard lock(mutex_);
  auto it = counts_.find(peer);
  // Dropping the entry at zero keeps the map to peers with open connections.
  if (it != counts_.end() && --it->second == 0) counts_.erase(it);
}

std::string PeerKey(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    return std::string(reinterpret_cast<const char*>(&v4.sin_addr), sizeof v4.sin_addr);
  }
  if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    const auto* bytes = reinterpret_cast<const char*>(&v6.sin6_addr);
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) return std::string(bytes + 12, 4);
    return std::string(bytes, sizeof v6.sin6_addr);
  }
  return {};
}

}  // namespace reportd
