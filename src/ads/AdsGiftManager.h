// The gift popup after a full-screen ad that closed a lost level: a tap anywhere collects its
// coins and leads to the restart panel.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/widgets.h"

class AdsGiftManager : public Singleton<AdsGiftManager>, public IDialog {
 public:
  // Scene values.
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* _RewardText = nullptr;

  double RewardCoin = 0.0;
  int RewardCoin_unit = 0;
  void EnableHud() override;
  // Pays the reward once and opens the restart panel.
  void OnClickPanel();
  // Closing without a tap still leads to the restart panel, unpaid.
  void DisableHud() override;
  bool isOpen() const { return isOpen_; }

 private:
  void Close();
  bool isOpen_ = false;
};
