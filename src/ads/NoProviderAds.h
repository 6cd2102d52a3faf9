// The shipped ad backend. The game has no ad provider of its own: a rewarded video fails at
// once, and a full-screen ad is left to the native layer. Where no native layer is attached
// (the desktop, headless runs) this backend speaks for it and answers every full-screen
// request with one "not shown", so that the waiting flow goes on.
#pragma once

#include "ads/IAdBackend.h"

class NoProviderAds : public IAdBackend {
 public:
  // Shows "暂无广告" and posts "ViewAd" with false.
  void PlayAd(int adId) override;
  // Posts the native answer "False" to the native-callback object for the next frame.
  void PlayFullAd(int adId) override;
  void LoadAd(int) override {}
};
