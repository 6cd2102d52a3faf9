// The process-wide notification center: named messages from the platform side (ads, device
// information, login) delivered to registered targets, one delegate per target and name.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Notification {

struct NotificationMessage {
  // The notification's name as the poster gave it; valid while the message is delivered.
  std::string_view message;
  std::any objectInfo;
};

using NotificationDelegate = std::function<void(const NotificationMessage&)>;

class NotificationCenter {
 public:
  // The single instance, created on first use.
  static NotificationCenter& Default();

  // Sets target's delegate for name, replacing any earlier one. An empty name raises
  // ArgumentNullException ("name"), a null target ArgumentNullException ("target").
  void Register(std::string_view name, const void* target, NotificationDelegate action);
  // Takes target's delegate for name away; a name never registered is logged.
  void RemoveRegister(std::string_view name, const void* target);
  // Delivers (name, obj) to every delegate of name in the order the targets registered; a
  // name never registered is logged and nothing else happens.
  void Post(std::string_view name, const std::any& obj = {});

  // Forgets every name and delegate, for tearing a game down.
  void Clear();

 private:
  using Targets = std::vector<std::pair<const void*, NotificationDelegate>>;
  // Lists are replaced, never changed in place, so a post keeps the list it started with.
  std::map<std::string, std::shared_ptr<const Targets>, std::less<>> _dic;
};

}  // namespace Notification
