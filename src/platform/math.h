// Small value types of the engine layer: 2D/3D vectors, colours and rectangles.
#pragma once

#include <cmath>

namespace platform {

// Plain value types whose operators work component by component and return new values. Equality
// compares the floats exactly, so values that differ only by rounding are unequal.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  // Multiplies matching components: {2, 3, 1} and {0.5, 2, 1} give {1, 6, 1}.
  friend constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vec2 XY() const { return {x, y}; }
};

// Neither overload clamps `t`: for floats, Lerp(10, 20, 1.5) gives 25.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// Channels run from 0 to 1, and a default colour is opaque white.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend constexpr bool operator==(Color, Color) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // From 0xRRGGBB and an alpha in 0..1.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // Each byte is shifted down, masked and divided by 255: 0x243b55 gives 36, 59 and 85, about
    // 0.14, 0.23 and 0.33. Bits above the lowest 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
            alpha};
  }
};

// Axis-aligned rectangle given by its centre and size.
struct Rect {
  Vec2 center;
  Vec2 size;

  // Edges count as inside: with centre 10 and width 4, x from 8 to 12 passes, so rectangles that
  // touch both contain their shared edge. A negative size contains nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f &&
           p.y >= center.y - size.y * 0.5f && p.y <= center.y + size.y * 0.5f;
  }
};

}  // namespace platform
