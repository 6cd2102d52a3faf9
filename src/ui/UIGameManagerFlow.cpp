// The HUD's level-flow elements: the hearts, the new-wave and game-over overlays and the
// restart panel.
#include <functional>
#include <string>
#include <utility>

#include "ads/AdSlotId.h"
#include "ads/AdsManager.h"
#include "battle/EnemyManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "server/SocketManager.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"
#include "ui/UIGameManager.h"

namespace {

constexpr const char* kRestartTitle = "准备好重新闯关了吗?";
constexpr const char* kPauseTitle = "继续闯关";
constexpr const char* kLevelLost = "闯关失败";
constexpr float kLevelLostSeconds = 2.5f;
constexpr const char* kNewWaveText = "第 {0} 关";
constexpr const char* kTipText = "提示:{0}";
constexpr const char* kTips[] = {"合成新车更容易过关", "升级车可获得更高战力",
                                 "强化火力和射击加速更易过关", "收益加速可获得更多金币"};
constexpr float kPopSeconds = 0.2f;
constexpr float kResumeSeconds = 0.8f;
constexpr float kResumeRest = 0.2f;

// The upper bound of the range is exclusive, as the result is used as an index: four tips give 0
// to 3.
std::string RandomTip() {
  const int count = static_cast<int>(std::size(kTips));
  return TextFormat::Format(kTipText, {std::string(kTips[platform::Random::Range(0, count)])});
}

void PopIn(platform::Node& node) {
  // The scale is zeroed first so that the tween grows the node from nothing; OutBack overshoots
  // full size a little before settling.
  node.SetLocalScale({0, 0, 0});
  platform::Tweens::Scale(node, 1.0f, kPopSeconds).SetEase(platform::Ease::OutBack);
}

}  // namespace

// The argument is a change, not a new total: -1 with 3 hearts leaves 2. The clamp keeps the result
// between 0 and total_heart, so surplus losses and gains are dropped.
void UIGameManager::SetHeart(int value) {
  const int before = heart;
  heart = std::clamp(heart + value, 0, total_heart);
  for (int i = 0; i < kTotalHeart; ++i) {
    // With 2 hearts, toggles 0 and 1 are on and the rest off. This runs before the unchanged check
    // below, so a call with 0 still redraws the row.
    if (platform::Toggle* toggle = heartToggle[i]) toggle->SetIsOn(i <= heart - 1);
  }
  if (heart == before) return;
  // These two tests look at the count landed on, not at the direction or the steps between.
  // Gaining a heart from 1 to 2 makes the buff offer too, while losing two from 3 loads the ad
  // without the offer.
  if (heart == 2) UpdateBuffBtn(true);
  if (heart == 1) AdsManager::LoadAd(AdSlotId::FullScreen);
  // Only the loss of the last heart acts: contacts while a level ends cost nothing more.
  if (heart > 0) return;
  GameManager* board = GameManager::Instance;
  const EnemyManager* enemies = EnemyManager::Instance;
  if (!board) return;
  // Without a revival, or without an enemy manager to ask, the board runs its normal game over.
  // Otherwise the board restarts at once, the round is posted as not passed and a short message
  // replaces the overlay.
  if (!enemies || !enemies->isRevival()) {
    board->EnableGameOver();
    return;
  }
  // The level given here is never displayed, since hiding the banner leaves its text alone.
  SetGamelLevelSideBanner(false, "1");
  board->RestartNow();
  if (SocketManager::instance) SocketManager::instance->PostProgress(PlayerData::LevelRound, false);
  if (MessageManager* messages = MessageManager::Instance) {
    messages->ShowWave(kLevelLost, kLevelLostSeconds);
  }
}

