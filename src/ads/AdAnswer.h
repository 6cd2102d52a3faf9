// The payload of "ViewAd" and "ViewFullScreenAd" as a listener reads it: a bool, or a text
// that says "True" in any case of letters; anything else is false.
#pragma once

#include <any>

struct AdAnswer {
  static bool IsTrue(const std::any& payload);
};
