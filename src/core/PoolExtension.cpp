// Shortcuts to the pool manager of the running scene.
#include "core/PoolExtension.h"

#include "core/PoolManager.h"
#include "core/PoolRegister.h"

// Forwards each pool request to the manager that PoolManager::InstanceAwake finds. The manager is
// looked up again on every call, so no pointer to it is kept across scene changes. The lookup can
// also return a manager that has not registered itself as Instance yet.
platform::Node* PoolExtension::GetPool(PoolEnums::PoolId poolID, bool IsEnable) {
  PoolManager* manager = PoolManager::InstanceAwake();
  return manager ? manager->GetPools(poolID, IsEnable) : nullptr;
}

void PoolExtension::SetPool(PoolEnums::PoolId poolID, platform::Node& poolComponent) {
  if (PoolManager* manager = PoolManager::InstanceAwake()) manager->SetPools(poolID, poolComponent);
}

void PoolExtension::RegisterPoolExtension(PoolRegister& poolRegister) {
  if (PoolManager* manager = PoolManager::InstanceAwake()) manager->AddRegister(poolRegister);
}

void PoolExtension::RemoverPoolExtension(PoolRegister& remover) {
  if (PoolManager* manager = PoolManager::InstanceAwake()) manager->RemoveRegister(remover);
}

// With IsDestroy false the idle copies stay alive as nodes; only the manager's list of them is
// dropped.
void PoolExtension::RemovePoolKeyExtension(PoolEnums::PoolId poolID, bool IsDestroy) {
  if (PoolManager* manager = PoolManager::InstanceAwake()) {
    manager->RemovePoolKeys(poolID, IsDestroy);
  }
}
