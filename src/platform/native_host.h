// Text messages from the phone's native layer, addressed to a game object by name and a
// method name (ad outcomes, login codes, device information). A phone delivers them between
// frames: messages posted with Post wait for the start of the next frame. On the desktop they
// come from the game's own stand-ins for the native layer; in tests they are sent directly.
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
  // False, with a logged line, when no object of that name listens. The receiver runs inside
  // one settings-store batch, so that what an answer pays is saved whole.
  static bool Send(std::string_view objectName, std::string_view method, std::string_view text);
  // Queues a message for the start of the next frame, as a native layer answers a request.
  static void Post(std::string objectName, std::string method, std::string text);
  // Sends the queued messages in the order they were posted; the frame loop calls it. A
  // message posted while they are sent waits for the next frame.
  static void DeliverPosted();
  // Forgets every receiver and every queued message.
  static void Reset();
};

}  // namespace platform
