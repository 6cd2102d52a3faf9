// The diamond shop's view: its items, the free item with the time to its next video, and the
// shop's title.
#pragma once

#include <vector>

#include "economy/DiamondItemView.h"
#include "platform/widgets.h"

struct UIDiamondManager {
  std::vector<DiamondItemView*> _ItemViews;
  DiamondItemView* _ItemViewFree = nullptr;
  platform::Text* _TextNextTimeViewFree = nullptr;
  platform::Text* _LabelDiamondShop = nullptr;
};
