// Rise, fade and return of the floating amount texts.
#include "board/FxRaiseGold.h"

#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/tween.h"

void FxRaiseGold::Init(platform::Vec3 worldPosition, std::string_view prefix,
                       std::string_view value) {
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen =
      camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition.XY();
  const platform::Vec3 start{screen.x, screen.y + kLift, 0.0f};
  platform::Tweens::Kill(&node());
  node().SetPosition(start);
  platform::Tweens::Move(node(), start + platform::Vec3{0.0f, kRise, 0.0f}, kDuration)
      .SetEase(platform::Ease::OutQuad)
      .OnComplete([this] { PoolExtension::SetPool(poolID, node()); });
  if (text) {
    // Assigned into the kept string so that its storage is reused.
    text->text.assign(prefix);
    text->text.append(value);
    text->color.a = 1.0f;
    // Fully visible for the first half, then fading out.
    platform::Tweens::Kill(text);
    platform::Tweens::Fade(*text, 0.0f, kDuration * 0.5f)
        .SetEase(platform::Ease::Linear)
        .SetDelay(kDuration * 0.5f);
  }
}
