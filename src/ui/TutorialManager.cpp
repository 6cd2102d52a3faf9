// Start of the first-game tutorial.
#include "ui/TutorialManager.h"

#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "platform/settings_store.h"

void TutorialManager::ExecuteTutorial(const void*, TutorialEnums::TutorialId id) {
  TutorialManager* manager = Instance;
  if (!manager || manager->_TutorialId == id) return;
  manager->_TutorialId = id;
  if (id == TutorialEnums::TutorialId::HowToPlayGame) manager->GiveStarterCurrencies();
}

bool TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId id) {
  return PlayerData::IsTutorialCompleted(static_cast<int>(id));
}

void TutorialManagerExtension::SaveCompleted(TutorialEnums::TutorialId id) {
  PlayerData::SaveTutorial(static_cast<int>(id), true);
}

void TutorialManager::GiveStarterCurrencies() {
  if (PlayerData::CoinUnit != 0 || PlayerData::Coins >= kStarterCoins) return;
  platform::SettingsStore::Batch batch;
  Ledger::CreditCoins(kStarterCoins, 0, LedgerEnums::Source::Tutorial);
  Ledger::CreditDiamonds(kStarterDiamonds, LedgerEnums::Source::Tutorial);
}
