// A login calendar day: its texts, its state objects and its answer to a tap.
#include "ui/DayItem.h"

#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/DailyLoginManager.h"

// Draws one calendar day and hands its taps to the manager. SetDay gives the item the index by
// which the manager looks up its state, and SetStatus shows the objects matching that state. A tap
// goes to DailyLoginManager::OnClickDay, which either claims the day or calls back into Shake.
const char* ClaimStatusName(ClaimStatus status) {
  switch (status) {
    case ClaimStatus::Lock:
      return "Lock";
    case ClaimStatus::Unlock:
      return "Unlock";
    case ClaimStatus::Claim:
      return "Claim";
  }
  return "Lock";
}

namespace {

void Show(platform::Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace

void DayItem::SetReward(const std::string& itemIcon, const std::string& desc) {
  if (icon) icon->sprite = itemIcon;
  if (rewardDesc) rewardDesc->text = desc;
}

void DayItem::SetDay(int day) {
  Index = day - 1;
  if (dayNum) dayNum->text = "第 " + std::to_string(day) + " 天";
}

void DayItem::SetStatus(ClaimStatus value) {
  status = value;
  // The three states exclude each other, so setting every object each time also clears what the
  // previous state showed.
  Show(defaultIcon, value == ClaimStatus::Lock);
  Show(unlockIcon, value == ClaimStatus::Unlock);
  Show(claimIcon, value == ClaimStatus::Claim);
  Show(claimTip, value == ClaimStatus::Claim);
}

void DayItem::OnClick() {
  if (manager) manager->OnClickDay(*this);
}

void DayItem::Shake() {
  platform::Tweens::ShakePosition(node(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                  kShakeRandomness);
  if (!gridBG) return;
  platform::Image& background = *gridBG;
  // Ends a tint still running from an earlier tap, so two tweens do not fight over the colour.
  platform::Tweens::Kill(&background);
  platform::Tweens::ColorTo(background, platform::Color::Hex(0xff6666), kTintSeconds)
      .OnComplete([&background] {
        // The way back to white starts only once the red is reached; the image must outlive both
        // steps.
        platform::Tweens::ColorTo(background, platform::Color::White(), kTintSeconds);
      });
}
