// Receivers of native messages by object name.
#include "platform/native_host.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace platform {
namespace {

// Routes text messages to callbacks registered by object name. Send calls the receiver at once,
// while Post only queues and DeliverPosted later passes the queue through Send. The receivers and
// the queue are function-local statics.
std::map<std::string, NativeHost::Receiver, std::less<>>& Receivers() {
  static std::map<std::string, NativeHost::Receiver, std::less<>> receivers;
  return receivers;
}

struct PostedMessage {
  std::string objectName;
  std::string method;
  std::string text;
};

std::vector<PostedMessage>& Posted() {
  static std::vector<PostedMessage> posted;
  return posted;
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
  // An answer (a watched video) is saved whole, as a press is.
  SettingsStore::Batch answer;
  // The batch above closes when this function returns, so it spans the whole receiver call.
  receiver(method, text);
  return true;
}

void NativeHost::Post(std::string objectName, std::string method, std::string text) {
  Posted().push_back({std::move(objectName), std::move(method), std::move(text)});
}

void NativeHost::DeliverPosted() {
  if (Posted().empty()) return;
  // The queue is emptied first, so a receiver that calls Post does not change the list being
  // walked.
  const std::vector<PostedMessage> due = std::exchange(Posted(), {});
  // Receivers are looked up message by message, so one message can register the object a later one
  // needs. A message with no receiver is dropped, not queued again.
  for (const PostedMessage& message : due) Send(message.objectName, message.method, message.text);
}

void NativeHost::Reset() {
  Receivers().clear();
  Posted().clear();
}

}  // namespace platform
