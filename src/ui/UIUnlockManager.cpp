// The showcase's layout, its entrance and its two claim buttons.
#include "ui/UIUnlockManager.h"

#include "board/GameActionManager.h"
#include "core/ApplicationManager.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/camera.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/TutorialManager.h"
#include "ui/UnlockManager.h"

namespace {

constexpr float kShakeSeconds = 1.2f;
constexpr float kShakeStrength = 55.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kJoinSeconds = 0.25f;
// Equals kShakeSeconds + kJoinSeconds (1.2 + 0.25). The entrance waits by the clock and not for
// the tweens, so a longer shake or join needs a longer wait here, or the old cars vanish before
// they meet.
constexpr float kAfterMerge = 1.45f;
constexpr float kIconScale = 1.2f;
constexpr float kPopSeconds = 0.3f;
constexpr float kTopSeconds = 0.5f;
constexpr float kSlideSeconds = 0.3f;
// Half of kSlideSeconds, so each part sets off while the one before it is still halfway through
// its slide.
constexpr float kSlideGap = 0.15f;
constexpr float kAutoCollectWait = 1.5f;
constexpr float kEndWait = 0.35f;

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}

void Show(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Ends the node's running tweens before setting the values; a tween left over from a stopped
// entrance would otherwise go on overwriting them.
void Place(platform::Node* node, float x, float y, float scale) {
  if (!node) return;
  platform::Tweens::Kill(node);
  node->SetLocalPosition({x, y, 0.0f});
  node->SetLocalScale({scale, scale, 1.0f});
}

// Turns a missing component into a null node, which Show and Place skip, so the layout code needs
// no checks of its own.
platform::Node* NodeOf(platform::Component* component) {
  return component ? &component->node() : nullptr;
}

}  // namespace

void UIUnlockManager::SetLabels() {
  if (_LabelEarning) _LabelEarning->text = ApplicationLanguage::Text_label_earning;
  if (_LabelSpeed) _LabelSpeed->text = ApplicationLanguage::Text_label_speed;
  if (_LabelUnlocked) _LabelUnlocked->text = ApplicationLanguage::Text_label_unlocked;
  // The "3" is the multiplier that WatchAdsDoubleReward passes to OnGetReward; the two must change
  // together.
  if (label_share) {
    label_share->text =
        TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_ads, {"3"});
  }
}

void UIUnlockManager::Init(const std::string& icon, float speed, float earning, float damage,
                           const std::string& name, const ItemNodeData* data,
                           const std::string& previousIcon) {
  // A call during a running entrance is dropped, not queued: its car is never shown by this view.
  // The check comes before any change, so the car on show keeps its texts and sprites.
  if (is_running_unlocked) return;
  ResetLayout();
  if (Merge1) Merge1->sprite = previousIcon;
  if (Merge2) Merge2->sprite = previousIcon;
  is_running_unlocked = true;
  if (image_icon) image_icon->sprite = icon;
  // The three values go to the bars unscaled and unclamped, so the caller must already pass them
  // as fill fractions.
  if (_ProcessBarEarning) _ProcessBarEarning->fillAmount = earning;
  if (_ProcessBarSpeed) _ProcessBarSpeed->fillAmount = speed;
  if (_ProcessBarDamage) _ProcessBarDamage->fillAmount = damage;
  if (_NameItem) _NameItem->text = name;
  // The level of the car shown (a fixed "0" once stood beside every car).
  if (label_level && data) {
    // Without data, this label and the earning label below keep the text of the previous car. The
    // pointer is read only during this call; the coroutine does not use it.
    label_level->text =
        TextFormat::Format(ApplicationLanguage::Text_description_lv, {std::to_string(data->Level)});
  }
  if (label_earning_coin_value && data && ApplicationManager::Instance) {
    label_earning_coin_value->text =
        TextFormat::Format(ApplicationLanguage::Text_description_earning_each_sec,
                           {ApplicationManager::Instance->AppendFromCashUnit(
                               data->ProfitPerSec, data->ProfitPerSecUnit)});
  }
  // The running flag drops before the routine ends, so an older entrance may still be in its
  // closing waits when a new car arrives. Left alive, it could collect the new car's reward in the
  // middle of its entrance.
  StopCoroutine(entrance_);
  entrance_ = StartCoroutine(Entrance());
}

// Puts each part at its starting point. The cars and the effect are switched off, while the title,
// earning, bars, reward and video button stay active at scale 0 for the tweens to grow them. Title
// and earning keep their scene position; the others move to fixed places.
void UIUnlockManager::ResetLayout() {
  Place(NodeOf(Merge1), -kMergeX, kMergeY, 1.0f);
  Place(NodeOf(Merge2), kMergeX, kMergeY, 1.0f);
  Show(NodeOf(Merge1), false);
  Show(NodeOf(Merge2), false);
  Show(NodeOf(image_icon), false);
  Show(FxParticleSystems, false);
  if (TopTransform)
    Place(TopTransform, TopTransform->localPosition().x, TopTransform->localPosition().y, 0.0f);
  if (label_earning_coin_Transform) {
    Place(label_earning_coin_Transform, label_earning_coin_Transform->localPosition().x,
          label_earning_coin_Transform->localPosition().y, 0.0f);
  }
  for (platform::Node* bar : ProcessBars) {
    if (bar) Place(bar, bar->localPosition().x, kHiddenBarY, 0.0f);
  }
  Place(RewardCoin, 0.0f, kRewardHiddenY, 0.0f);
  Place(ShareBtn, 0.0f, kShareHiddenY, 0.0f);
}

