// The steps of the first-game tutorial, the hand, the idle hints and the static calls.
#include "ui/TutorialManager.h"

#include <algorithm>
#include <vector>

#include "battle/EnemyManager.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/LanguageEnums.h"
#include "ui/TutorialMask.h"
#include "ui/UIGameManager.h"
#include "ui/UnlockManager.h"

namespace {

using TutorialId = TutorialEnums::TutorialId;

constexpr float kHandMoveSeconds = 1.0f;
constexpr float kHandPressScale = 0.2f;
constexpr float kHandPressSeconds = 0.6f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kOpenBoxesSeconds = 0.25f;
constexpr float kUnlockedSeconds = 0.3f;
constexpr float kSideMenuPollSeconds = 0.1f;
constexpr float kSideMenuBtnSeconds = 0.2f;
constexpr float kIdleTickSeconds = 1.0f;
// The hint stands this far above its target (over the showcase's claim button, above the
// reward it pays), and its centre keeps this far from the canvas' top and bottom edges.
constexpr float kHintAbove = 130.0f;
constexpr float kHintAboveReward = 250.0f;
constexpr float kHintMargin = 220.0f;
constexpr float kHintPopSeconds = 0.25f;
constexpr platform::Vec2 kHandOnCar{-28.0f, -14.0f};
// The cars the end of the first tutorial puts in the empty cells of the shooting row.
constexpr int kShootingRowGiftLevel = 1;

// Without an ApplicationManager the answer is false, so steps that wait for dialogs to close go on
// instead of hanging.
bool DialogOpen() {
  const ApplicationManager* application = ApplicationManager::Instance;
  return application && application->IsDialogEnable;
}

platform::Routine WaitWhileDialog() {
  while (DialogOpen()) co_await platform::NextFrame{};
}

// Waits out an open dialog, pauses half a second, then checks again, because another dialog may
// have opened during the pause. The purchase and merge steps begin with this so that the hand does
// not appear while a dialog is up.
platform::Routine Settle() {
  co_await WaitWhileDialog();
  co_await platform::WaitForSeconds{kSettleSeconds};
  co_await WaitWhileDialog();
}

// A purchase can be made now: a free cell and the purchase button (not the lack-of-coins one).
bool CanBuy() {
  // A missing board or HUD counts as no purchase possible, which also ends the waits in
  // TouchBoxStep that test !CanBuy().
  const GameManager* board = GameManager::Instance;
  const UIGameManager* hud = UIGameManager::Instance;
  return board && hud && board->IsFreeIndexGrid() && hud->isBuyCar();
}

// Goes from screen to world because SetHandPress takes world points, which PlaceHand projects back
// to the screen. A missing widget or camera gives a default vector.
platform::Vec3 WorldOfWidget(const platform::Node* widget) {
  const platform::Camera* camera = platform::Camera::main();
  if (!widget || !camera) return {};
  return camera->ScreenToWorldPoint(widget->position().XY());
}

// `world` moved by `points` on the screen.
platform::Vec3 ShiftedOnScreen(platform::Vec3 world, platform::Vec2 points) {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return world;
  return camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world) + points);
}

// A point on a button's right part, clear of its centred label: the hand pointing there
// leaves the label readable.
platform::Vec3 WorldBesideLabel(const platform::Node* widget) {
  const platform::Camera* camera = platform::Camera::main();
  if (!widget || !camera) return {};
  const platform::Rect rect = widget->worldRect();
  return camera->ScreenToWorldPoint(
      {rect.center.x + rect.size.x * 0.3f, rect.center.y - rect.size.y * 0.15f});
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new state; until it gets a case it reads as "hidden".
const char* HandStateName(TutorialManager::HandState state) {
  switch (state) {
    case TutorialManager::HandState::Press:
      return "press";
    case TutorialManager::HandState::Normal:
      return "normal";
    case TutorialManager::HandState::Moving:
      return "moving";
    case TutorialManager::HandState::Hidden:
      break;
  }
  return "hidden";
}

}  // namespace

