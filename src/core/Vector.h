// Shared vector constants; Vector3Null is the answer of board searches that find nothing.
#pragma once

#include "platform/math.h"

struct Vector {
  static constexpr platform::Vec3 Vector3One{1, 1, 1};
  static constexpr platform::Vec3 Vector3Zero{0, 0, 0};
  static constexpr platform::Vec3 Vector3Null{10000, 10000, 10000};
  static constexpr platform::Vec3 Vector3PunchScale{0.1f, 0.1f, 0.1f};
  static constexpr platform::Vec3 Vector3Right{1, 0, 0};
  static constexpr platform::Vec3 Vector3Up{0, 1, 0};
  static constexpr platform::Vec3 Vector3Half{0.5f, 0.5f, 0.5f};
};
