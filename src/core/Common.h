// Device flags set at start-up and the countdown texts of the panels (whole seconds).
#pragma once

#include <cstdint>
#include <string>

struct Common {
  static bool isPostInfo;
  // The device is a tablet: the board background is drawn larger.
  static bool isPad;
  // The tall-screen layout switch; start-up leaves it off.
  static bool isXOrHight;

  // "mm:ss"; the first field is written in full when it has more than two digits. Negative
  // counts read as zero.
  static std::string FormatTwoTime(int totalSeconds);
  // "hh:mm:ss".
  static std::string FormatTime(int totalSeconds);
  // "dd:hh:mm:ss".
  static std::string FormatDayTime(int totalSeconds);
  // Whole seconds from 1970-01-01 00:00 to the current local time.
  static std::int64_t GetTimeStamp();

  // Back to the start values, for tearing a game down.
  static void Reset();
};
