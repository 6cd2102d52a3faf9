// The first-game tutorial: starter money, then buy two cars, merge them, claim the new-car
// showcase, look at the car grid and, once the tutorial is saved, the side menu. It points a
// hand, dims the screen around one target (TutorialMask) and locks the HUD and the board
// through action events; game code reports progress with PostCompletedTutorial. A scene
// setting adds idle hints that replay a step after a while without touches.
#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"
#include "ui/TutorialEnums.h"

class TutorialManager : public Singleton<TutorialManager> {
 public:
  // Coins and diamonds a player with fewer than kStarterCoins coins receives at the start.
  static constexpr double kStarterCoins = 1000.0;
  static constexpr int kStarterDiamonds = 10;
  // The save key that records the starter payment, so a restart does not pay it again.
  static constexpr const char* kStarterPaidKey = "TutorialStarterPaid";

  enum class HandState { Hidden, Press, Normal, Moving };

  // Scene values. The hand is an interface node drawn over every window; its fingertip is
  // the top-left corner of its drawing, so that it points at a target from beside it instead
  // of covering it. The hint says what to do while the hand shows.
  platform::Node* _TransformHand = nullptr;
  platform::Node* _TransformHint = nullptr;
  platform::Text* _TextHint = nullptr;
  bool IsAutoTutorials = true;
  float _TimeForRecallBack = 30.0f;
  platform::Node* TutorialBG = nullptr;

  TutorialEnums::TutorialId _TutorialId = TutorialEnums::TutorialId::None;
  bool IsPostCompleted = false;
  bool IsTapAnyWhere = false;
  bool IsTapBuyItem = false;
  float _TimeRecall = 0.0f;
  bool IsTapSideMenuPanel = false;
  bool IsShowMergeHandPress = false;

  // Raised once, when the first tutorial has been saved as complete.
  platform::Event<> onFirstTutorialCompleted;

  // Starts the step of `id` (TutorialManagerExtension::ExecuteTutorial).
  void Execute(TutorialEnums::TutorialId id);

  void PostTapBuyItemBtn() { IsTapBuyItem = true; }
  // The side menu has finished sliding in.
  void ClickSideMenuBtn() { IsTapSideMenuPanel = true; }
  // The new-car showcase is ready for its claim hint.
  void ShowMergeHandPress() { IsShowMergeHandPress = true; }
  void PostCompleted(TutorialEnums::TutorialId id);
  void SetStateCompleted(bool isCompleted) { IsPostCompleted = isCompleted; }

  // The hand, at world positions: pressing, resting, or moving from start to end in 1 s and
  // again from the start, endlessly.
  void SetHandPress(platform::Vec3 position);
  void SetHandNormal(platform::Vec3 position);
  void SetHandMoving(platform::Vec3 start, platform::Vec3 end);
  // Hides the hand and its hint.
  void DisableHand();
  HandState handState() const { return handState_; }
  // The hint's text `rise` points above the world point `near`, the target's height; hidden
  // with the hand.
  void ShowHint(const std::string& text, platform::Vec3 near, float rise);

  // The running step, the flags, the hand and the locks, for the dump.
  platform::Json ToJson() const;

 protected:
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine HowToPlayGame();
  platform::Routine TouchBoxStep(bool lock);
  platform::Routine MergeStep(bool lock);
  platform::Routine ShowcaseClaimStep();
  platform::Routine CarGridStep();
  platform::Routine FinishFirstTutorial();
  platform::Routine SideMenuStep();
  platform::Routine SideMenuBtnStep();
  // A step started on its own: when it ends, no tutorial runs.
  platform::Routine Standalone(platform::Routine step, TutorialEnums::TutorialId id);
  platform::Routine IdleHints();
  void GiveStarterCurrencies();
  void PlaceHand(platform::Vec3 world, HandState state);
  // Where the hand's node goes for its fingertip to rest on a screen point.
  platform::Vec3 HandCentreFor(platform::Vec2 fingertip) const;
  void SetLocks(bool ui, bool game);

  platform::RoutineHandle running_;
  HandState handState_ = HandState::Hidden;
  // The screen point the fingertip rests on (the start of a move).
  platform::Vec2 handPoint_{};
  std::string_view step_ = "none";
  bool uiLocked_ = false;
  bool gameLocked_ = false;
};
