// The level ribbon of four slots that the victory popup and the overlays show: the levels
// around the current one, optionally sliding one step left to the next level.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class GameLevelSwitch : public platform::Behaviour {
 public:
  static constexpr int kSlots = 4;
  static constexpr float kSwitchSeconds = 0.5f;
  // How far left of its rest position the first slot leaves.
  static constexpr float kLeaveOffset = 40.0f;

  // Scene values: the ribbon, its slot texts and slots; the first slot's parent is
  // slot 0 itself.
  platform::Node* _TransformHub = nullptr;
  std::array<platform::Text*, kSlots> levelTexts{};
  std::array<platform::Node*, kSlots> levelTransform{};

  // Rest positions and scales of the slots, taken at creation; a slot scales evenly.
  std::array<platform::Vec3, kSlots> levelVe3{};
  std::array<float, kSlots> levelScale{};

  // Stores the slots' current positions and scales as their rest values; called once the
  // slots are in place.
  void TakeRestLayout();
  // Shows the levels around `currectLevel`; with `isSwitch` the ribbon starts one level
  // back and slides to `currectLevel` after `delaySwitch` seconds.
  void SetCurrect(int currectLevel, bool isSwitch, float delaySwitch);
  // The same for the battle level.
  void SetCurrect(bool isSwitch, float delaySwitch);
  void OnOpen();
  void OnClose();

 private:
  void RestoreSlots();
  void ShowSlots(int firstLevel);
  platform::Sequence switch_;
};
