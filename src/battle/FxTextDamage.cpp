// Pop, rise and return of the damage numbers.
#include "battle/FxTextDamage.h"

#include <iterator>

#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/tween.h"

void FxTextDamage::Init(platform::Vec3 position, std::string_view value) {
  // Assigned into the kept string, so that its storage is reused.
  if (text_damage) text_damage->text.assign(value);
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 lane = kLanes[nextLane_++ % std::size(kLanes)];
  position.x += lane.x;
  position.y += lane.y;
  const platform::Vec2 screen = camera ? camera->WorldToScreenPoint(position) : position.XY();
  const float rise = camera ? kRise * camera->pointsPerUnit() : kRise;
  // Killed, not completed: finishing the last rise would send the text back to its pool
  // right after it was taken out.
  platform::Tweens::Kill(&node());
  node().SetPosition({screen.x, screen.y, 0.0f});
  node().SetLocalScale({kStartScale, kStartScale, kStartScale});
  platform::Tweens::Scale(node(), 1.0f, kDuration).SetEase(platform::Ease::OutBack);
  platform::Tweens::Move(node(), {screen.x, screen.y + rise, 0.0f}, kDuration).OnComplete([this] {
    PoolExtension::SetPool(PoolId, node());
  });
}
