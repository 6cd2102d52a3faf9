// The bullets' fixed tick.
#include "battle/BulletsManager.h"

#include <algorithm>

#include "core/GameCommonVariable.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace {
// Room for a busy battle, so that registering never allocates during play.
constexpr std::size_t kExpectedBullets = 256;
}  // namespace

void BulletsManager::OnSingletonAwake() {
  iBullets.reserve(kExpectedBullets);
  IsUpdate = true;
  handle_Update = StartCoroutine(UpdateRoutine());
}

void BulletsManager::OnSingletonDestroy() {
  IsUpdate = false;
  StopCoroutine(handle_Update);
}

void BulletsManager::Register(IBullets* value) {
  if (!value || std::find(iBullets.begin(), iBullets.end(), value) != iBullets.end()) return;
  iBullets.push_back(value);
  size_bullets = static_cast<int>(iBullets.size());
}

void BulletsManager::UnRegister(IBullets* value) {
  std::erase(iBullets, value);
  size_bullets = static_cast<int>(iBullets.size());
}

void BulletsManager::DestroyAll(bool) {
  while (!iBullets.empty()) {
    IBullets* bullet = iBullets.back();
    bullet->IDestroy();
    // A bullet that failed to leave must not hold the loop.
    if (!iBullets.empty() && iBullets.back() == bullet) UnRegister(bullet);
  }
}

platform::Routine BulletsManager::UpdateRoutine() {
  // Frame time is banked and spent in whole ticks, so the bullets keep their speed whatever
  // the frame rate.
  while (IsUpdate) {
    co_await platform::EndOfFrame{};
    const int ticks = std::min(tick_.Consume(platform::Time::deltaTime()), kMaxTicksPerFrame);
    for (int i = 0; i < ticks; ++i) Tick();
  }
}

void BulletsManager::Tick() {
  if (GameCommonVariable::isPause || GameCommonVariable::isBattlePause) return;
  if (iBullets.empty()) return;
  // Nothing but the bullets moves during a tick: every cast reads the colliders placed once,
  // and only those of the tag the bullets look for (a bullet after another tag is still
  // answered, from shapes placed for its cast).
  const platform::Physics2D::QueryBatch casts(iBullets.front()->TargetTag());
  // A bullet that leaves the list during its steps is not replaced by its neighbour for
  // the rest of them, and the neighbour still takes its own steps this tick.
  for (std::size_t i = 0; i < iBullets.size();) {
    IBullets* bullet = iBullets[i];
    bullet->IUpdate();
    if (i < iBullets.size() && iBullets[i] == bullet) bullet->IRenderer();
    if (i < iBullets.size() && iBullets[i] == bullet) ++i;
  }
}