// A coroutine: the overlay comes up at once, stays for 0.2 + 2.0 = 2.2 seconds and is then taken
// down together with its level switch.
platform::Routine UIGameManager::EnableNewWave(int value) {
  if (transform_new_wave) transform_new_wave->SetActive(true);
  if (transform_game_over) transform_game_over->SetActive(false);
  if (text_new_wave)
    text_new_wave->text = TextFormat::Format(kNewWaveText, {std::to_string(value)});
  if (NewSwitchLevel) NewSwitchLevel->SetCurrect(value, false, 0.5f);
  co_await platform::WaitForSeconds{0.2f};
  co_await platform::WaitForSeconds{2.0f};
  if (transform_new_wave) transform_new_wave->SetActive(false);
  if (NewSwitchLevel) NewSwitchLevel->OnClose();
}

void UIGameManager::StartGameOver(int value, std::string description) {
  // Stopping the previous run keeps its remaining steps from hiding the overlay of the new one.
  // The stored handle also lets OpenPausePanel cut the sequence short.
  StopCoroutine(gameOver_);
  gameOver_ = StartCoroutine(EnableGameOver(value, std::move(description)));
}

// The overlay and its title appear at once, the description and the tip 1.2 seconds later, and
// everything closes after about 3.9 seconds. The description is taken by value because the routine
// outlives the call that started it.
platform::Routine UIGameManager::EnableGameOver(int value, std::string description) {
  if (transform_game_over) transform_game_over->SetActive(true);
  if (transform_new_wave) transform_new_wave->SetActive(false);
  // Has to follow the activation above, because RefreshOverTexts returns early while the overlay
  // is inactive.
  RefreshOverTexts();
  if (switchLevel) switchLevel->SetCurrect(value, false, 0.5f);
  if (text_description_game_over) {
    text_description_game_over->text = std::move(description);
    // The text is filled in now but stays hidden until the loop after the first waits pops it in.
    text_description_game_over->node().SetActive(false);
  }
  if (text_game_over) PopIn(text_game_over->node());
  if (text_description_tips_game) {
    text_description_tips_game->text = RandomTip();
    text_description_tips_game->node().SetActive(false);
  }
  co_await platform::WaitForSeconds{0.2f};
  co_await platform::WaitForSeconds{1.0f};
  for (platform::Text* text : {text_description_game_over, text_description_tips_game}) {
    if (!text) continue;
    text->node().SetActive(true);
    PopIn(text->node());
  }
  co_await platform::WaitForSeconds{0.2f};
  co_await platform::WaitForSeconds{2.5f};
  co_await platform::NextFrame{};
  HideGameOver();
}

// Shared by the normal end of the sequence and by OpenPausePanel, which interrupts it.
void UIGameManager::HideGameOver() {
  if (transform_game_over) transform_game_over->SetActive(false);
  if (switchLevel) switchLevel->OnClose();
}

void UIGameManager::RefreshOverTexts() {
  // Nothing is written while the overlay is hidden; EnableGameOver fills the balances afresh each
  // time it opens.
  if (!transform_game_over || !transform_game_over->activeSelf()) return;
  ApplicationManager* application = ApplicationManager::Instance;
  if (text_over_coin && application) {
    text_over_coin->text = application->AppendFromCashUnit(PlayerData::Coins, PlayerData::CoinUnit);
  }
  if (text_over_diamond) text_over_diamond->text = std::to_string(PlayerData::Diamonds);
}

// An enemy pause goes first, so while one is on, the button resumes from it whatever the battle
// pause says. Otherwise the button toggles the battle pause.
void UIGameManager::InteractPauseButton() {
  if (GameCommonVariable::isEnemyPause) {
    InteractEnemyPause();
    return;
  }
  if (!GameCommonVariable::isBattlePause) {
    GameCommonVariable::isBattlePause = true;
    OpenPausePanel(kPauseTitle, ApplicationLanguage::GetTextValue("Text_hud_resume").value_or(""),
                   true);
    return;
  }
  // The flag falls only in the callback, so the battle stays paused for the whole slide and rest,
  // 0.8 + 0.2 = 1.0 second.
  SlideResume([] { GameCommonVariable::isBattlePause = false; });
}

