// The board controller's coin payments: idle payments credited in place, tap payments flown
// to the HUD counter, and the floating coin texts over the board.
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "ui/UIGameManager.h"

void GameManager::FxDisplayEarnCoin(double profit_earn, int profit_unit_earn,
                                    platform::Vec3 position, LedgerEnums::Source source) {
  if (ApplicationManager* application = ApplicationManager::Instance) {
    FxDisplayGold(position, application->AppendFromCashUnit(profit_earn, profit_unit_earn));
  }
  // Not saved here: the save manager writes the coins within its beat.
  Ledger::CreditCoins(profit_earn, profit_unit_earn, source, LedgerSave::OnBeat);
}

void GameManager::FxEarnCoin(double profit_earn, int profit_unit_earn, platform::Vec3 position,
                             LedgerEnums::Source source) {
  GameActionManager* effects = GameActionManager::Instance;
  if (!effects) {
    Ledger::CreditCoins(profit_earn, profit_unit_earn, source);
    return;
  }
  const UIGameManager* hud = UIGameManager::Instance;
  effects->InstanceFxCoins(position, hud ? hud->GetPositionHubCoins() : position, profit_earn,
                           profit_unit_earn, source);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    GameActionManager::DisplayRaiseText(
        PoolEnums::PoolId::FxRaiseGold, position, "+",
        application->AppendFromCashUnit(profit_earn, profit_unit_earn));
  }
}

void GameManager::FxDisplayGold(platform::Vec3 position, std::string_view value) {
  GameActionManager::DisplayRaiseText(PoolEnums::PoolId::FxRaiseGold, position, {}, value);
}