// Grows and moves the part at the same time, keeping its x and z. It relies on ResetLayout having
// left the part at scale 0 and at its hidden height.
void UIUnlockManager::SlideIn(platform::Node* part, float y) {
  if (!part) return;
  platform::Tweens::Scale(*part, {1.0f, 1.0f, 1.0f}, kSlideSeconds);
  const platform::Vec3 at = part->localPosition();
  platform::Tweens::MoveLocal(*part, {at.x, y, at.z}, kSlideSeconds);
}

platform::Routine UIUnlockManager::Entrance() {
  // 1. The two previous cars shake, then meet in the middle.
  Show(NodeOf(Merge1), true);
  Show(NodeOf(Merge2), true);
  platform::Node* left = NodeOf(Merge1);
  platform::Node* right = NodeOf(Merge2);
  if (left)
    platform::Tweens::ShakePosition(*left, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                    kShakeRandomness);
  if (right) {
    platform::Tweens::ShakePosition(*right, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                    kShakeRandomness)
        .OnComplete([left, right] {
          // Both shakes last equally long, so the end of the right one serves as the signal for
          // both cars. They move to x = 0 from -470 and 470, each keeping its height.
          for (platform::Node* car : {left, right}) {
            if (!car) continue;
            const platform::Vec3 at = car->localPosition();
            platform::Tweens::MoveLocal(*car, {0.0f, at.y, at.z}, kJoinSeconds);
          }
        });
  }
  co_await platform::WaitForSeconds{kAfterMerge};

  // 2. The new car pops out.
  Show(left, false);
  Show(right, false);
  if (platform::Node* icon = NodeOf(image_icon)) {
    icon->SetActive(true);
    // ResetLayout only hides the icon, so its scale is brought to 0 here; without this a second
    // showcase would start from the 1.2 left by the first.
    icon->SetLocalScale({0.0f, 0.0f, 1.0f});
    platform::Tweens::Scale(*icon, {kIconScale, kIconScale, 1.0f}, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::NewItems, -1.0f);
  Show(FxParticleSystems, true);
  co_await platform::WaitForSeconds{kPopSeconds};

  // 3 to 9. Its earning, title, bars and reward.
  if (label_earning_coin_Transform) {
    platform::Tweens::Scale(*label_earning_coin_Transform, {1.0f, 1.0f, 1.0f}, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
  }
  co_await platform::WaitForSeconds{kPopSeconds};
  if (TopTransform) platform::Tweens::Scale(*TopTransform, {1.0f, 1.0f, 1.0f}, kTopSeconds);
  co_await platform::WaitForSeconds{kPopSeconds};
  // Parts arrive from top to bottom, which is why the fourth bar, resting at -818, waits until the
  // reward at -606 has set off.
  for (int bar = 0; bar < 3; ++bar) {
    SlideIn(ProcessBars[static_cast<std::size_t>(bar)], kBarY[static_cast<std::size_t>(bar)]);
    co_await platform::WaitForSeconds{kSlideGap};
  }
  SlideIn(RewardCoin, kRewardY);
  co_await platform::WaitForSeconds{kSlideGap};
  SlideIn(ProcessBars[3], kBarY[3]);
  co_await platform::WaitForSeconds{kSlideGap};

  // 10. The video button; the claims are open from here.
  SlideIn(ShareBtn, kShareY);
  if (GameActionManager* effects = GameActionManager::Instance) {
    const platform::Camera* camera = platform::Camera::main();
    // The icon's position is taken as a screen point and converted to a world point for the
    // effects. Without a camera or icon they appear at the world origin.
    const platform::Vec3 at = camera && image_icon
                                  ? camera->ScreenToWorldPoint(image_icon->node().position().XY())
                                  : platform::Vec3{};
    effects->InstanceFxTapFlower(at);
    effects->InstanceFxTapBox(at);
  }
  // About 3.1 seconds after the start (1.45 + 3 x 0.3 + 5 x 0.15) Close and the video button begin
  // to work, and Init accepts another car.
  is_running_unlocked = false;

  // 11. While auto-merge runs, the showcase collects by itself so that the merging goes on.
  if (PlayerData::TotalTimeAutom > 0) {
    co_await platform::WaitForSeconds{kAutoCollectWait};
    // Checked again because auto-merge time may have run out during the wait. A pending video
    // offer also blocks the collection, so the single reward does not pre-empt the triple one.
    if (PlayerData::TotalTimeAutom > 0 && manager && !manager->videoOffer().isWaiting()) {
      manager->OnGetReward(1);
    }
  }
  co_await platform::WaitForSeconds{kEndWait};

  // 12.
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->ShowMergeHandPress();
}

void UIUnlockManager::Close() {
  // During the entrance the press is ignored without a sound, unlike the video button, which plays
  // its tap first.
  if (is_running_unlocked || !manager) return;
  manager->OnGetReward(1);
  Tap(this);
}

void UIUnlockManager::WatchAdsDoubleReward() {
  Tap(this);
  if (is_running_unlocked || !manager) return;
  manager->videoOffer().Ask([this](bool watched) {
    // The answer may come later, so manager is tested again. An unwatched video grants nothing
    // here and leaves the reward to be claimed. The callback holds this view, which must outlive
    // the offer.
    if (watched && manager) manager->OnGetReward(3);
  });
}