// ---- Static calls ----

void TutorialManagerExtension::ExecuteTutorial(const void*, TutorialId id) {
  if (TutorialManager* manager = TutorialManager::Instance) manager->Execute(id);
}

// Goes straight to the save, so it answers in scenes that have no tutorial manager.
bool TutorialManagerExtension::IsTutorialCompleted(TutorialId id) {
  return PlayerData::IsTutorialCompleted(static_cast<int>(id));
}

void TutorialManagerExtension::SaveCompleted(TutorialId id) {
  PlayerData::SaveTutorial(static_cast<int>(id), true);
}

// The save is written under the given id, but the flag goes to whatever step is running: unlike
// PostCompletedTutorial, no id is compared.
void TutorialManagerExtension::SetStateTutorial(const void*, TutorialId id, bool isCompleted) {
  PlayerData::SaveTutorial(static_cast<int>(id), isCompleted);
  if (TutorialManager* manager = TutorialManager::Instance) manager->SetStateCompleted(isCompleted);
}

void TutorialManagerExtension::PostCompletedTutorial(const void*, TutorialId id) {
  if (TutorialManager* manager = TutorialManager::Instance) manager->PostCompleted(id);
}

void TutorialManagerExtension::PostTapAnyWhere(const void*) {
  TutorialManager* manager = TutorialManager::Instance;
  if (!manager) return;
  manager->_TimeRecall = 0.0f;
  // Releases the steps that wait for a touch. The flag is a latch: it stays true until
  // SideMenuStep or the unlocked MergeStep clears it.
  manager->IsTapAnyWhere = true;
}

// ---- The manager ----

// The hand and the dark background are built hidden: a step the board started before this
// may show them already.
void TutorialManager::Start() {
  // The setting decides here whether the loop starts, and IdleHints tests it again each round.
  // Clearing it later ends the loop, but setting it later starts nothing.
  if (IsAutoTutorials) StartCoroutine(IdleHints());
}

void TutorialManager::OnSingletonDestroy() {
  IsAutoTutorials = false;
  onFirstTutorialCompleted.RemoveAllListeners();
}

// Repeating the current id is ignored, so a second call does not restart a step halfway. Short
// steps are wrapped in Standalone, which resets the id when they end; HowToPlayGame and SideMenu
// manage the id themselves. An id without a case, such as HowToSpeedUp, still stops the running
// step and leaves None.
void TutorialManager::Execute(TutorialId id) {
  if (_TutorialId == id) return;
  // One step at a time: one that is replaced gives its hand and its locks back.
  StopCoroutine(std::exchange(running_, {}));
  DisableHand();
  if (uiLocked_ || gameLocked_) SetLocks(false, false);
  _TutorialId = id;
  switch (id) {
    case TutorialId::HowToPlayGame:
      running_ = StartCoroutine(HowToPlayGame());
      return;
    case TutorialId::HowToTouchBox:
      running_ = StartCoroutine(Standalone(TouchBoxStep(false), id));
      return;
    case TutorialId::HowToMerge:
      running_ = StartCoroutine(Standalone(MergeStep(false), id));
      return;
    case TutorialId::CarGrid:
      running_ = StartCoroutine(Standalone(CarGridStep(), id));
      return;
    case TutorialId::SideMenuBtn:
      running_ = StartCoroutine(Standalone(SideMenuBtnStep(), id));
      return;
    case TutorialId::SideMenu:
      running_ = StartCoroutine(SideMenuStep());
      return;
    // No routine belongs to this id; being current is enough to hold the idle hints off while it
    // stays set.
    case TutorialId::HowToTouchItemBack:
      return;
    default:
      _TutorialId = TutorialId::None;
      return;
  }
}

void TutorialManager::PostCompleted(TutorialId id) {
  // A late report for another step is dropped by this comparison. The steps chained in
  // HowToPlayGame run under that single id, so their reports must carry HowToPlayGame.
  if (_TutorialId == id) IsPostCompleted = true;
}

