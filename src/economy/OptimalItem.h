// One chest of the key chest: closed until a key opens it, then showing what it paid.
#pragma once

#include <string>

#include "core/tables/RewardData.h"
#include "platform/node.h"
#include "platform/widgets.h"

class GiftRewardManager;

class OptimalItem : public platform::Behaviour {
 public:
  // Scene values.
  GiftRewardManager* optimalReward = nullptr;
  int index = 0;
  // The opened look and the closed look.
  platform::Node* Grid = nullptr;
  platform::Node* Box = nullptr;
  platform::Image* itemIcon = nullptr;
  platform::Text* descText = nullptr;
  // The chest was opened.
  bool isClaim = false;

  // Deals the reward to this chest and closes it.
  void InitItem(const GameRewardProperty& reward);
  // Shows the opened look.
  void Open();
  // A tap: a closed chest is offered to the manager.
  void OnClick();
};
