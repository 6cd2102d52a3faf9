// The badge registry.
#include "ui/RedDotManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/json.h"
#include "ui/MailManager.h"
#include "ui/RedDotItem.h"

namespace RedDot {

namespace {
// Initilize registers this many conditions; All answers only once they are all there.
constexpr std::size_t kRegisteredConditions = 3;
}  // namespace

// Answers whether badge kinds are lit and pushes the answer to the registered items. Items sit in
// one list per kind, conditions in a map by kind. NotifyAll walks the list of the notified kind
// but asks Check about all kinds of each item, so a badge with two kinds stays lit while either
// holds. The flags themselves live in MailManager, and a writer calls NotifyAll after changing
// one.
RedDotManager& RedDotManager::Instance() {
  static RedDotManager instance;
  return instance;
}

RedDotManager::RedDotManager() { Initilize(); }

void RedDotManager::Reset() {
  RedDotManager& manager = Instance();
  // The items are not told; an OnDestroy that comes later simply finds nothing to erase.
  manager.RedDotObjDict.clear();
  manager.Initilize();
}

void RedDotManager::Initilize() {
  RedDotConditionDict.clear();
  RedDotConditionDict[RedDotType::Mission] = std::make_unique<RedDot_EmailUnReadSystem>();
  RedDotConditionDict[RedDotType::Spin] = std::make_unique<RedDot_EmailUnReadPlayer>();
  // This entry counts towards kRegisteredConditions; CheckOne sends All to Mission before it would
  // look it up.
  RedDotConditionDict[RedDotType::All] = std::make_unique<RedDot_EmailUnReadPlayer>();
}

void RedDotManager::RegisterRedDot(const std::vector<RedDotType>& types, RedDotItem* item) {
  for (RedDotType type : types) {
    std::vector<RedDotItem*>& items = RedDotObjDict[type];
    // A kind listed twice, or a second registration, leaves one entry, so a notification redraws
    // the badge once.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
}

void RedDotManager::UnRegisterRedDot(RedDotItem* item) {
  // Goes through every kind, so it works even if redDotTypes changed after Start.
  for (auto& [type, items] : RedDotObjDict) std::erase(items, item);
}

bool RedDotManager::CheckOne(RedDotType type, const std::vector<std::any>* objs) const {
  if (type == RedDotType::All) {
    return RedDotConditionDict.size() >= kRegisteredConditions &&
           CheckOne(RedDotType::Mission, objs);
  }
  const auto found = RedDotConditionDict.find(type);
  // A kind without a condition, such as Coin, stays dark.
  return found != RedDotConditionDict.end() && found->second && found->second->ShowRedDot(objs);
}

bool RedDotManager::Check(const std::vector<RedDotType>& types,
                          const std::vector<std::any>* objs) const {
  return std::any_of(types.begin(), types.end(),
                     [this, objs](RedDotType type) { return CheckOne(type, objs); });
}

void RedDotManager::NotifyAll(RedDotType type, const std::vector<std::any>* objs) {
  const auto found = RedDotObjDict.find(type);
  if (found == RedDotObjDict.end()) return;
  // By index and without a copy, so that a writer that notifies every second allocates
  // nothing; redrawing a badge registers or removes none.
  const std::vector<RedDotItem*>& items = found->second;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]) items[i]->SetData(Check(items[i]->redDotTypes, objs), false);
  }
}

platform::Json RedDotManager::ToJson() const {
  // A set, because a badge registered under several kinds is met once per kind.
  std::set<std::string> lit;
  for (const auto& [type, items] : RedDotObjDict) {
    for (const RedDotItem* item : items) {
      if (item->bCachedRedDot) lit.insert(item->node().name());
    }
  }
  const MailManager& mail = MailManager::Instance();
  return {{"mission", mail.bMissionRedDot}, {"spin", mail.bSpinRedDot}, {"lit", lit}};
}

}  // namespace RedDot
