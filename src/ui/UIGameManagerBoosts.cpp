// The HUD's boost buttons, the effects shown while boosts run and the boosts' part of the dump.
#include <any>

#include "core/Contains.h"
#include "core/PlayerData.h"
#include "economy/BoostManager.h"
#include "economy/BuffItem.h"
#include "economy/DamageUpManager.h"
#include "economy/MoreCashManager.h"
#include "economy/MultiRewardCoins.h"
#include "economy/SpeedUpManager.h"
#include "platform/json.h"
#include "ui/AudioEnums.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"

namespace {

// Opens the boost windows and keeps the effects in step with the running boosts. The Open and
// Interact methods play the tap sound, then hand over to their manager if there is one. Effects
// are set either in one sweep from the counters in Contains or singly by the Handle methods, which
// read an event's payload. They all end in ShowEffect, which switches a node only when its state
// differs, so a repeated report does not activate it again.
void ShowEffect(platform::Node* effect, bool shown) {
  if (effect && effect->activeSelf() != shown) effect->SetActive(shown);
}

// The pointer form of any_cast gives null instead of throwing when the payload is empty or not
// exactly a bool, and that counts as off.
bool IsOn(const std::any& param) {
  const bool* on = std::any_cast<bool>(&param);
  return on && *on;
}

}  // namespace

void UIGameManager::OpenSpeedUp() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (SpeedUpManager* manager = SpeedUpManager::Instance) manager->EnableHud();
}

void UIGameManager::InteractDamageUp() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  if (DamageUpManager* manager = DamageUpManager::Instance) manager->EnableHud();
}

void UIGameManager::InteractMoreCash() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (MoreCashManager* manager = MoreCashManager::Instance) manager->EnableHud();
}

void UIGameManager::InteractBoostShop() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, 1.0f);
  if (BoostManager* manager = BoostManager::Instance) manager->EnableHud();
}

void UIGameManager::SetStateFxXCoins(bool state) { ShowEffect(FxX5Coins, state); }

// Works from the current counters, so it needs no event; a counter at exactly 0 means off.
void UIGameManager::ShowRunningBoosts() {
  ShowEffect(FxSpeedUp, Contains::SpeedUpTimes > 0.0f);
  ShowEffect(FxMultiCoins, Contains::MultiRewardFromCoins > 0.0f);
  ShowEffect(FxX5Coins, Contains::MultiRewardFromLuckyWheel > 0.0f);
}

void UIGameManager::HandleSpeedUp(const std::any& param) {
  ShowEffect(FxSpeedUp, IsOn(param));
  if (IsOn(param)) CompleteBuffCard(BuffType::SpeedUP);
}

void UIGameManager::HandleAddDamage(const std::any& param) {
  if (IsOn(param)) CompleteBuffCard(BuffType::Damage);
}

// Acts only while UpdateBuffBtn has the offer up. Inactive cards, cards of another type and cards
// whose status is already set are passed over.
void UIGameManager::CompleteBuffCard(BuffType type) {
  if (!buffBtnStatus) return;
  for (platform::Node* item : BuffItemTransform) {
    BuffItem* card = item && item->activeSelf() ? item->Get<BuffItem>() : nullptr;
    if (card && card->type == type && !card->status) card->CliamCompletion();
  }
}
void UIGameManager::HandleMoreCash(const std::any& param) { ShowEffect(FxMultiCoins, IsOn(param)); }

platform::Json UIGameManager::BoostsToJson() {
  return {{"speed_up", PlayerData::TotalTimeSpeedUp},
          {"damage_up", PlayerData::TotalTimeDamage},
          {"more_cash", PlayerData::TotalTimeMoreCash},
          {"x5_coins", MultiRewardCoins::Countdown().RemainingNow()}};
}
