// Start copies and on-demand expansion of a register's templates.
#include "core/PoolRegister.h"

#include <string>

#include "core/PoolExtension.h"
#include "core/PoolManager.h"

// Fills the pool with each row's start copies, then registers, so that PoolManager::GetPools can
// come back through InstancePool when an id has no idle copy. Both paths build through CreateCopy,
// which makes the copy a child of this register's node.
void PoolRegister::Start() {
  for (const PoolData& row : poolData) {
    for (int i = 0; i < row.quantity; ++i) {
      if (platform::Node* copy = CreateCopy(row)) PoolExtension::SetPool(row.poolID, *copy);
    }
  }
  PoolExtension::RegisterPoolExtension(*this);
}

void PoolRegister::OnDestroy() {
  if (PoolManager* manager = PoolManager::Instance) manager->RemoveRegister(*this);
}

platform::Node* PoolRegister::InstancePool(PoolEnums::PoolId poolID) {
  for (const PoolData& row : poolData) {
    // The first row of the id decides: if it may not expand, a later row with the same id is not
    // tried.
    if (row.poolID == poolID) return row.IsExpand ? CreateCopy(row) : nullptr;
  }
  return nullptr;
}

void PoolRegister::RemovePoolKey() {
  // Drops the whole idle list of the id, including copies that other registers put there; the
  // nodes themselves stay.
  for (const PoolData& row : poolData) PoolExtension::RemovePoolKeyExtension(row.poolID, false);
}

platform::Node* PoolRegister::CreateCopy(const PoolData& row) {
  if (!row.poolTemplate || node().destroyed()) return nullptr;
  auto copy = std::make_unique<platform::Node>(std::string(PoolEnums::GetPoolKey(row.poolID)));
  copy->SetActive(false);
  row.poolTemplate(*copy);
  return &node().AddChild(std::move(copy));
}
