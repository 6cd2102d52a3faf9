// The bonus currency that crosses the screen above the board: it shows 30 s after the last
// one was taken, carries a drawn currency (coins of some seconds of earnings, or diamonds)
// and is taken with a tap: free coins are paid at once, any other currency opens a popup
// that pays it after a rewarded video.
#pragma once

#include <any>
#include <string>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/BonusEnums.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/BonusData.h"
#include "core/tables/CurrencyImage.h"
#include "economy/FxMoving.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class BonusManager : public Singleton<BonusManager>, public IDialog {
 public:
  // Seconds between a taken bonus and the next one.
  static constexpr double kAppearSeconds = 30.0;
  static constexpr float kHideSeconds = 0.2f;
  static constexpr float kShowSeconds = 0.2f;
  static constexpr float kShownScale = 1.2f;
  static constexpr float kVolume = 0.6f;

  // Scene values.
  platform::Node* transform_hub_reward = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* label_value_get = nullptr;
  // The popup's copy of the amount.
  platform::Text* label_value_get_ui = nullptr;
  platform::SpriteRenderer* icon_currency = nullptr;
  platform::SpriteRenderer* icon_reward = nullptr;
  platform::Image* icon_currency_ui = nullptr;
  FxMoving* fx_moving_bonus = nullptr;
  const BonusData* _CurrencyData = nullptr;
  const CurrencyImage* _CurrencyImage = nullptr;
  platform::Node* transform_bonus_coins = nullptr;
  float width_bonus_currency = 0.0f;
  float height_bonus_currency = 0.0f;
  platform::Text* description_watch_ads = nullptr;
  platform::Text* label_bonus_reward = nullptr;

  BonusEnums::BonusId _BonusCurrencyId = BonusEnums::BonusId::None;
  // The object is shown and can be taken.
  bool is_enabled_bonus_currency = false;
  // The popup is open.
  bool IsEnable = false;
  // Interface interaction is allowed (the SetStateInteractUI action).
  bool IsReady = true;
  platform::Vec3 position_bonus_coins;
  platform::RoutineHandle handle_appear_bonus_currency;
  // The amount the object shows and pays.
  double profit = 0.0;
  int profit_unit = 0;

  // A touch at a world point: takes the bonus when the touch is on the shown object (true).
  bool PostPositionBonusCoins(platform::Vec3 position);
  // Free coins are paid at once; any other currency opens the popup.
  void EnableBonusCurrency();
  // Popup buttons.
  void InteractWatchAdsForReward();
  void InteractClose();
  // Pays `id`, marks the bonus taken and starts the wait for the next one.
  void OnWatchAdsCompleted(BonusEnums::BonusId id, int quantity);
  // (Re)starts the appearance routine; a running one stops.
  void RestartAppearance();

  void EnableHud() override;
  void DisableHud() override;

  bool _isViewAd() const { return _VideoOffer.isWaiting(); }
  platform::Json ToJson() const;

 protected:
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine AppearBonusCurrency();
  // Draws the amount of the current currency and shows it.
  void UpdateRewardDisplay();
  // The table's quantity of a currency (a row drawn at random when it has none).
  int Quantity(BonusEnums::BonusId id);
  void HandleStateInteractUI(const std::any& param);
  void OnMovingEnd();

  RewardedAdOffer _VideoOffer{AdSlotId::LuckyGuy};
  // The currency draws leave the game's main random sequence (the battle's) alone.
  platform::RandomStream random_{0xb0b5};
  platform::Event<bool>::Id pauseListener_ = 0;
};
