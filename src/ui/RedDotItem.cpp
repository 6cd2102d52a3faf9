// A badge on a button.
#include "ui/RedDotItem.h"

#include "ui/RedDotManager.h"

namespace RedDot {

// Ties a badge to the registry for the item's lifetime: Start registers it and draws its first
// state, and OnDestroy withdraws the raw pointer the registry holds.
void RedDotItem::Start() {
  RedDotManager& manager = RedDotManager::Instance();
  manager.RegisterRedDot(redDotTypes, this);
  // Forced, because bCachedRedDot starts false whether or not the badge node is visible.
  SetData(manager.Check(redDotTypes), true);
}

void RedDotItem::OnDestroy() { RedDotManager::Instance().UnRegisterRedDot(this); }

void RedDotItem::SetData(bool on, bool force) {
  if (!force && on == bCachedRedDot) return;
  if (Go_RedDot) Go_RedDot->SetActive(on);
  bCachedRedDot = on;
}

}  // namespace RedDot
