// Connections per peer address, counted across every network thread, so that one address
// cannot hold more than its share of the server's connection slots.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace reportd {

class PeerTable {
 public:
  explicit PeerTable(std::size_t maxPerPeer) : maxPerPeer_(maxPerPeer) {}

  // Counts one more connection of `peer`; false (and nothing counted) when it already
  // holds the most it may.
  bool TryAdd(const std::string& peer);
  void Remove(const std::string& peer);

 private:
  std::size_t maxPerPeer_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> counts_;
};

// The address bytes of `address` without its port; an IPv4 peer reached over an IPv6
// socket is the same peer as over an IPv4 one.
std::string PeerKey(const sockaddr_storage& address);

}  // namespace reportd
