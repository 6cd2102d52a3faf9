// The instant-upgrade offer: a car just bought from the HUD can be exchanged for the car of
// the highest unlocked level − 3, for a rewarded video (space 126) or two diamonds. Closing
// the offer gives the car that was paid for. The car owed is kept in the save while the
// offer is open, so a relaunch in between still hands it out.
#pragma once

#include <array>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class CarUpgradeNow : public Singleton<CarUpgradeNow>, public IDialog {
 public:
  // The setting that holds the paid-for car level while the offer is open (0: none).
  static constexpr const char* kOwedCarKey = "UpgradeNowCar";
  static constexpr int kDiamondPrice = 2;
  static constexpr const char* kOfferText = "马上升级到高等级车";
  static constexpr const char* kDoneText = "恭喜你!获得高级车!";

  // Scene references; each node is named after its field.
  platform::Node* hud = nullptr;
  platform::Node* panel = nullptr;
  platform::Image* icon_last = nullptr;
  platform::Image* icon_new = nullptr;
  platform::Text* text_title = nullptr;
  // The old car, the arrow and the new car, animated on success.
  std::array<platform::Node*, 3> parts{};
  platform::Node* fx_particle = nullptr;
  platform::Button* button_show_ad = nullptr;
  platform::Button* button_buy_upgrade = nullptr;
  platform::Button* button_close_offer = nullptr;

  int _lastLevel = 0;
  int _newLevel = 0;
  bool isAnimating = false;

  // Takes the rest positions of the parts and hands out a car an interrupted offer owes.
  void Start() override;
  // Opens the offer for a car of `buylevel` that was just paid for.
  void SetReward(int buylevel);
  void OnClickShowAD();
  void OnClickBuy();
  void OnClickClsoe();

  void EnableHud() override;
  // Closing by any way gives the car paid for unless the exchange was made.
  void DisableHud() override;

  bool isOpen() const { return owed_; }
  bool isVideoPending() const { return videoOffer_.isWaiting(); }

 private:
  // The exchange: the higher car instead of the one paid for.
  void OnUpgraded();
  // Hands out `level` in a box (queued on a full board) and forgets the owed car.
  void GiveCar(int level);
  platform::Routine CloseAfterCelebration();

  std::array<platform::Vec3, 3> restPositions_{};
  // A car is owed: the offer is open and not yet settled.
  bool owed_ = false;
  RewardedAdOffer videoOffer_{AdSlotId::BuyCarLevelUp};
};