// Works as a toggle: the first call raises the flag and opens the restart panel, a call while the
// flag is up starts the resume.
void UIGameManager::InteractEnemyPause() {
  if (GameCommonVariable::isEnemyPause) {
    ResumeFromEnemyPause();
    return;
  }
  GameCommonVariable::isEnemyPause = true;
  OpenPausePanel(kRestartTitle, ApplicationLanguage::Text_restart_resume, false);
  if (GameManager* board = GameManager::Instance) {
    board->RefreshStateShooter(true);
    board->Is_game_over_loading = false;
  }
}

void UIGameManager::OpenPausePanel(const char* title, const std::string& resumeLabel,
                                   bool holdsHud) {
  // The panel takes the game-over overlay's place: the two never show over each other.
  if (transform_game_over && transform_game_over->activeSelf()) {
    // The routine is stopped before the overlay is hidden, as it would otherwise still pop in its
    // texts and close the overlay later. Once stopped it never reaches its own HideGameOver, hence
    // the call here.
    StopCoroutine(gameOver_);
    HideGameOver();
  }
  // The backdrop belongs to the battle pause only; the enemy pause passes false and leaves it off.
  if (PauseBackdrop) PauseBackdrop->SetActive(holdsHud);
  if (PauseTips) PauseTips->SetActive(true);
  if (PauseTransform) PauseTransform->SetActive(false);
  if (ResumeTransform) {
    // The last resume left this button on the pause button's spot, so it is put back to its
    // starting place before it shows again.
    if (ResumeBtnTransform) ResumeTransform->SetLocalPosition(ResumeBtnTransform->localPosition());
    ResumeTransform->SetActive(true);
  }
  if (ResumeLabel) ResumeLabel->text = resumeLabel;
  if (PausePanelOver_Title) PausePanelOver_Title->text = title;
  if (PausePanelOver_Text) PausePanelOver_Text->text = RandomTip();
}

// The resume button slides into the pause button; a second tap meanwhile does nothing.
void UIGameManager::SlideResume(std::function<void()> onResumed) {
  // Both kinds of pause share this one sequence. A call during the slide is dropped together with
  // its callback.
  if (resume_.IsActive()) return;
  if (PauseBackdrop) PauseBackdrop->SetActive(false);
  if (PauseTips) PauseTips->SetActive(false);
  resume_ = platform::Tweens::NewSequence();
  if (ResumeTransform && PauseTransform) {
    resume_.Append(platform::Tweens::MoveLocal(*ResumeTransform, PauseTransform->localPosition(),
                                               kResumeSeconds)
                       .SetEase(platform::Ease::InBack));
  } else {
    // With either button missing, an empty interval of the same length keeps the timing, so the
    // callback still runs after one second.
    resume_.AppendInterval(kResumeSeconds);
  }
  resume_.AppendInterval(kResumeRest);
  // The callback is moved into the sequence because the parameter is gone by the time it runs. The
  // buttons are swapped before the game is told to go on.
  resume_.AppendCallback([this, done = std::move(onResumed)] {
    if (ResumeTransform) ResumeTransform->SetActive(false);
    if (PauseTransform) PauseTransform->SetActive(true);
    done();
  });
}

void UIGameManager::ResumeFromEnemyPause() {
  // The one panel resumes everything: a battle pause under it ends with it.
  SlideResume([] {
    // Both flags are cleared before the next wave starts, so the wave does not begin under a
    // pause.
    GameCommonVariable::isEnemyPause = false;
    GameCommonVariable::isBattlePause = false;
    if (GameManager* board = GameManager::Instance) board->StartNextWave();
  });
}

// Both pauses use the same panel, so its title tells them apart. The entry turns null as soon as a
// resume starts sliding, since SlideResume hides the tips first.
platform::Json UIGameManager::FlowHudToJson() const {
  const auto shown = [](const platform::Node* node) { return node && node->activeSelf(); };
  return {{"game_over", shown(transform_game_over)},
          {"new_wave", shown(transform_new_wave)},
          {"restart_panel", shown(PauseTips) ? platform::Json(PausePanelOver_Title->text)
                                             : platform::Json(nullptr)}};
}
