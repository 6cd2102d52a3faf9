// Text messages from the phone's native layer, addressed to a game object by name and a
// method name (ad outcomes, login codes, device information). On the desktop they come from
// key bindings or a control input; in tests they are sent directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct NativeHost {
  using Receiver = std::function<void(std::string_view method, std::string_view text)>;

  // One receiver per object name; registering again replaces it.
  static void Register(std::string objectName, Receiver receiver);
  static void Unregister(std::string_view objectName);
  // False, with a logged line, when no object of that name listens.
  static bool Send(std::string_view objectName, std::string_view method, std::string_view text);
  static void Reset();
};

}  // namespace platform
