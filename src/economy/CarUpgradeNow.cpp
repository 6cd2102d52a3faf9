// The instant-upgrade offer.
#include "economy/CarUpgradeNow.h"

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/GameData.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"
#include "ui/TutorialEnums.h"

namespace {

// Offers a better car in place of one just bought, for a video or for diamonds, and makes sure
// that one of the two is delivered. SetReward records the bought car as owed, in memory and in the
// save, and opens the dialog. Accepting goes through OnUpgraded, which gives the better car, while
// closing gives the bought one. Both end in GiveCar, which settles the debt, and Start delivers a
// car still owed from an earlier session.
constexpr float kOwnVolume = -1.0f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kMoveSeconds = 0.35f;
constexpr float kGrowScale = 1.25f;
constexpr float kPartZeroShift = 40.0f;
constexpr float kPartOneShift = 160.0f;
constexpr float kCelebrationSeconds = 2.0f;

std::string IconOf(int level) {
  if (const GameData* data = GameData::Instance) {
    if (const std::string* sprite = data->ItemNodeIdleImage.GetIcon(level)) return *sprite;
  }
  return "car_" + std::to_string(level);
}

}  // namespace

void CarUpgradeNow::Start() {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The rest positions are read before a tween can move the parts. SetReward and OnUpgraded both
    // place the parts from them.
    if (parts[i]) restPositions_[i] = parts[i]->localPosition();
  }
  const int owed = PlayerData::LoadPref(kOwedCarKey, 0);
  if (owed == 0) return;
  // The owed car was one the player could buy: from level 1 to the highest unlocked. A saved
  // level outside it is repaired to the nearest of the two, and says so.
  const int highest = std::max(PlayerData::LastLevelUnlocked, 1);
  // With levels up to 9 unlocked, a saved 12 gives a level 9 car and a saved -3 gives level 1. The
  // upper bound is at least 1, as clamp needs bounds in order.
  const int level = std::clamp(owed, 1, highest);
  if (level != owed) {
    platform::Log::Error("saved \"" + std::string(kOwedCarKey) + "\" " + std::to_string(owed) +
                         " is outside 1.." + std::to_string(highest) + "; giving a car of level " +
                         std::to_string(level));
  }
  GiveCar(level);
}

void CarUpgradeNow::SetReward(int buylevel) {
  _lastLevel = buylevel;
  // With level 10 as the highest unlocked, the better car is level 7.
  _newLevel = PlayerData::LastLevelUnlocked - 3;
  owed_ = true;
  isAnimating = false;
  // Saved with the payment that the caller is writing.
  PlayerData::SavePref(kOwedCarKey, buylevel);
  if (icon_last) icon_last->sprite = IconOf(_lastLevel);
  if (icon_new) icon_new->sprite = IconOf(_newLevel);
  if (text_title) text_title->text = kOfferText;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    // A tween left from the last celebration would go on moving the part after it is put back, so
    // it is stopped first.
    platform::Tweens::Kill(parts[i]);
    parts[i]->SetLocalPosition(restPositions_[i]);
    parts[i]->SetLocalScale({1, 1, 1});
  }
  if (fx_particle) fx_particle->SetActive(false);
  EnableHud();
  videoOffer_.Shown();
}

void CarUpgradeNow::EnableHud() {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, hud, panel);
  }
}

void CarUpgradeNow::DisableHud() {
  // Closing while the car is owed counts as declining the offer. After an upgrade the debt is
  // already settled, so this gives no second car.
  if (owed_) GiveCar(_lastLevel);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, hud, panel);
  }
}

void CarUpgradeNow::OnClickShowAD() {
  if (!owed_ || isAnimating || videoOffer_.isWaiting()) return;
  videoOffer_.Ask([this](bool watched) {
    // An answer after the offer was settled (closed meanwhile) pays nothing more.
    if (watched && owed_ && !isAnimating) OnUpgraded();
  });
}

void CarUpgradeNow::OnClickBuy() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  ApplicationManager* application = ApplicationManager::Instance;
  if (!owed_ || isAnimating || !application) return;
  // The diamonds and the car reach the save together or not at all.
  platform::SettingsStore::Batch batch;
  if (!application->IsMinusCurrency(kDiamondPrice, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Shop)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  // Runs while the batch above is open, so the car is written along with the payment.
  OnUpgraded();
}

void CarUpgradeNow::OnClickClsoe() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, kOwnVolume);
  // The car is already given during the celebration, and the routine closes the dialog by itself.
  if (isAnimating) return;
  DisableHud();
}

// Clears the debt in memory first, so a later close or video answer finds nothing owed. The saved
// debt is cleared in the same batch as the board's reward, so that a restart does not give the car
// again.
void CarUpgradeNow::GiveCar(int level) {
  owed_ = false;
  platform::SettingsStore::Batch batch;
  PlayerData::SavePref(kOwedCarKey, 0);
  // Queued when the board is full: a car paid for never vanishes.
  if (GameManager* board = GameManager::Instance) board->SetBoxReward(level, true);
}

void CarUpgradeNow::OnUpgraded() {
  isAnimating = true;
  // The car is given before the animation starts, so quitting during the celebration does not cost
  // the player the upgrade.
  GiveCar(_newLevel);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnBox);
  if (parts[0]) {
    platform::Tweens::MoveLocal(*parts[0], restPositions_[0] - platform::Vec3{kPartZeroShift, 0, 0},
                                kShrinkSeconds);
    platform::Tweens::Scale(*parts[0], 0.0f, kShrinkSeconds);
  }
  if (parts[1]) {
    platform::Tweens::MoveLocal(*parts[1], restPositions_[1] - platform::Vec3{kPartOneShift, 0, 0},
                                kShrinkSeconds);
    platform::Tweens::Scale(*parts[1], 0.0f, kShrinkSeconds);
  }
  if (parts[2]) {
    const platform::Vec3 rest = restPositions_[2];
    // Takes over the x of the middle part, which is shrinking away, and keeps its own height and
    // depth.
    platform::Tweens::MoveLocal(*parts[2], {restPositions_[1].x, rest.y, rest.z}, kMoveSeconds);
    platform::Tweens::Scale(*parts[2], kGrowScale, kShrinkSeconds);
  }
  StartCoroutine(CloseAfterCelebration());
}

platform::Routine CarUpgradeNow::CloseAfterCelebration() {
  // Waits until the first two parts have shrunk. The dialog then stays for 2 more seconds, 2.3 in
  // all.
  co_await platform::WaitForSeconds{kShrinkSeconds};
  if (text_title) text_title->text = kDoneText;
  if (fx_particle) fx_particle->SetActive(true);
  co_await platform::WaitForSeconds{kCelebrationSeconds};
  isAnimating = false;
  DisableHud();
}
