// The car page's rules per level.
#include "economy/CarPageState.h"

#include <algorithm>

namespace {

constexpr int kVideoFromUnlock = 6;

}  // namespace

CarPageState CarPageState::For(int level, int unlocked, int lastLevel) {
  CarPageState state;
  state.is_unlock = level <= unlocked;
  state.is_can_buy = level <= std::max(2, unlocked - 2);
  // With unlocked at 10, coins buy levels 1 to 6, diamonds buy 7 and 8, and 9 and 10 show as not
  // unlocked.
  state.is_use_diamond = level > std::max(1, unlocked - 4);
  // With unlocked at 10 and lastLevel at 7, level 6 shows the video; at lastLevel 8 no level does.
  state.showsVideo =
      unlocked >= kVideoFromUnlock && unlocked - 2 > lastLevel && level == unlocked - 4;
  return state;
}

CarPageState::Offer CarPageState::offer() const {
  if (!is_unlock) return Offer::Locked;
  if (!is_can_buy) return Offer::NotUnlocked;
  return is_use_diamond ? Offer::Diamonds : Offer::Coins;
}
