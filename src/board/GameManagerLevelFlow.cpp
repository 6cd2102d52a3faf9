// The board controller's part of the level flow: starting the battle and going on to the next
// battle level once one is won.
//
// Stand-ins, to be replaced when the offline-earnings window and the first-game tutorial
// come: both start the battle when they close, so until they exist the board's start does
// for a player past the tutorial (OfferOfflineEarnings), and the merge that completes the
// tutorial does for a new one (CompleteFirstTutorial). The victory popup, the mask and the
// hearts come with the level flow; until then a won level goes on to the next one after the
// victory message.
#include "battle/EnemyManager.h"
#include "board/GameManager.h"
#include "core/PlayerData.h"
#include "ui/MessageManager.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"

namespace {

constexpr const char* kLevelWon = "闯关成功!";
constexpr float kLevelWonSeconds = 2.0f;

void StartBattle() {
  if (EnemyManager* enemies = EnemyManager::Instance) enemies->RefreshData_Delay();
}

}  // namespace

void GameManager::OfferOfflineEarnings() {
  if (TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) {
    StartBattle();
  }
}

void GameManager::CompleteFirstTutorial() { StartBattle(); }

void GameManager::EnableNextGame() {
  if (Is_game_over_loading) return;
  Is_game_over_loading = true;
  StartCoroutine(Enumerator_NextGame());
}

platform::Routine GameManager::Enumerator_NextGame() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetLevelProgressVisible(false);
  if (MessageManager* messages = MessageManager::Instance) {
    messages->ShowMessage(kLevelWon, kLevelWonSeconds);
  }
  co_await platform::WaitForSeconds{kLevelWonSeconds};
  if (EnemyManager* enemies = EnemyManager::Instance) {
    enemies->ReloadLevel(PlayerData::LevelRound);
    enemies->RefreshSateGame(true);
  }
  Is_game_over_loading = false;
}
