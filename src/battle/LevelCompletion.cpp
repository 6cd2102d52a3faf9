// The victory popup: its reward, its two buttons and the one payment they can lead to.
#include "battle/LevelCompletion.h"

#include <algorithm>
#include <string>

#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"
#include "ui/UIGameManager.h"

namespace {
constexpr const char* kAdFailed = "广告加载错误，请稍后再试";
constexpr float kRibbonDelay = 0.3f;
constexpr float kButtonGap = 0.1f;
constexpr float kButtonStartScale = 0.8f;
constexpr float kButtonSeconds = 0.5f;
}  // namespace

// Fixes the coins and car levels once per opening; GetGameOver_Reward later pays these stored
// values, so the payment matches what was shown.
void LevelCompletion::ChooseReward() {
  EarningManager::EarningsFor(RewardSeconds::Victory, CoinValue, CoinValueUnit);
  RewardCarsID.clear();
  for (int i = 0; i < kRewardCars; ++i) {
    // Each further car is one level lower, floored at 1, so a low unlocked level can give the same
    // car more than once.
    RewardCarsID.push_back(std::max(1, PlayerData::LastLevelUnlocked - kRewardLevelsBelow - i));
  }
  ApplicationManager* application = ApplicationManager::Instance;
  if (RewardCoin && application) {
    RewardCoin->text = "+" + application->AppendFromCashUnit(CoinValue, CoinValueUnit);
  }
  // Each image takes one of the levels not yet shown, drawn uniformly.
  std::vector<int> left = RewardCarsID;
  const GameData* data = GameData::Instance;
  for (platform::Image* icon : RewardCarsIcon) {
    // The draw comes before the null check, so a missing image still uses up a level. This needs
    // at least as many reward cars as images, or the list runs empty.
    const int index = platform::Random::Range(0, static_cast<int>(left.size()));
    const int level = left[index];
    left.erase(left.begin() + index);
    if (!icon || !data) continue;
    if (const std::string* sprite = data->ItemNodeIdleImage.GetIcon(level)) icon->sprite = *sprite;
  }
}

void LevelCompletion::EnableHud() {
  // A repeated call while open would redraw the reward and register the balance listeners twice.
  if (isOpen_) return;
  isOpen_ = true;
  playAnimation = false;
  ChooseReward();
  _RewardOffer.Shown();
  for (platform::Button* button : Buttons) {
    if (button) button->node().SetActive(false);
  }
  if (LevelTip) LevelTip->OnClose();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  // The slide starts one level back: at LevelRound 7 the slots read 5, 6, 7, 8, then 7 moves into
  // the place of 6. At level 1 the ribbon stands still.
  if (LevelTip) LevelTip->SetCurrect(PlayerData::LevelRound, true, kRibbonDelay);
  ListenToBalances(true);
  RefreshBalances();
  StopCoroutine(buttons_);
  buttons_ = StartCoroutine(Enumerator_Buttons());
  if (UIGameManager* hud = UIGameManager::Instance) {
    hud->SetLevelProgressVisible(false);
    hud->ReloadWheel();
  }
}

// All buttons are shrunk first, then shown one by one: the first appears at 0.1 s and the second
// at 0.2 s, each growing for 0.5 s. A null entry still takes its gap.
platform::Routine LevelCompletion::Enumerator_Buttons() {
  for (platform::Button* button : Buttons) {
    if (button) button->node().SetLocalScale({kButtonStartScale, kButtonStartScale, 1});
  }
  for (platform::Button* button : Buttons) {
    co_await platform::WaitForSeconds{kButtonGap};
    if (!button) continue;
    button->node().SetActive(true);
    platform::Tweens::Scale(button->node(), 1.0f, kButtonSeconds);
  }
}

void LevelCompletion::InteractGameOver(bool isDouble) {
  if (!isOpen_) return;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1.0f);
  // One ad at a time: a second tap while an answer is awaited would let both pay or close.
  if (playAnimation || _isView()) return;
  if (isDouble) {
    _RewardOffer.Ask([this](bool watched) {
      // The answer arrives later, when the popup may already have closed.
      if (!isOpen_) return;
      if (!watched) {
        if (MessageManager* messages = MessageManager::Instance) messages->ShowMessage(kAdFailed);
        // The popup stays open and unpaid, so the player can ask again or continue without the
        // reward.
        return;
      }
      // Blocks further taps until DisableHud resets it.
      playAnimation = true;
      GetGameOver_Reward(true);
    });
    return;
  }
  // The answer is ignored: whether or not the ad was watched, the popup closes without paying.
  _ContinueAd.Ask([this](bool) { DisableHud(); });
}

// The argument is not used: the rewarded claim pays the one reward, the plain continue none.
void LevelCompletion::GetGameOver_Reward(bool) {
  // DisableHud clears isOpen_ at the end, so one opening pays at most once.
  if (!isOpen_) return;
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimRewardType::Coin, CoinValue, CoinValueUnit,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::LevelReward);
    for (const int level : RewardCarsID) board->SetBoxReward(level, true);
  }
  RewardCarsID.clear();
  // Posted before DisableHud, which removes this popup's own balance listeners.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
  DisableHud();
}

// Both the paid and the unpaid path end here. Clearing isOpen_ first turns any nested or later
// call into a no-op, so the next wave is started once per opening.
void LevelCompletion::DisableHud() {
  if (!isOpen_) return;
  isOpen_ = false;
  ListenToBalances(false);
  StopCoroutine(buttons_);
  if (GameManager* board = GameManager::Instance) board->StartNextWave();
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
  playAnimation = false;
}

void LevelCompletion::RefreshBalances() {
  ApplicationManager* application = ApplicationManager::Instance;
  if (CoinText && application) {
    CoinText->text = application->GetPlayerCoinsText(PlayerData::Coins, PlayerData::CoinUnit);
  }
  if (DiamondText) DiamondText->text = std::to_string(PlayerData::Diamonds);
}

void LevelCompletion::ListenToBalances(bool listen) {
  using Action = ActionEnums::ActionID;
  // Bound the same way for both branches, so that removal names the callback that was registered.
  const EventCallback refresh = EventCallback::Bind<&LevelCompletion::RefreshBalances>(this);
  for (const Action action : {Action::RefreshUICoins, Action::RefreshUIDiamonds}) {
    if (listen) {
      ActionManagerExtension::RegisterActionEvent(this, action, refresh);
    } else {
      ActionManagerExtension::RemoveActionEvent(this, action, refresh);
    }
  }
}

// A popup destroyed while still open has not passed through DisableHud, and its callbacks would
// stay bound to a dead object.
void LevelCompletion::OnSingletonDestroy() { ListenToBalances(false); }
