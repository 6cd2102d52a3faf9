// Receivers of native messages by object name.
#include "platform/native_host.h"

#include <map>

#include "platform/log.h"

namespace platform {
namespace {

std::map<std::string, NativeHost::Receiver, std::less<>>& Receivers() {
  static std::map<std::string, NativeHost::Receiver, std::less<>> receivers;
  return receivers;
}

}  // namespace

void NativeHost::Register(std::string objectName, Receiver receiver) {
  Receivers()[std::move(objectName)] = std::move(receiver);
}

void NativeHost::Unregister(std::string_view objectName) {
  if (const auto it = Receivers().find(objectName); it != Receivers().end()) Receivers().erase(it);
}

bool NativeHost::Send(std::string_view objectName, std::string_view method, std::string_view text) {
  const auto it = Receivers().find(objectName);
  if (it == Receivers().end()) {
    Log::Debug("native message for unknown object " + std::string(objectName));
    return false;
  }
  const Receiver receiver = it->second;  // the receiver may unregister itself
  receiver(method, text);
  return true;
}

void NativeHost::Reset() { Receivers().clear(); }

}  // namespace platform
