// The damage-up boost.
#include "economy/DamageUpManager.h"

#include "ads/AdSlotId.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/PlayerData.h"

// Sets up one CountdownBoost and hands the dialog and lifecycle calls on to it. The boost gets
// pointers to the player-data fields holding its time, a cap, an ad slot and two callbacks,
// through which a start or stop reaches this class. Both callbacks capture this, so the manager
// must outlive the running boost.
DamageUpManager::DamageUpManager()
    : boost({.fields = {&PlayerData::TotalTimeDamage, &PlayerData::_LastTimeForDamage,
                        &PlayerData::SaveTotalTimeDamage, &PlayerData::SaveTimeForDamage},
             .cap = GameConfig::TimeDamage,
             .adSlot = AdSlotId::CardAddDynamic,
             .applyEffect =
                 [this](bool running) {
                   // Double damage is 1.0 here and the normal state is 0.0, so the value is an
                   // added share, not a factor.
                   Contains::MultiDamage = running ? 1.0f : 0.0f;
                   isDamage = running;
                 },
             .postEvents =
                 [this](bool running) {
                   ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::AddDamage,
                                                           running);
                 }}) {}

void DamageUpManager::OnSingletonAwake() { boost.Start(this); }
void DamageUpManager::OnSingletonDestroy() { boost.Stop(); }

void DamageUpManager::EnableHud() { boost.Open(this); }
void DamageUpManager::DisableHud() { boost.Close(this); }
void DamageUpManager::InteractWatchAds() { boost.InteractWatchAds(this); }
void DamageUpManager::BuyDiamonds() { boost.BuyDiamonds(this); }
void DamageUpManager::InteractClose() { boost.InteractClose(this); }
void DamageUpManager::AddDamageTime(int value) { boost.Grant(value); }
