// The coin-to-coca exchange: the player picks an amount of coca (Min, Plus, Minus, Max) whose
// cost is 10000 coins each, and exchanges it when the coins cover the cost.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/UICocaManager.h"
#include "platform/json_fwd.h"
#include "platform/node.h"

class CocaManager : public Singleton<CocaManager>, public IDialog {
 public:
  static constexpr unsigned kCoveredColour = 0x4fa3ff;
  static constexpr unsigned kShortColour = 0xff4f4f;

  UICocaManager _UiCocaManager;
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  double _ExchangeValue = 0.0;
  int _ExchangeUnit = 0;
  double _Coin = 0.0;
  int _CoinUnit = 0;
  double _CoinExchange = 0.0;

  void EnableHud() override;
  void DisableHud() override;
  // The buttons; each plays the tap sound.
  void OnClickMin();
  void OnClickPlus();
  void OnClickMinus();
  void OnClickMax();
  void OnClickExchange();
  void OnClickClose();

  // Whether the coins cover the cost of the chosen amount.
  bool IsCovered() const;
  platform::Json ToJson() const;

 protected:
  void OnSingletonAwake() override;

 private:
  void Min();
  // The cost of the amount, and the amount shown in the colour of whether it is covered.
  void Recompute();
  void ShowAmount();
  bool isOpen_ = false;
};
