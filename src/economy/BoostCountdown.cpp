// The saved counter of the timed boosts.
#include "economy/BoostCountdown.h"

#include <algorithm>
#include <chrono>

#include "core/Helper.h"
#include "platform/settings_store.h"

int BoostCountdown::RemainingNow() const {
  platform::UtcTime saved;
  long long elapsed = 0;
  if (Helper::TryParseUtcTime(*fields_.stamp, saved)) {
    elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(Helper::GetUtcTime() - saved).count();
  }
  // A stamp ahead of the clock (the clock was set back) counts as no time at all.
  elapsed = std::max(elapsed, 0LL);
  // A saved count above the cap is one no grant could have left: it counts as the cap.
  const long long savedLeft = std::clamp(Remaining(), 0, cap_);
  const long long left = std::max(savedLeft - elapsed, 0LL);
  return static_cast<int>(left);
}

int BoostCountdown::Resume() {
  // An idle counter has nothing to take off and nothing to write.
  if (!IsRunning()) return *fields_.total = 0;
  *fields_.total = RemainingNow();
  Save();
  return Remaining();
}

int BoostCountdown::Grant(int seconds) {
  const int before = std::clamp(Remaining(), 0, cap_);
  const int added = std::clamp(seconds, 0, cap_ - before);
  *fields_.total = before + added;
  if (added > 0) Save();
  return added;
}

bool BoostCountdown::Tick() {
  if (!IsRunning()) return false;
  *fields_.total -= 1;
  if (IsRunning()) return false;
  Save();
  return true;
}

void BoostCountdown::Save() {
  platform::SettingsStore::Batch batch;
  *fields_.stamp = Helper::GetUtcTimeString();
  fields_.saveTotal();
  fields_.saveStamp();
}