// The step is taken by value because Execute passes a temporary and this coroutine outlives that
// call.
platform::Routine TutorialManager::Standalone(platform::Routine step, TutorialId id) {
  co_await std::move(step);
  DisableHand();
  // If another id has taken over by now, it is left alone.
  if (_TutorialId == id) _TutorialId = TutorialId::None;
  step_ = "none";
}

// Two purchases come first because the merge needs a pair. A step that finds nothing to point at
// returns early and the next one starts anyway, so a full board skips a purchase rather than
// stopping the sequence. Completion is saved before SideMenuStep, so a player who never opens the
// side menu still has the tutorial recorded.
platform::Routine TutorialManager::HowToPlayGame() {
  GiveStarterCurrencies();
  co_await TouchBoxStep(true);
  co_await TouchBoxStep(true);
  co_await MergeStep(true);
  co_await ShowcaseClaimStep();
  co_await CarGridStep();
  co_await FinishFirstTutorial();
  co_await SideMenuStep();
}

// Paid once per save: the decision is recorded with the payment, so a restart before the
// first merge neither pays again nor pays a player who was rich at the first start.
void TutorialManager::GiveStarterCurrencies() {
  platform::SettingsStore& store = platform::SettingsStore::Current();
  if (store.GetInt(kStarterPaidKey, 0) != 0) return;
  // A non-zero unit rules the payment out whatever Coins says. Unit 0 with 999 coins is paid; unit
  // 0 with 1000 coins is not, and neither is unit 1 with 5 coins.
  const bool pays = PlayerData::CoinUnit == 0 && PlayerData::Coins < kStarterCoins;
  // Declared before the first write and alive until the function returns, so it spans the flag and
  // both credits. The flag is set even when nothing is paid.
  platform::SettingsStore::Batch batch;
  store.SetInt(kStarterPaidKey, 1);
  if (!pays) return;
  Ledger::CreditCoins(kStarterCoins, 0, LedgerEnums::Source::Tutorial);
  Ledger::CreditDiamonds(kStarterDiamonds, LedgerEnums::Source::Tutorial);
}

platform::Routine TutorialManager::TouchBoxStep(bool lock) {
  step_ = "touch_box";
  co_await Settle();
  // Without a free cell, or without the coins the purchase button needs, there is nothing to
  // point at: the step ends before it locks anything.
  if (!CanBuy()) co_return;
  if (lock) SetLocks(true, true);
  if (const UIGameManager* hud = UIGameManager::Instance) {
    // On the car's lower left, so that the hand leaves the price beside it readable.
    SetHandPress(ShiftedOnScreen(hud->GetPositionTouchBox(), kHandOnCar));
    ShowHint(ApplicationLanguage::Text_description_tutorial_touch_box, hud->GetPositionTouchBox(),
             kHintAbove);
  }
  if (lock) {
    IsTapBuyItem = false;
    // A board that fills up meanwhile leaves nothing to tap: the step gives way instead of
    // holding the board locked.
    co_await platform::WaitUntil{[this] { return IsTapBuyItem || !CanBuy(); }};
    co_await platform::WaitForSeconds{kOpenBoxesSeconds};
    if (GameManager* current = GameManager::Instance) current->ForceUnlockAllBoxes();
    SetLocks(false, false);
  } else {
    // A hint gives way to a window that opens over it.
    co_await platform::WaitForSeconds{kUnlockedSeconds};
    IsTapBuyItem = false;
    co_await platform::WaitUntil{[this] { return IsTapBuyItem || !CanBuy() || DialogOpen(); }};
  }
  DisableHand();
}

