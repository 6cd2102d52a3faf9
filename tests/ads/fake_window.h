// The smallest feature window with a rewarded-video offer: it reports its space when it
// opens, asks on a tap, pays on a watched video and counts failures.
#pragma once

#include "ads/RewardedAdOffer.h"

namespace adstest {

struct FakeWindow {
  explicit FakeWindow(int space) : offer(space) {}
  void Open() { offer.Shown(); }
  bool Tap() {
    return offer.Ask([this](bool watched) { watched ? ++granted : ++failed; });
  }
  RewardedAdOffer offer;
  int granted = 0;
  int failed = 0;
};

}  // namespace adstest
