// Device flags and countdown texts.
#include "core/Common.h"

#include <charconv>
#include <chrono>
#include <initializer_list>

#include "platform/clock.h"

// Holds the device flags and turns second counts into colon-separated texts. The three formatters
// clamp negatives to zero, split the count into fields and leave the padding to JoinFields.
bool Common::isPostInfo = false;
bool Common::isPad = false;
bool Common::isXOrHight = false;

namespace {

// Fields joined by ':', each at least two digits.
std::string JoinFields(std::initializer_list<int> fields) {
  // Four non-negative ints of up to ten digits and three colons take 43 characters, so 48 is
  // enough.
  char buffer[48];
  char* out = buffer;
  char* const end = buffer + sizeof buffer;
  bool first = true;
  for (int field : fields) {
    if (!first) *out++ = ':';
    first = false;
    if (field < 10) *out++ = '0';
    out = std::to_chars(out, end, field).ptr;
  }
  return std::string(buffer, out);
}

}  // namespace

std::string Common::FormatTwoTime(int totalSeconds) {
  const int total = totalSeconds < 0 ? 0 : totalSeconds;
  return JoinFields({total / 60, total % 60});
}

std::string Common::FormatTime(int totalSeconds) {
  const int total = totalSeconds < 0 ? 0 : totalSeconds;
  // 3725 seconds give 1, 2 and 5, written "01:02:05".
  return JoinFields({total / 3600, total % 3600 / 60, total % 60});
}

std::string Common::FormatDayTime(int totalSeconds) {
  const int total = totalSeconds < 0 ? 0 : totalSeconds;
  // 90061 seconds give one of each field, "01:01:01:01".
  return JoinFields({total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60});
}

std::int64_t Common::GetTimeStamp() {
  using namespace std::chrono;
  // Counts local wall-clock time, so the result shifts with the time zone and is not comparable
  // with UTC stamps.
  return floor<seconds>(platform::Clock::LocalNow().time_since_epoch()).count();
}

void Common::Reset() {
  isPostInfo = false;
  isPad = false;
  isXOrHight = false;
}