platform::Routine TutorialManager::MergeStep(bool lock) {
  step_ = "merge";
  IsShowMergeHandPress = false;
  co_await Settle();
  GameManager* board = GameManager::Instance;
  if (!board) co_return;
  board->ForceUnlockAllBoxes();
  const std::vector<platform::Vec3> pair = board->GetRandomFreeToUseItemNode();
  if (pair.size() < 2) co_return;
  if (lock) SetLocks(true, gameLocked_);
  SetHandMoving(pair[0], pair[1]);
  ShowHint(ApplicationLanguage::Text_description_tutorial_merge,
           pair[0].y > pair[1].y ? pair[0] : pair[1], kHintAbove);
  if (lock) {
    IsPostCompleted = false;
    co_await platform::WaitUntil{[this] { return IsPostCompleted; }};
    SetLocks(false, gameLocked_);
  } else {
    co_await platform::WaitForSeconds{kUnlockedSeconds};
    IsTapAnyWhere = false;
    co_await platform::WaitUntil{[this] { return IsTapAnyWhere || DialogOpen(); }};
  }
  DisableHand();
}

platform::Routine TutorialManager::ShowcaseClaimStep() {
  step_ = "claim_showcase";
  co_await platform::WaitForSeconds{kSettleSeconds};
  // Whatever closes the window first (a claim, auto-merge's own collection) ends the step.
  if (DialogOpen()) {
    co_await platform::WaitUntil{[this] { return IsShowMergeHandPress || !DialogOpen(); }};
    const UnlockManager* showcase = UnlockManager::Instance;
    if (DialogOpen() && showcase) {
      SetHandPress(WorldBesideLabel(showcase->ClaimButton));
      ShowHint(ApplicationLanguage::Text_description_tutorial_claim,
               WorldOfWidget(showcase->ClaimButton), kHintAboveReward);
      IsPostCompleted = false;
      co_await platform::WaitUntil{[this] { return IsPostCompleted || !DialogOpen(); }};
    }
  }
  DisableHand();
}

platform::Routine TutorialManager::CarGridStep() {
  step_ = "car_grid";
  co_await platform::WaitForSeconds{kSettleSeconds};
  co_await WaitWhileDialog();
  // Drops a completion left over from the merge or the claim, which would otherwise count for this
  // step.
  IsPostCompleted = false;
  TutorialMask* mask = TutorialMask::Instance;
  if (mask) mask->EnableWindows_CarGrid();
  co_await platform::WaitUntil{[this] { return IsTapAnyWhere; }};
  // The flags are latched, so a completion report that comes before the touch still counts when
  // this wait is reached.
  co_await platform::WaitUntil{[this] { return IsPostCompleted; }};
  // Another poster (a merge inside the spotlight) may end the step: the mask goes with it.
  if (TutorialMask* current = TutorialMask::Instance) current->DisableHud();
  SetLocks(false, gameLocked_);
  DisableHand();
}

platform::Routine TutorialManager::FinishFirstTutorial() {
  step_ = "finish";
  // The first battle starts with no lane open: the one merged car alone would let most
  // enemies through and lose the new player's first level.
  if (GameManager* board = GameManager::Instance) board->FillShootingRow(kShootingRowGiftLevel);
  if (EnemyManager* enemies = EnemyManager::Instance) {
    enemies->RefreshData_Delay();
    enemies->RefreshSateGame(true);
  }
  ApplicationLanguage::ChangeLanguage(LanguageEnums::GetLanguageDevice());
  TutorialManagerExtension::SaveCompleted(TutorialId::HowToPlayGame);
  onFirstTutorialCompleted.Invoke();
  onFirstTutorialCompleted.RemoveAllListeners();
  _TutorialId = TutorialId::None;
  co_return;
}

