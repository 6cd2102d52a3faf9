// Reading an ad answer's payload.
#include "ads/AdAnswer.h"

#include <string>
#include <string_view>

#include "ads/IOSCallBack.h"

// The pointer form of any_cast gives null on a mismatch, so each type is tried in turn; a const
// char* payload matches none of them.
bool AdAnswer::IsTrue(const std::any& payload) {
  if (const bool* value = std::any_cast<bool>(&payload)) return *value;
  if (const std::string* text = std::any_cast<std::string>(&payload)) {
    return IOSCallBack::ParseBoolean(*text);
  }
  if (const std::string_view* text = std::any_cast<std::string_view>(&payload)) {
    return IOSCallBack::ParseBoolean(*text);
  }
  return false;
}
