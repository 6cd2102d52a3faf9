// The random gift window that a gift box opens. Its gift-box throttle is shared with the board:
// no new gift box is placed while one handed out is not yet cleared.
#pragma once

#include "core/Singleton.h"

class RandomGiftManager : public Singleton<RandomGiftManager> {
 public:
  // Gift boxes placed and not yet cleared by a level start.
  static inline int CarGift_Num = 0;
  // The window was opened since the last level start.
  static inline bool isClickGift = false;

  // Back to the start values (teardown of a game).
  static void Reset() {
    CarGift_Num = 0;
    isClickGift = false;
  }
};
