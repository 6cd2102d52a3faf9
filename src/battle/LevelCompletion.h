// The victory popup of a won battle level: a coin reward and three gift cars paid for a
// rewarded video, or a plain continue that pays nothing; either way the next level starts.
#pragma once

#include <array>
#include <vector>

#include "ads/AdSlotId.h"
#include "ads/FullScreenAdRequest.h"
#include "ads/RewardedAdOffer.h"
#include "battle/GameLevelSwitch.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class LevelCompletion : public Singleton<LevelCompletion>, public IDialog {
 public:
  static constexpr int kRewardCars = 3;
  // The reward car levels lie this far and further below the highest unlocked level.
  static constexpr int kRewardLevelsBelow = 4;

  // Scene values.
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* CoinText = nullptr;
  platform::Text* DiamondText = nullptr;
  platform::Text* RewardCoin = nullptr;
  GameLevelSwitch* LevelTip = nullptr;
  // 0: the rewarded claim; 1: the plain continue.
  std::array<platform::Button*, 2> Buttons{};
  std::array<platform::Image*, kRewardCars> RewardCarsIcon{};

  // State.
  double CoinValue = 0.0;
  int CoinValueUnit = 0;
  std::vector<int> RewardCarsID;
  // The popup waits for an ad's answer.
  bool _isView() const { return _RewardOffer.isWaiting() || _ContinueAd.isWaiting(); }
  // The reward is being paid.
  bool playAnimation = false;
  bool isOpen() const { return isOpen_; }

  void EnableHud() override;
  // Closes the popup and starts the next level; once per opening.
  void DisableHud() override;
  // The buttons: the rewarded claim (true) or the plain continue.
  void InteractGameOver(bool isDouble);
  void GetGameOver_Reward(bool isDouble);

 protected:
  void OnSingletonDestroy() override;

 private:
  void ChooseReward();
  void RefreshBalances();
  void ListenToBalances(bool listen);
  platform::Routine Enumerator_Buttons();

  RewardedAdOffer _RewardOffer{AdSlotId::LevelCompletion};
  FullScreenAdRequest _ContinueAd{AdSlotId::RedPackFullScreen};
  bool isOpen_ = false;
  platform::RoutineHandle buttons_;
};
