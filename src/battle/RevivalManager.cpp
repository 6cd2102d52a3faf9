// The revival offer: its reward, countdown, video and the two ways out.
#include "battle/RevivalManager.h"

#include <algorithm>
#include <string>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/time.h"

// Opening the offer resets the countdown, starts the pulse and fixes the coin reward; Update then
// counts down until the time runs out. A watched video, the cancel button, the timeout and a
// closing by another window all lead through Close to RevivalResult, with true only for the video.
// isRevival guards these paths, so the first one ends the offer and later ones return.
void RevivalManager::EnableHud() {
  isRevival = true;
  leftTime = ShowTime;
  // No real count is -1, so the first ShowTimeLeft of each opening writes the text.
  shownSeconds_ = -1;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  pulse_.Kill();
  if (tips_Panel) {
    tips_Panel->SetLocalScale({1, 1, 1});
    pulse_ = platform::Tweens::NewSequence();
    pulse_.Append(platform::Tweens::Scale(*tips_Panel, kPulseScale, kPulseSeconds));
    pulse_.Append(platform::Tweens::Scale(*tips_Panel, 1.0f, kPulseSeconds));
    pulse_.SetLoops(-1);
  }
  EarningManager::EarningsFor(RewardSeconds::Revival, RewardCoin, RewardCoin_unit);
  if (RewardCoinText) {
    if (ApplicationManager* application = ApplicationManager::Instance) {
      RewardCoinText->text = "+ " + application->AppendFromUnit(RewardCoin, RewardCoin_unit);
    }
  }
  ShowTimeLeft();
  _VideoOffer.Shown();
}

void RevivalManager::Update() {
  // The countdown stands still while a video is awaited, so the offer cannot time out during it.
  if (!isRevival || _isViewAd()) return;
  leftTime -= platform::Time::deltaTime();
  if (leftTime < 0.0f) {
    OnCancel();
    return;
  }
  ShowTimeLeft();
}

void RevivalManager::ShowTimeLeft() {
  // Truncated, so 7.9 s shows 7 and the last second shows 0; the text is rewritten only when the
  // whole number changes.
  const int seconds = static_cast<int>(std::max(0.0f, leftTime));
  if (!TimeText || seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  TimeText->text = std::to_string(seconds);
}

void RevivalManager::OnClick() {
  if (!isRevival) return;
  _VideoOffer.Ask([this](bool watched) { OnVideo(watched); });
}

// A failed video leaves the offer open and its countdown running.
void RevivalManager::OnVideo(bool watched) {
  // The offer may have been closed while the video ran; a late answer then pays nothing.
  if (!watched || !isRevival) return;
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, RewardCoin, RewardCoin_unit,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::LevelReward);
  }
  Close();
  if (GameManager* board = GameManager::Instance) board->RevivalResult(true);
}

void RevivalManager::OnCancel() {
  if (!isRevival) return;
  Close();
  if (GameManager* board = GameManager::Instance) board->RevivalResult(false);
}

// Closed by another window: the offer counts as declined, so the level never waits for an
// answer that can no longer come.
void RevivalManager::DisableHud() { OnCancel(); }

void RevivalManager::Close() {
  // Cleared before UnSetDialog, so a DisableHud arriving from there stops at OnCancel's guard
  // instead of declining as well.
  isRevival = false;
  pulse_.Kill();
  if (tips_Panel) tips_Panel->SetLocalScale({1, 1, 1});
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
}
