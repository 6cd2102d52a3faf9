// The pool shortcuts every other part of the game calls; each does nothing (and GetPool
// answers null) while no pool manager exists.
#pragma once

#include "core/PoolEnums.h"
#include "platform/node.h"

class PoolRegister;

struct PoolExtension {
  static platform::Node* GetPool(PoolEnums::PoolId poolID, bool IsEnable);
  static void SetPool(PoolEnums::PoolId poolID, platform::Node& poolComponent);
  static void RegisterPoolExtension(PoolRegister& poolRegister);
  static void RemoverPoolExtension(PoolRegister& remover);
  static void RemovePoolKeyExtension(PoolEnums::PoolId poolID, bool IsDestroy);
};
