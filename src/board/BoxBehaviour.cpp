// Drop and opening of the car boxes.
#include "board/BoxBehaviour.h"

#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/Durations.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {

// Hooks for the sound player, which comes with its own work: the BoxAppear sound at the end
// of a drop, BoxOpen at an opening.
void PlayBoxAppearSound() {}
void PlayBoxOpenSound() {}

}  // namespace

NodeComponent* BoxBehaviour::SetPosition(platform::Vec3 position) {
  IsReady = false;
  platform::Tweens::Kill(&node());
  node().SetPosition({position.x, position.y + kDropHeight, position.z});
  platform::Tweens::Move(node(), position, Durations::DurationDrop)
      .SetEase(platform::Ease::OutBack)
      .OnComplete([this] {
        IsReady = true;
        PlayBoxAppearSound();
      });
  return this;
}

NodeComponent* BoxBehaviour::SetEnable() {
  ShowSprite(true);
  return this;
}

NodeComponent* BoxBehaviour::SetDisable() {
  ShowSprite(false);
  return this;
}

void BoxBehaviour::SetIcon(BoxEnums::BoxId id) {
  if (!_SpriteBox || !_BoxData) return;
  if (const std::string* icon = _BoxData->GetIcon(id)) _SpriteBox->sprite = *icon;
}

void BoxBehaviour::UnBox() {
  GameManager* board = GameManager::Instance;
  if (!IsReady || !board || !_ItemNodeData) return;
  const platform::Vec3 at = GetPosition();
  // The car takes the cell over (written, saved and marked active) before the box leaves, so
  // the cell never shows empty; without a pooled car the box stays closed rather than vanish.
  if (!board->SetBaseItemGrid(_ItemNodeData, _XColumn, _YRow)) {
    platform::Log::Error("box: no pooled car of level " + std::to_string(GetLevel()));
    return;
  }
  PlayBoxOpenSound();
  IsReady = false;
  ReturnToPool();
  PlayOpenEffects(at);
}

bool BoxBehaviour::Land() {
  if (!IsReady) platform::Tweens::Complete(&node());
  return IsReady;
}

void BoxBehaviour::PlayOpenEffects(platform::Vec3 at) const {
  GameActionManager* effects = GameActionManager::Instance;
  if (!effects) return;
  effects->InstanceFxTapBox(at);
  effects->InstanceFxFireWork(at);
}

void BoxBehaviour::ShowSprite(bool shown) {
  if (_SpriteBox) _SpriteBox->node().SetActive(shown);
}
