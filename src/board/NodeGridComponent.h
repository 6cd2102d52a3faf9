// The visuals of one board cell: the parking pad and the markers drawn on it.
#pragma once

#include <string_view>

#include "board/INodeGrid.h"
#include "core/tables/ItemNodeImage.h"
#include "platform/node.h"
#include "platform/widgets.h"

class NodeGridComponent : public platform::Behaviour, public INodeGrid {
 public:
  // Car icons by level.
  const ItemNodeImage* _ItemNodeImage = nullptr;
  // The faded icon of a lifted car.
  platform::SpriteRenderer* sprite_renderer = nullptr;
  platform::Node* _TransformIconBack = nullptr;
  platform::Node* _TransformOutlineSelect = nullptr;
  // Parts of a cell-unlock scheme the game does not use; kept hidden.
  platform::Node* transform_lock = nullptr;
  platform::Node* label_unlock_price = nullptr;
  // The level badge.
  platform::SpriteRenderer* transform_level_group = nullptr;

  int _InstanceId = -1;
  int _Level = -1;
  bool _IsBusy = false;
  bool _IsActive = false;

  void EnableIconItem(int level, std::string_view key) override;
  void DisableIconItem() override;
  void EnableIconBack() override;
  void DisableIconBack() override;
  void EnableOutline(int instanceId, int level) override;
  void DisableOutline() override;
  void SetInfo(int instanceId, int level) override;
  void SetState(bool isActive) override;
  void EnableLevel(int level) override;
  void DisableLevel() override;
  void Enable() override;
  void Disable() override;
};
