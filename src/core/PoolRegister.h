// A scene object that owns pool templates: it pre-creates copies of each as its children,
// hands them to the pool and creates more on demand for templates that may expand.
#pragma once

#include <functional>
#include <vector>

#include "core/PoolEnums.h"
#include "platform/node.h"

// Builds one copy of a template into a fresh node (created inactive, so the copy's behaviours
// wake without being enabled).
using PoolTemplate = std::function<void(platform::Node&)>;

struct PoolData {
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
  PoolTemplate poolTemplate;
  // Copies created at start.
  int quantity = 0;
  // More copies may be created when the pool runs dry.
  bool IsExpand = false;
};

class PoolRegister : public platform::Behaviour {
 public:
  std::vector<PoolData> poolData;

  // Creates the start copies of every row, gives them to the pool and registers with the
  // manager.
  void Start() override;
  void OnDestroy() override;

  // One more copy of the id as a child, when a row of the id allows expansion; else null.
  platform::Node* InstancePool(PoolEnums::PoolId poolID);
  // Removes the ids of this register's rows from the manager.
  void RemovePoolKey();

 private:
  platform::Node* CreateCopy(const PoolData& row);
};
