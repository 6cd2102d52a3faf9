// The badge registry: which condition answers each kind of badge, and which buttons carry a
// badge of each kind, so that a flag writer can refresh every badge of its kind at once.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "platform/json_fwd.h"
#include "ui/RedDotBase.h"
#include "ui/RedDotType.h"

namespace RedDot {

class RedDotItem;

class RedDotManager {
 public:
  // Created on first use, with its conditions registered.
  static RedDotManager& Instance();

  std::map<RedDotType, std::unique_ptr<RedDotBase>> RedDotConditionDict;
  std::map<RedDotType, std::vector<RedDotItem*>> RedDotObjDict;

  // Registers the conditions afresh: Mission and Spin, and All answering as Mission does.
  void Initilize();
  void RegisterRedDot(const std::vector<RedDotType>& types, RedDotItem* item);
  void UnRegisterRedDot(RedDotItem* item);
  // Whether any of the kinds, tried in order, lights its badge.
  bool Check(const std::vector<RedDotType>& types,
             const std::vector<std::any>* objs = nullptr) const;
  // Redraws every badge registered under the kind.
  void NotifyAll(RedDotType type, const std::vector<std::any>* objs = nullptr);
  // {"mission", "spin": the flags; "lit": the buttons whose badge shows, by name} for the
  // simulator's dump.
  platform::Json ToJson() const;
  // No badge registered and the conditions afresh (teardown of a game).
  static void Reset();

 private:
  RedDotManager();
  bool CheckOne(RedDotType type, const std::vector<std::any>* objs) const;
};

}  // namespace RedDot
