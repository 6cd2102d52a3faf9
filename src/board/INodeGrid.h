// The visuals of one board cell as the board controller drives them: ghost icon, away
// marker, merge outline, level badge and the cell itself.
#pragma once

#include <string_view>

class INodeGrid {
 public:
  virtual ~INodeGrid() = default;

  // Shows the faded icon of `level` where a lifted car came from.
  virtual void EnableIconItem(int level, std::string_view key) = 0;
  virtual void DisableIconItem() = 0;
  // The marker of a car that is away from its cell.
  virtual void EnableIconBack() = 0;
  virtual void DisableIconBack() = 0;
  // The merge-target outline, shown only on a different opened car of that level at rest.
  virtual void EnableOutline(int instanceId, int level) = 0;
  virtual void DisableOutline() = 0;
  // What stands on the cell: node id and level, (-1, -1) when empty.
  virtual void SetInfo(int instanceId, int level) = 0;
  // The cell holds an opened car.
  virtual void SetState(bool isActive) = 0;
  virtual void EnableLevel(int level) = 0;
  virtual void DisableLevel() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;

 protected:
  INodeGrid() = default;
  INodeGrid(const INodeGrid&) = default;
  INodeGrid& operator=(const INodeGrid&) = default;
};
