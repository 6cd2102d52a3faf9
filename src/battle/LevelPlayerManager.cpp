// The player-level popup: its reward, its opening animation and the one payment.
#include "battle/LevelPlayerManager.h"

#include <algorithm>
#include <string>

#include "board/AutomManager.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "board/RewardSeconds.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"

namespace {
constexpr float kGrowScale = 2.5f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFirstWait = 0.5f;
// The level's turn, the length of its clip.
constexpr float kTurnSeconds = 0.6f;

// The highest player level whose reward was paid.
int PaidLevel() {
  return platform::SettingsStore::Current().GetInt(LevelPlayerManager::kPaidLevelKey, 0);
}
}  // namespace

void LevelPlayerManager::Start() {
  platform::SettingsStore& store = platform::SettingsStore::Current();
  // A save from before this record owes nothing: its levels were shown when reached.
  if (!store.HasKey(kPaidLevelKey)) {
    store.SetInt(kPaidLevelKey, PlayerData::Level);
    return;
  }
  // A mark the game could not have written owes nothing either, rather than a reward row
  // for every level below it.
  if (PaidLevel() < 1 || PaidLevel() > PlayerData::Level) {
    platform::Log::Error("saved \"" + std::string(kPaidLevelKey) + "\" " +
                         std::to_string(PaidLevel()) + " is outside 1.." +
                         std::to_string(PlayerData::Level) + "; using " +
                         std::to_string(PlayerData::Level));
    store.SetInt(kPaidLevelKey, PlayerData::Level);
    return;
  }
  if (PaidLevel() < PlayerData::Level) Init(PaidLevel() + 1);
}

// The flag is up from here, through the wait for a free screen, until the animation ends; a second
// call in that time is ignored.
void LevelPlayerManager::Init(int level) {
  if (is_animation_level) return;
  is_animation_level = true;
  opening_ = StartCoroutine(Enumerator_Open(level));
}

// The row is taken when the popup opens, so a popup still open from the previous level pays
// its own reward.
platform::Routine LevelPlayerManager::Enumerator_Open(int level) {
  while (ApplicationManager::Instance && ApplicationManager::Instance->IsDialogEnable) {
    co_await platform::WaitForSeconds{kWaitForDialogSeconds};
  }
  // The lowest level still owed goes first; a level already paid opens nothing.
  if (PaidLevel() < PlayerData::Level) level = std::min(level, PaidLevel() + 1);
  const GameData* data = GameData::Instance;
  RewardLevelUpProperty =
      data && level > PaidLevel() ? data->RewardLevelup.GetReward(level) : nullptr;
  if (!RewardLevelUpProperty) {
    is_animation_level = false;
    co_return;
  }
  ApplicationManager* application = ApplicationManager::Instance;
  if (reward_text_diamonds) {
    reward_text_diamonds->text = std::to_string(RewardLevelUpProperty->diamond_reward);
  }
  coins_ = RewardLevelUpProperty->coins_reward;
  coinsUnit_ = RewardLevelUpProperty->coins_unit_reward;
  EarningManager::CapToEarnings(RewardSeconds::LevelUpCap, coins_, coinsUnit_);
  shownLevel_ = level;
  if (reward_text_coins && application) {
    reward_text_coins->text = "+" + application->AppendFromCashUnit(coins_, coinsUnit_);
  }
  EnableHud();
  co_await Enumerator_Animation(level);
}

void LevelPlayerManager::EnableHud() {
  isOpen_ = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, transform_hub, Transform_Panel);
  }
  // Board touch stays off while the popup is open; Pay turns it back on.
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
  _DoubleOffer.Shown();
  if (label_reward) label_reward->text = ApplicationLanguage::Text_description_here_your_reward;
  if (label_reward_double) {
    // The 2 in the text matches the Pay(2) in OnClickDouble; the two must change together.
    label_reward_double->text =
        TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_ads, {"2"});
  }
}

// For level 7 the number pops up as 6 at 2.5 times its size, turns once and becomes 7 as it
// shrinks back. After waits of 0.5, 0.2 and 0.6 s the close button starts to grow 1.3 s in, or
// after 0.5 s without a text_level.
platform::Routine LevelPlayerManager::Enumerator_Animation(int level) {
  if (transform_close_reward) transform_close_reward->SetLocalScale({0, 0, 0});
  co_await platform::WaitForSeconds{kFirstWait};
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::PlayerLevelUp, -1.0f);
  if (text_level) {
    platform::Node& number = text_level->node();
    text_level->text = std::to_string(level - 1);
    number.SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(number, kGrowScale, kPopSeconds).SetEase(platform::Ease::OutBack);
    co_await platform::WaitForSeconds{kPopSeconds};
    platform::Tweens::Rotate(number, 360.0f, kTurnSeconds);
    co_await platform::WaitForSeconds{kTurnSeconds};
    // The turn is killed before the rotation is reset, so that it cannot write an angle
    // afterwards.
    platform::Tweens::Kill(&number);
    number.SetLocalRotation(0.0f);
    platform::Tweens::Scale(number, 1.0f, kPopSeconds).SetEase(platform::Ease::InBack);
    text_level->text = std::to_string(level);
  }
  // From here OnClickClose answers and Init accepts a new level.
  is_animation_level = false;
  if (transform_close_reward) {
    platform::Tweens::Scale(*transform_close_reward, 1.0f, kPopSeconds)
        .SetEase(platform::Ease::OutBack);
  }
}

void LevelPlayerManager::OnClickClose() {
  if (!isOpen_ || is_animation_level) return;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1.0f);
  Pay(1);
}

void LevelPlayerManager::OnClickDouble() {
  if (!isOpen_) return;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1.0f);
  // This button also works during the animation, which Pay then cuts short. An unwatched video
  // pays nothing and leaves the popup open.
  _DoubleOffer.Ask([this](bool watched) {
    if (watched) Pay(2);
  });
}

void LevelPlayerManager::DisableHud() { Pay(1); }

void LevelPlayerManager::Pay(int times) {
  if (!isOpen_ || !RewardLevelUpProperty) return;
  isOpen_ = false;
  if (is_animation_level) {
    StopCoroutine(opening_);
    is_animation_level = false;
    if (text_level) platform::Tweens::Kill(&text_level->node());
  }
  if (GameManager* board = GameManager::Instance) {
    // The paid mark and both currencies reach the save together.
    platform::SettingsStore::Batch batch;
    platform::SettingsStore::Current().SetInt(
        kPaidLevelKey, std::max(PaidLevel(), std::min(shownLevel_, PlayerData::Level)));
    board->CliamReward(ClaimRewardType::Diamond, times * RewardLevelUpProperty->diamond_reward, 0,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::LevelUp);
    board->CliamReward(ClaimRewardType::Coin, times * coins_, coinsUnit_,
                       EquipmentEnums::AbilityId::None, BuffType::Box,
                       LedgerEnums::Source::LevelUp);
    board->EnableTouch();
  }
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, transform_hub, Transform_Panel);
  }
  // The new level may unlock auto-merge.
  if (AutomManager* autom = AutomManager::Instance) autom->UpdateAutomBtnStatus();
  // A level reached while this one was waiting or showing comes next.
  if (PaidLevel() < PlayerData::Level) Init(PaidLevel() + 1);
}
