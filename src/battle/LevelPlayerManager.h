// The popup of a new player level: the level number's animation and the level's reward of
// diamonds and coins, collected once, or twice over for a rewarded video. Each level's reward
// is shown in turn, and one not collected when the game closed is shown at the next start.
#pragma once

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/RewardLevelup.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class LevelPlayerManager : public Singleton<LevelPlayerManager>, public IDialog {
 public:
  // The save key of the highest player level whose reward was paid: levels reached above it
  // (the game closed, or another level came, before their claim) are shown in turn.
  static constexpr const char* kPaidLevelKey = "LevelUpRewardPaidLevel";

  // Seconds between two looks for a free screen while another window is open.
  static constexpr float kWaitForDialogSeconds = 1.0f;

  // Scene values.
  platform::Node* transform_hub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Node* transform_double_reward = nullptr;
  platform::Node* transform_close_reward = nullptr;
  platform::Text* text_level = nullptr;
  platform::Text* reward_text_diamonds = nullptr;
  platform::Text* reward_text_coins = nullptr;
  platform::Text* label_reward = nullptr;
  platform::Text* label_reward_double = nullptr;

  // State: the popup's animation runs (from Init until the close button shows).
  bool is_animation_level = false;
  const RewardLevelup::RewardLevelUpProperty* RewardLevelUpProperty = nullptr;
  bool _isViewAd() const { return _DoubleOffer.isWaiting(); }
  bool isOpen() const { return isOpen_; }

  // A new player level: the popup opens once no other window is open, for the lowest level
  // whose reward is still owed.
  void Init(int level);
  void EnableHud() override;
  // Closed by another window: the reward is paid once, as the close button would.
  void DisableHud() override;
  // The buttons: the plain reward, and the doubled one for a video.
  void OnClickClose();
  void OnClickDouble();

 protected:
  void Start() override;

 private:
  platform::Routine Enumerator_Open(int level);
  platform::Routine Enumerator_Animation(int level);
  // Pays the reward `times` over and closes; once per opening.
  void Pay(int times);

  RewardedAdOffer _DoubleOffer{AdSlotId::LevelUpRewardDouble};
  bool isOpen_ = false;
  // The coins shown and paid: the row's, held to a few minutes of what the board earns.
  double coins_ = 0.0;
  int coinsUnit_ = 0;
  // The level whose reward the popup shows.
  int shownLevel_ = 0;
  platform::RoutineHandle opening_;
};
