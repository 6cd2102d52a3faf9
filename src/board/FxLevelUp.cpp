// The climb of the "level up" label.
#include "board/FxLevelUp.h"

#include "board/FloatingText.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"

void FxLevelUp::Init(platform::Vec3 worldPosition) {
  node().SetPosition(floating_text::ScreenPoint(worldPosition));
  if (!text_level_up) return;
  platform::Node& label = text_level_up->node();
  label.SetActive(true);
  text_level_up->text = ApplicationLanguage::Text_label_level_up_upgrade;
  // A climb still under way is dropped rather than finished: finishing it would hide the
  // label just shown.
  platform::Tweens::Kill(&label);
  label.SetLocalPosition({0.0f, 0.0f, 0.0f});
  const float rise = floating_text::PointsUp(worldPosition, kRiseUnits);
  platform::Tweens::MoveLocal(label, {0.0f, rise, 0.0f}, kDuration).OnComplete([&label] {
    label.SetActive(false);
  });
}
