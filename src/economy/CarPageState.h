// What the car page offers for one car level, from the highest unlocked level U and the
// setting "lastLevel" (the U − 2 of the last video car taken).
#pragma once

struct CarPageState {
  enum class Offer { Locked, NotUnlocked, Coins, Diamonds };

  // level ≤ U.
  bool is_unlock = false;
  // level ≤ max(2, U − 2).
  bool is_can_buy = false;
  // level > max(1, U − 4).
  bool is_use_diamond = false;
  // U ≥ 6, U − 2 > lastLevel and level = U − 4.
  bool showsVideo = false;

  static CarPageState For(int level, int unlocked, int lastLevel);
  // The button the level shows. A level the page may sell is never shown as not unlocked,
  // so levels 1 and 2 can be bought from the first game on.
  Offer offer() const;
};
