// The play field's box and the return of the shots that leave it.
#include "mode/BoundaryManager.h"

#include <cmath>

#include "core/PoolComponent.h"
#include "core/PoolExtension.h"
#include "mode/ModeTags.h"
#include "platform/camera.h"
#include "platform/input.h"

void BoundaryManager::Start() {
  const platform::Camera* camera = platform::Camera::main();
  // The world point of the view's top-right corner, seen from a camera at the origin.
  const platform::Vec3 corner =
      camera ? camera->ScreenToWorldPoint(platform::Input::kReferenceSize) : platform::Vec3{};
  size_ = {1.5f * 2.0f * std::abs(corner.x), 1.5f * 2.0f * std::abs(corner.y)};
}

bool BoundaryManager::Contains(platform::Vec3 point) const {
  const platform::Vec3 centre = node().position();
  return std::abs(point.x - centre.x) <= size_.x * 0.5f &&
         std::abs(point.y - centre.y) <= size_.y * 0.5f;
}

void BoundaryManager::LateUpdate() {
  for (platform::Node* root : watched) {
    for (const auto& child : root->children()) {
      platform::Node& object = *child;
      if (!object.activeSelf() || object.destroyed()) continue;
      if (object.tag() != ModeTags::Projectile && object.tag() != ModeTags::Bonus) continue;
      if (Contains(object.position())) continue;
      if (const auto* pooled = object.Get<PoolComponent>()) {
        PoolExtension::SetPool(pooled->poolID, object);
      }
    }
  }
}
