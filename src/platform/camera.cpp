// Orthographic screen/world conversion.
#include "platform/camera.h"

#include "platform/input.h"

namespace platform {
namespace {
// Converts between canvas points and world units by scaling around the camera node's position, and
// keeps a non-owning pointer to the main camera.
Camera* g_main = nullptr;
}

Camera::~Camera() {
  // Prevents main() from returning a destroyed camera.
  if (g_main == this) g_main = nullptr;
}

// With a height of 1280 and size 6.4: 1280 / 12.8 = 100.
float Camera::pointsPerUnit() const { return Input::kReferenceSize.y / (2.0f * orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 eye = node().position();
  const float ppu = pointsPerUnit();
  return {eye.x + (screen.x - Input::kReferenceSize.x * 0.5f) / ppu,
          eye.y + (screen.y - Input::kReferenceSize.y * 0.5f) / ppu, 0.0f};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = node().position();
  const float ppu = pointsPerUnit();
  return {(world.x - eye.x) * ppu + Input::kReferenceSize.x * 0.5f,
          (world.y - eye.y) * ppu + Input::kReferenceSize.y * 0.5f};
}

Camera* Camera::main() { return g_main; }
void Camera::SetMain(Camera* camera) { g_main = camera; }

}  // namespace platform
