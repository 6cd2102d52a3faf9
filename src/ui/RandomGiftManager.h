// The random gift window that a gift box opens: two to four cars a few levels below the
// highest reached, all given for one rewarded video; its close button appears after a
// countdown that stands still while a video is awaited. Its gift-box throttle is shared with
// the board: no new gift box is placed while one handed out is not yet cleared.
#pragma once

#include <array>
#include <functional>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/RewardData.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class RandomGiftManager : public Singleton<RandomGiftManager>, public IDialog {
 public:
  // Builds one car tile under the grid, showing the icon; returns its node.
  using ItemTemplate =
      std::function<platform::Node&(platform::Node& parent, const std::string& icon, int index)>;

  static constexpr float kCountdownSeconds = 5.0f;
  static constexpr float kCloseAfterPaySeconds = 0.5f;

  // Gift boxes placed and not yet cleared by a level start.
  static inline int CarGift_Num = 0;
  // The window was opened since the last level start.
  static inline bool isClickGift = false;

  // Back to the start values (teardown of a game).
  static void Reset() {
    CarGift_Num = 0;
    isClickGift = false;
  }

  // The car levels a draw offers for the highest level reached `lastLevelUnlocked`: the first
  // two fixed, the last two drawn, each at least 1.
  static std::array<int, 4> DrawCars(int lastLevelUnlocked);
  // How many of them a draw gives: 2 (half the time), 3 (four in ten) or 4.
  static int DrawAmount();

  // Scene values.
  platform::Node* transform_hub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  ItemTemplate _item;
  platform::Node* _itemParent = nullptr;
  platform::Text* _DescText = nullptr;
  platform::Node* FreeBtn = nullptr;
  platform::Text* _TimeText = nullptr;
  platform::Text* _BuyDescText = nullptr;

  GameRewardProperty _Reward;
  std::array<int, 4> _randomCars{};
  int coefficient = 1;
  float _timeClose = 0.0f;

  void EnableHud() override;
  void DisableHud() override;
  // The video button; the close button (shown after the countdown); the caption's tap.
  void OnShowadBtn();
  void OnClose();
  void OnBuyBtn();

  bool isOpen() const { return isOpen_; }
  int amount() const { return amount_; }
  bool _isViewAd() const { return _VideoOffer.isWaiting(); }
  platform::Json ToJson() const;

 private:
  void ClearTiles();
  platform::Routine Countdown();
  platform::Routine CloseAfterPay();
  void ShowTime();

  RewardedAdOffer _VideoOffer{AdSlotId::OpenGiftCar};
  platform::RoutineHandle countdown_;
  platform::RoutineHandle closing_;
  int amount_ = 0;
  bool isOpen_ = false;
  // The cars of this opening were given: a second video in the closing half second gives none.
  bool paid_ = false;
};
