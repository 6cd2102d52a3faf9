// A gift box on a board cell: it holds no car; opening it frees the cell and opens the
// random gift window.
#pragma once

#include "board/BoxBehaviour.h"

class BoxRandomGift : public BoxBehaviour {
 public:
  BoxRandomGift() { _PoolId = PoolEnums::PoolId::BaseRewardBox; }

  void UnBox() override;
};