platform::Routine TutorialManager::SideMenuStep() {
  step_ = "side_menu";
  // The step runs under the first tutorial's id even when Execute started it as SideMenu.
  _TutorialId = TutorialId::HowToPlayGame;
  // A menu opened earlier does not count: the loop below waits for a new ClickSideMenuBtn,
  // checking every 0.1 s.
  IsTapSideMenuPanel = false;
  while (!IsTapSideMenuPanel) co_await platform::WaitForSeconds{kSideMenuPollSeconds};
  if (TutorialBG) TutorialBG->SetActive(true);
  GameCommonVariable::isPause = true;
  if (TutorialMask* mask = TutorialMask::Instance) mask->EnableSideMenuPanel();
  // Cleared once the mask is up, so the touch that opened the menu does not also dismiss its
  // description.
  IsTapAnyWhere = false;
  co_await platform::WaitUntil{[this] { return IsTapAnyWhere; }};
  SetLocks(false, gameLocked_);
  if (TutorialMask* mask = TutorialMask::Instance) mask->DisableHud();
  if (TutorialBG) TutorialBG->SetActive(false);
  DisableHand();
  // A dialog opened during the step keeps the game paused; resuming here would let the game run on
  // behind it.
  if (!DialogOpen()) GameCommonVariable::isPause = false;
  step_ = "done";
}

platform::Routine TutorialManager::SideMenuBtnStep() {
  step_ = "side_menu_btn";
  co_await platform::WaitForSeconds{kSideMenuBtnSeconds};
  IsPostCompleted = false;
  if (TutorialMask* mask = TutorialMask::Instance) mask->EnableSideMenuBtn();
  while (!IsTapAnyWhere) co_await platform::WaitForSeconds{kSideMenuBtnSeconds};
  // Releases the HUD between the two waits, so that it takes input while the step waits for its
  // completion report.
  SetLocks(false, gameLocked_);
  co_await platform::WaitUntil{[this] { return IsPostCompleted; }};
  if (TutorialMask* mask = TutorialMask::Instance) mask->DisableHud();
  DisableHand();
}

platform::Routine TutorialManager::IdleHints() {
  while (IsAutoTutorials) {
    co_await platform::WaitForSeconds{kIdleTickSeconds};
    // The clock stands still while a tutorial is current; the seconds counted before it are kept
    // unless a touch resets them.
    if (_TutorialId != TutorialId::None) continue;
    _TimeRecall += kIdleTickSeconds;
    // With the default of 30 and ticks of 1 s, the 29th quiet tick still continues and the 30th
    // starts a hint.
    if (_TimeRecall < _TimeForRecallBack) continue;
    _TimeRecall = 0.0f;
    // Only 1 and 2 have branches of their own; other values fall to the purchase hint, which makes
    // it the likeliest.
    const int r = platform::Random::Range(0, 4);
    if (r == 2) {
      // The spin hint has no step of its own: it ends at once.
      _TutorialId = TutorialId::HowToSpin;
    } else if (r == 1) {
      _TutorialId = TutorialId::HowToMerge;
      // The hint is awaited inside the loop, so the idle clock does not advance until it has
      // ended.
      co_await MergeStep(false);
    } else {
      _TutorialId = TutorialId::HowToTouchBox;
      co_await TouchBoxStep(false);
    }
    DisableHand();
    _TutorialId = TutorialId::None;
    step_ = "none";
    co_await platform::WaitForSeconds{kIdleTickSeconds};
  }
}

// Posts an event only for a lock that changes, so steps may call it freely. The events carry the
// opposite sense: from the open state, SetLocks(true, false) posts just SetStateInteractUI with
// false. Each member is updated before its event, so a listener that calls back finds the new
// state.
void TutorialManager::SetLocks(bool ui, bool game) {
  if (ui != uiLocked_) {
    uiLocked_ = ui;
    ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::SetStateInteractUI, !ui);
  }
  if (game != gameLocked_) {
    gameLocked_ = game;
    ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::SetStateInteractGame,
                                            !game);
  }
}

// ---- The hand ----

void TutorialManager::PlaceHand(platform::Vec3 world, HandState state) {
  handState_ = state;
  if (!_TransformHand) return;
  platform::Tweens::Kill(_TransformHand);
  _TransformHand->SetActive(true);
  _TransformHand->SetLocalScale({1.0f, 1.0f, 1.0f});
  const platform::Camera* camera = platform::Camera::main();
  handPoint_ = camera ? camera->WorldToScreenPoint(world) : world.XY();
  _TransformHand->SetPosition(HandCentreFor(handPoint_));
}

