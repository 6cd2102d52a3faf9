// The answer body's "time" is the server's clock in whole seconds.
#include "answer.h"

#include <chrono>

#include "platform/json.h"

namespace reportd {

platform::OrderedJson Answer(const std::string& code, const std::string& msg) {
  platform::OrderedJson a = platform::OrderedJson::object();
  // The ordered object keeps insertion order, so these assignments also fix the order of the
  // fields in the sent text.
  a["code"] = code;
  a["msg"] = msg;
  a["error_num"] = code == "success" ? "0" : "1";
  a["show_msg"] = msg;
  a["time"] = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
  return a;
}

RouteAnswer MakeAnswer(int status, const platform::OrderedJson& body) {
  // Indent -1 gives compact text on one line. The replace handler puts U+FFFD where a string holds
  // invalid UTF-8; the default handler would throw.
  return {status, body.dump(-1, ' ', false, platform::Json::error_handler_t::replace)};
}

}  // namespace reportd
