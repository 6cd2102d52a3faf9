// Timed return of pooled effects.
#include "core/PoolComponent.h"

#include "core/PoolExtension.h"
#include "platform/time.h"

void PoolComponent::OnEnable() {
  // A fresh enable replaces any countdown still running.
  armed_ = duration >= 0.01f;
  if (armed_) returnAt_ = platform::Time::time() + static_cast<double>(duration);
}

void PoolComponent::OnDisable() { armed_ = false; }

void PoolComponent::Update() {
  if (!armed_ || platform::Time::time() < returnAt_) return;
  armed_ = false;
  PoolExtension::SetPool(poolID, node());
}
