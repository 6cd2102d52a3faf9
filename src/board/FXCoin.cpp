// The climb and return of the floating amount text.
#include "board/FXCoin.h"

#include "board/FloatingText.h"
#include "core/PoolExtension.h"
#include "platform/tween.h"

void FXCoin::Enable(platform::Vec3 worldPosition, std::string_view prefix, std::string_view value) {
  if (!node().activeSelf()) node().SetActive(true);
  if (_TextCoins) {
    // Assigned into the kept string so that its storage is reused.
    _TextCoins->text.assign(prefix);
    _TextCoins->text.append(value);
  }
  // A climb still under way is dropped, not finished: finishing it would run its return to
  // the pool.
  platform::Tweens::Kill(&node());
  const platform::Vec3 start = floating_text::ScreenPoint(worldPosition);
  node().SetPosition(start);
  const float rise = floating_text::PointsUp(worldPosition, kRiseUnits);
  platform::Tweens::Move(node(), start + platform::Vec3{0.0f, rise, 0.0f}, kDuration)
      .OnComplete([this] { PoolExtension::SetPool(_PoolId, node()); });
}
