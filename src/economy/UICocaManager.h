// The coin-to-coca exchange's view: the amount field and the labels of its buttons.
#pragma once

#include "platform/widgets.h"

struct UICocaManager {
  // Shows the chosen coca amount, blue while the coins cover its cost, red otherwise.
  platform::Text* _IPValueExchange = nullptr;
  platform::Text* _LabelCurrencyExchange = nullptr;
  platform::Text* _LabelExchange = nullptr;
  platform::Text* _LabelMax = nullptr;
  platform::Text* _LabelMin = nullptr;
};
