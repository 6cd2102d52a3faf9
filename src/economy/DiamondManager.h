// The diamond shop: items that pay diamonds for a rewarded video, and the free item's two
// minutes between videos, counted down once a second while the shop is open.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/UIDiamondManager.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"

class DiamondManager : public Singleton<DiamondManager>, public IDialog {
 public:
  // Seconds between two free-item videos.
  static constexpr int kFreeWaitSeconds = 120;

  UIDiamondManager _UiDiamondManager;
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  int _TimeForWaiting = 0;
  bool IsUpdate = false;
  bool _IsReadyUpdate = false;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  // The close button.
  void OnClickClose();
  // The free item's wait from the last free video; unlocks the item when none remains.
  void RefreshTime();
  platform::Json ToJson() const;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine CountDown();
  void ShowTime();
  platform::Event<bool>::Id pauseListener_ = 0;
};
