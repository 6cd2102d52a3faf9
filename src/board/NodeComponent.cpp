// Base behaviour of the nodes on the board.
#include "board/NodeComponent.h"

#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "platform/log.h"

namespace {
// Gives board nodes their shared state: Init ties a node to a table row and to an id drawn from
// this counter, and level, experience and pool are then looked up through that row on demand.
// Without a row they fall back to 0 and the None pool, so Init has to come before RefreshLevel and
// ReturnToPool.
int g_nextIndexId = 0;
}

NodeComponent* NodeComponent::Init(const ItemNodeData* item_node_data) {
  _ItemNodeData = item_node_data;
  // Incremented before use, so the first id is 1 and 0 remains the value of a node whose Init has
  // not run.
  _IndexId = ++g_nextIndexId;
  return this;
}

platform::Vec3 NodeComponent::GetPosition() const { return node().position(); }

NodeComponent* NodeComponent::SetPosition(platform::Vec3 position) {
  node().SetPosition(position);
  return this;
}

NodeComponent* NodeComponent::SetIndex(int xColumn, int yRow) {
  _XColumn = xColumn;
  _YRow = yRow;
  return this;
}

NodeComponent* NodeComponent::SetBusy(bool) { return this; }

void NodeComponent::SetStatePause(bool, bool) {}

void NodeComponent::RefreshLevel() {
  level_upgrade = PlayerData::GetNumberUpgradeItemProfitCoefficient(GetLevel());
}

void NodeComponent::ReturnToPool() {
  PoolExtension::SetPool(GetPoolId(), node());
  // Tested after the pool call, so it reports a node still active once handed back; it only logs.
  if (node().activeSelf()) platform::Log::Debug("没有关闭");
}

PoolEnums::PoolId NodeComponent::GetPoolId() const {
  return _ItemNodeData ? _ItemNodeData->ItemPoolId : PoolEnums::PoolId::None;
}

int NodeComponent::GetLevel() const { return _ItemNodeData ? _ItemNodeData->Level : 0; }

int NodeComponent::GetExp() const { return _ItemNodeData ? _ItemNodeData->Exp : 0; }
