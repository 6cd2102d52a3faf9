// The earning loops of the idle ticker.
#include "board/GameIdleAction.h"

#include <algorithm>
#include <cstddef>

#include "platform/random.h"

void GameIdleAction::RegisterIdle(IIdle* iIdle, float time) {
  if (!iIdle || IsRegistered(iIdle)) return;
  idle_object.push_back(iIdle);
  // Stored before the loop starts: the loop runs at once up to its first wait.
  handle_idle_enumerator.emplace_back();
  const std::size_t slot = handle_idle_enumerator.size() - 1;
  const platform::RoutineHandle handle = StartCoroutine(IdleLoop(iIdle, time));
  handle_idle_enumerator[slot] = handle;
}

void GameIdleAction::UnRegisterIdle(IIdle* idle) {
  const auto it = std::find(idle_object.begin(), idle_object.end(), idle);
  if (it == idle_object.end()) return;
  const auto index = it - idle_object.begin();
  StopCoroutine(handle_idle_enumerator[static_cast<std::size_t>(index)]);
  idle_object.erase(it);
  handle_idle_enumerator.erase(handle_idle_enumerator.begin() + index);
}

bool GameIdleAction::IsRegistered(const IIdle* idle) const {
  return std::find(idle_object.begin(), idle_object.end(), idle) != idle_object.end();
}

void GameIdleAction::OnSingletonDestroy() {
  // The loops die with this behaviour; the earners are told nothing (they go with the scene).
  idle_object.clear();
  handle_idle_enumerator.clear();
}

platform::Routine GameIdleAction::IdleLoop(IIdle* idle, float time) {
  // A random start keeps the cars from paying in step.
  co_await platform::WaitForSeconds{platform::Random::Range(0.0f, 1.0f)};
  while (!idle->IsStop()) {
    co_await platform::WaitForSeconds{time};
    idle->EarnCoins();
  }
}
