// The new-car showcase: every newly reached car level is shown once, after any open window
// has closed, with a one-off coin reward from the share table: once on the claim, three times
// after a rewarded video. While auto-merge time is left the showcase collects by itself. A
// level whose reward was not paid when the game closed is shown at the next start.
#pragma once

#include <deque>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"

class UIUnlockManager;

class UnlockManager : public Singleton<UnlockManager>, public IDialog {
 public:
  // The save key of the highest car level whose showcase reward was paid: levels reached
  // above it (the game closed before their claim) are shown again at the next start.
  static constexpr const char* kPaidLevelKey = "UnlockShowcasePaidLevel";

  // Scene values.
  UIUnlockManager* _UiUnlockManager = nullptr;
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  // The claim button; the tutorial points its hand at it.
  platform::Node* ClaimButton = nullptr;

  // The car level shown (or last shown).
  int _Level = 0;

  // A new highest car level was reached: its showcase, in turn with others still waiting.
  void UnlockItemLevel(int level);
  // Pays the shown level's reward `time` times and closes; once per showcase.
  void OnGetReward(int time);
  void DoubleReward() { OnGetReward(3); }
  void EnableHud() override;
  void DisableHud() override;

  // The video offer of the claim × 3.
  RewardedAdOffer& videoOffer() { return _VideoOffer; }
  bool isOpen() const { return isOpen_; }
  platform::Json ToJson() const;

 protected:
  void Start() override;

 private:
  platform::Routine ShowPending();
  void Open(int level);

  RewardedAdOffer _VideoOffer{AdSlotId::UnlockCardDouble};
  std::deque<int> pending_;
  platform::RoutineHandle showing_;
  bool isOpen_ = false;
  // The shown level's reward was paid.
  bool paid_ = false;
  // The coins shown and paid once (times the video's factor): the share row's, held to a few
  // minutes of what the board earns when the showcase opens.
  double reward_ = 0.0;
  int rewardUnit_ = 0;
};
