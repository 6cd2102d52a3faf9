// Texts and the end panel of the shooting mode's HUD.
#include "mode/UIShootingMode.h"

#include "core/TextFormat.h"
#include "mode/GameModeManager.h"
#include "mode/ShootingRound.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"

// Polls the round and copies its state into the widgets, skipping those that are null. Start hides
// the end panel and wires the restart button, then Start and Update both go through Refresh, which
// compares the round with the values last shown. Once the round is over, Refresh opens the panel a
// single time.
void UIShootingMode::Start() {
  if (panel_game_over) panel_game_over->SetActive(false);
  if (button_restart) {
    // The round is looked up at the click, so nothing is captured that could dangle.
    button_restart->onClick.AddListener([] {
      if (ShootingRound* round = ShootingRound::Instance) round->Restart();
    });
  }
  Refresh();
}

void UIShootingMode::Update() { Refresh(); }

void UIShootingMode::Refresh() {
  const ShootingRound* round = ShootingRound::Instance;
  if (!round) return;
  // Texts change only with the numbers, so a steady frame writes none.
  if (_TextScore && round->score() != shownScore_) {
    shownScore_ = round->score();
    _TextScore->text = TextFormat::Format(ApplicationLanguage::Text_shooting_score, shownScore_);
  }
  if (_TextBest && round->bestScore() != shownBest_) {
    shownBest_ = round->bestScore();
    _TextBest->text = TextFormat::Format(ApplicationLanguage::Text_shooting_best, shownBest_);
  }
  if (hint && hint->activeSelf()) {
    const GameModeManager* input = GameModeManager::Instance;
    if ((input && input->isDragging()) || round->isOver()) hint->SetActive(false);
  }
  if (!round->isOver() || shownOver_) return;
  const double now = platform::Time::time();
  // A negative overAt_ means the end was not seen yet; an end first seen at 10.0 opens the panel
  // from 11.0 on.
  if (overAt_ < 0.0) overAt_ = now;
  if (now - overAt_ >= kPanelDelaySeconds) {
    shownOver_ = true;
    if (_TextFinalScore) {
      _TextFinalScore->text =
          TextFormat::Format(ApplicationLanguage::Text_shooting_final_score, round->score());
    }
    if (_TextNewBest) _TextNewBest->node().SetActive(round->isNewBest());
    if (panel_game_over) panel_game_over->SetActive(true);
    if (Transform_Panel) {
      // The shrunken start gives the tween room to grow; OutBack overshoots full size briefly
      // before settling.
      Transform_Panel->SetLocalScale({0.6f, 0.6f, 1.0f});
      platform::Tweens::Scale(*Transform_Panel, 1.0f, 0.25f).SetEase(platform::Ease::OutBack);
    }
  }
}
