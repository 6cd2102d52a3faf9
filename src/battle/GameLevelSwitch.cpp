// The level ribbon: rest layout, the numbers of its slots and the one-step slide.
#include "battle/GameLevelSwitch.h"

#include <string>

#include "core/PlayerData.h"

namespace {
// Scales the slots take after the slide: the new level in the middle at full size.
constexpr std::array<float, GameLevelSwitch::kSlots - 1> kSlidScales{0.7f, 1.0f, 0.7f};
}  // namespace

void GameLevelSwitch::TakeRestLayout() {
  for (int i = 0; i < kSlots; ++i) {
    if (!levelTransform[i]) continue;
    levelVe3[i] = levelTransform[i]->localPosition();
    levelScale[i] = levelTransform[i]->localScale().x;
  }
}

void GameLevelSwitch::RestoreSlots() {
  switch_.Kill();
  for (int i = 0; i < kSlots; ++i) {
    platform::Node* slot = levelTransform[i];
    if (!slot) continue;
    slot->SetLocalPosition(levelVe3[i]);
    slot->SetLocalScale({levelScale[i], levelScale[i], 1.0f});
  }
}

// Slot i shows firstLevel + i; a slot below level 1 is hidden.
void GameLevelSwitch::ShowSlots(int firstLevel) {
  for (int i = 0; i < kSlots; ++i) {
    const int level = firstLevel + i;
    if (levelTransform[i]) levelTransform[i]->SetActive(level >= 1);
    if (levelTexts[i]) levelTexts[i]->text = std::to_string(level);
  }
}

void GameLevelSwitch::SetCurrect(int currectLevel, bool isSwitch, float delaySwitch) {
  RestoreSlots();
  OnClose();
  if (levelTransform[0]) levelTransform[0]->SetActive(true);
  if (!isSwitch || currectLevel <= 1) {
    ShowSlots(currectLevel - 1);
    OnOpen();
    return;
  }
  ShowSlots(currectLevel - 2);
  OnOpen();
  switch_ = platform::Tweens::NewSequence();
  for (int i = 0; i < kSlots; ++i) {
    platform::Node* slot = levelTransform[i];
    if (!slot) continue;
    platform::Vec3 to = i == 0 ? levelVe3[0] : levelVe3[i - 1];
    if (i == 0) to.x -= kLeaveOffset;
    const float toScale = i == 0 ? 0.0f : kSlidScales[i - 1];
    switch_.Insert(delaySwitch, platform::Tweens::MoveLocal(*slot, to, kSwitchSeconds));
    switch_.Insert(delaySwitch,
                   platform::Tweens::Scale(*slot, {toScale, toScale, 1.0f}, kSwitchSeconds));
  }
}

void GameLevelSwitch::SetCurrect(bool isSwitch, float delaySwitch) {
  SetCurrect(PlayerData::LevelRound, isSwitch, delaySwitch);
}

void GameLevelSwitch::OnOpen() {
  if (_TransformHub) _TransformHub->SetActive(true);
}

void GameLevelSwitch::OnClose() {
  if (_TransformHub) _TransformHub->SetActive(false);
}
