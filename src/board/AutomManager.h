// The auto-merge booster: up to 120 s in which the board opens its car boxes and merges a
// pair of equal cars every 1.2 s by itself. Its window gives the first use for free, then
// sells it for a video or diamonds; the seconds left are saved and run down only while the
// board is idle.
#pragma once

#include <vector>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class BuffAnimationEffect;
class NodeComponent;

class AutomManager : public Singleton<AutomManager>, public IDialog {
 public:
  // The most seconds the booster holds; a video or a purchase fills up to it.
  static constexpr int kMaxSeconds = 120;
  // The window and the button open from this player level.
  static constexpr int kUnlockLevel = 3;
  static constexpr float kMergeSeconds = 1.2f;
  static constexpr float kBoxSeconds = 0.6f;
  static constexpr float kMoveSeconds = 0.5f;
  // Car level 30 is the highest: such cars have nothing to merge into.
  static constexpr int kTopLevel = 30;

  // Window widgets, set by the scene builder; any may be missing.
  platform::Node* transform_hub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Button* _AdBtn = nullptr;
  platform::Button* FreeBtn = nullptr;
  // The diamond button; it takes no taps while the booster is full.
  platform::Button* BuyBtn = nullptr;
  // Shown once the free first use was taken.
  platform::Node* FreePanel = nullptr;
  // The time bar, filled by the share of the 120 s left.
  platform::Image* TimeProgress = nullptr;
  platform::Text* TimeText = nullptr;
  platform::Text* DiamondText = nullptr;
  BuffAnimationEffect* aninationtTransform = nullptr;
  // HUD widgets: the button, its lock icon, its radial fill and the time left under it.
  platform::Node* AutomBtn = nullptr;
  platform::Node* AutomLock = nullptr;
  platform::Image* AutomImage = nullptr;
  platform::Text* AutomTimeText = nullptr;

  // An automatic merge is in flight: the board refuses touches and other automatic steps.
  bool isMerge = false;
  int _Diamond = 0;
  // The window is open.
  bool IsEnable = false;

  bool _isViewAd() const { return videoOffer_.isWaiting(); }
  // The booster has seconds left: its loops run.
  bool IsRunning() const { return running_; }

  void Start() override;

  // The lock icon below level 3; from level 3 the button tutorial, once.
  void UpdateAutomBtnStatus();
  // The HUD button: below level 3 says how many cells are still missing.
  void OpenHud();
  void EnableHud() override;
  void DisableHud() override;
  void onShowadBtn();
  void onBuyAutomBtn();
  void onclose();
  // A video or a purchase paid: the flight, the full time, saved.
  void OnWatchAdsCompleted();
  // Restarts the countdown with `t` more seconds (0 resumes the saved time).
  void StartAutoMerge(int t);
  void UpdateTimeText(int time);
  void AutoMergeFinish();
  // One automatic merge has ended on the board.
  void OnAutomMergeEnded() { isMerge = false; }

  // {"seconds", "running", "merging", "window"} for the simulator's dump.
  platform::Json ToJson() const;

 protected:
  void OnSingletonDestroy() override;

 private:
  bool BoardCanStep(bool needsIdle) const;
  platform::Routine Countdown(int seconds);
  platform::Routine MergeLoop();
  platform::Routine OpenBoxesAfterDelay();
  platform::Routine MergeFort(NodeComponent* fort1, NodeComponent* fort2);
  platform::Routine ButtonTutorial();
  void StopRoutines();
  void ShowHudFill(bool shown);

  RewardedAdOffer videoOffer_{AdSlotId::AutoMerge};
  platform::RoutineHandle countdown_;
  platform::RoutineHandle mergeLoop_;
  platform::RoutineHandle boxStep_;
  platform::RoutineHandle move_;
  platform::RoutineHandle tutorial_;
  bool running_ = false;
};