platform::Vec3 TutorialManager::HandCentreFor(platform::Vec2 fingertip) const {
  const platform::Vec2 half = _TransformHand ? _TransformHand->size() * 0.5f : platform::Vec2{};
  return {fingertip.x + half.x, fingertip.y - half.y, 0.0f};
}

void TutorialManager::ShowHint(const std::string& text, platform::Vec3 near, float rise) {
  if (!_TransformHint || !_TextHint || text.empty()) return;
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 target = camera ? camera->WorldToScreenPoint(near) : near.XY();
  const float top = platform::Input::kReferenceSize.y - kHintMargin;
  const float y = std::clamp(target.y + rise, kHintMargin, top);
  platform::Node& hint = *_TransformHint;
  // Into the label's own storage: an idle hint allocates nothing.
  _TextHint->text.assign(text);
  hint.SetPosition({platform::Input::kReferenceSize.x * 0.5f, y, 0.0f});
  // It pops in, as the game's panels do.
  platform::Tweens::Kill(&hint);
  hint.SetLocalScale({0.0f, 0.0f, 1.0f});
  hint.SetActive(true);
  platform::Tweens::Scale(hint, 1.0f, kHintPopSeconds).SetEase(platform::Ease::OutBack);
}

void TutorialManager::SetHandPress(platform::Vec3 position) {
  PlaceHand(position, HandState::Press);
  if (!_TransformHand) return;
  // The loop count of -1 repeats the punch until PlaceHand or DisableHand kills it.
  platform::Tweens::PunchScale(*_TransformHand, {kHandPressScale, kHandPressScale, 0.0f},
                               kHandPressSeconds)
      .SetLoops(-1);
}

void TutorialManager::SetHandNormal(platform::Vec3 position) {
  PlaceHand(position, HandState::Normal);
}

void TutorialManager::SetHandMoving(platform::Vec3 start, platform::Vec3 end) {
  PlaceHand(start, HandState::Moving);
  const platform::Camera* camera = platform::Camera::main();
  if (!_TransformHand || !camera) return;
  platform::Tweens::Move(*_TransformHand, HandCentreFor(camera->WorldToScreenPoint(end)),
                         kHandMoveSeconds)
      .SetLoops(-1);
}

void TutorialManager::DisableHand() {
  handState_ = HandState::Hidden;
  if (_TransformHint) {
    platform::Tweens::Kill(_TransformHint);
    _TransformHint->SetActive(false);
  }
  if (!_TransformHand) return;
  platform::Tweens::Kill(_TransformHand);
  _TransformHand->SetActive(false);
}

platform::Json TutorialManager::ToJson() const {
  platform::Json hand = {{"state", HandStateName(handState_)}};
  if (handState_ != HandState::Hidden && _TransformHand) {
    hand["x"] = handPoint_.x;
    hand["y"] = handPoint_.y;
  }
  const bool hinting = _TransformHint && _TextHint && _TransformHint->activeSelf();
  hand["hint"] = hinting ? platform::Json(_TextHint->text) : platform::Json(nullptr);
  const TutorialMask* mask = TutorialMask::Instance;
  return {{"id", static_cast<int>(_TutorialId)},
          {"key", TutorialEnums::GetTutorialKey(_TutorialId)},
          {"step", step_},
          {"completed", TutorialManagerExtension::IsTutorialCompleted(TutorialId::HowToPlayGame)},
          {"IsPostCompleted", IsPostCompleted},
          {"IsTapBuyItem", IsTapBuyItem},
          {"IsShowMergeHandPress", IsShowMergeHandPress},
          {"ui_locked", uiLocked_},
          {"game_locked", gameLocked_},
          {"hand", std::move(hand)},
          {"mask", mask ? mask->ToJson() : platform::Json(nullptr)}};
}
