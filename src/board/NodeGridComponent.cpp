// Cell visuals: each marker is a child object shown or hidden.
#include "board/NodeGridComponent.h"

#include "core/GameData.h"

namespace {

// Draws one cell's state by toggling child objects, skipping marker parts that are not assigned.
// SetInfo, SetState and the away marker calls leave the id, level, active and busy values behind,
// and EnableOutline later reads all four to decide whether the cell is a merge target.
void Show(platform::Node* part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

void NodeGridComponent::EnableIconItem(int level, std::string_view) {
  const std::string* icon = _ItemNodeImage ? _ItemNodeImage->GetIcon(level) : nullptr;
  // Checked before anything changes, so a level without an icon leaves the previous ghost as it
  // was, shown or hidden.
  if (!sprite_renderer || !icon) return;
  sprite_renderer->sprite = *icon;
  sprite_renderer->color = {1, 1, 1, 0.4f};
  sprite_renderer->node().SetActive(true);
}

void NodeGridComponent::DisableIconItem() {
  if (sprite_renderer) sprite_renderer->node().SetActive(false);
}

void NodeGridComponent::EnableIconBack() {
  Show(_TransformIconBack, true);
  // Set even when no marker object is assigned, because the outline test reads this flag and not
  // the visual.
  _IsBusy = true;
}

void NodeGridComponent::DisableIconBack() {
  Show(_TransformIconBack, false);
  _IsBusy = false;
}

void NodeGridComponent::EnableOutline(int instanceId, int level) {
  // With id 7 and level 3 passed in, an active, non-busy cell holding id 9 at level 3 is outlined,
  // while the cell holding 7 itself is not. A failed test does not hide an outline already shown;
  // that takes DisableOutline.
  if (_Level == level && _InstanceId != instanceId && !_IsBusy && _IsActive) {
    Show(_TransformOutlineSelect, true);
  }
}

void NodeGridComponent::DisableOutline() { Show(_TransformOutlineSelect, false); }

void NodeGridComponent::SetInfo(int instanceId, int level) {
  _InstanceId = instanceId;
  _Level = level;
}

void NodeGridComponent::SetState(bool isActive) { _IsActive = isActive; }

void NodeGridComponent::EnableLevel(int level) {
  const GameData* data = GameData::Instance;
  const std::string* icon = data ? data->NumberIcon.GetIcon(level) : nullptr;
  // A level without a badge icon keeps the badge hidden rather than blank.
  if (!transform_level_group || !icon) return;
  transform_level_group->sprite = *icon;
  transform_level_group->node().SetActive(true);
}

void NodeGridComponent::DisableLevel() {
  if (transform_level_group) transform_level_group->node().SetActive(false);
}

void NodeGridComponent::Enable() { node().SetActive(true); }

void NodeGridComponent::Disable() { node().SetActive(false); }
