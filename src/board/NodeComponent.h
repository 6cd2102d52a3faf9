// Everything that stands on a board cell (cars and boxes, and the cell objects themselves):
// a pooled behaviour with its car-table row, a unique id and its cell.
#pragma once

#include <string_view>

#include "core/PoolEnums.h"
#include "core/tables/ItemNodeGroupData.h"
#include "platform/math.h"
#include "platform/node.h"

class NodeComponent : public platform::Behaviour {
 public:
  // The car-table row shown; null for a cell object.
  const ItemNodeData* _ItemNodeData = nullptr;
  int _IndexId = 0;
  int _XColumn = 0;
  int _YRow = 0;
  // A car (true) or a closed box (false).
  bool is_unbox = false;
  // Profit upgrades bought for the node's level.
  int level_upgrade = 0;

  // Stores the row and a fresh unique id.
  virtual NodeComponent* Init(const ItemNodeData* item_node_data);
  // A tap while IsBusy() holds.
  virtual void TouchBusy() {}
  // A tap while IsBusy() does not hold.
  virtual void TouchHit() {}
  virtual platform::Vec3 GetPosition() const;
  virtual NodeComponent* SetEnable() { return this; }
  virtual NodeComponent* SetPosition(platform::Vec3 position);
  virtual NodeComponent* SetIndex(int xColumn, int yRow);
  virtual NodeComponent* SetDisable() { return this; }
  virtual NodeComponent* SetBusy(bool isBusy);
  virtual void SetUnbox(bool isUnbox) { is_unbox = isUnbox; }
  virtual void SetStatePause(bool state, bool force_resume_state);
  // Reads the upgrade count of the node's level.
  virtual void RefreshLevel();
  // Gives the object back to the pool of its row; warns when it is still active after.
  virtual void ReturnToPool();
  // A busy node cannot be lifted; a tap calls TouchBusy instead of TouchHit.
  virtual bool IsBusy() const { return true; }
  virtual PoolEnums::PoolId GetPoolId() const;
  virtual std::string_view GetKey() const { return {}; }
  virtual bool IsUnbox() const { return is_unbox; }

  int GetIndexX() const { return _XColumn; }
  int GetIndexY() const { return _YRow; }
  // Level and experience of the row; 0 without a row.
  int GetLevel() const;
  int GetExp() const;
  int GetId() const { return _IndexId; }
};
