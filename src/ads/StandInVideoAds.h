// The ad backend for playing and testing every video reward without an ad network: each
// rewarded video and each full-screen ad is a short stand-in video (AdVideoOverlay), after
// which the native-callback object gets the answer a watched video gets, "True". Chosen
// with the setting "ads.backend" = "grant" or --ads grant; never the default.
#pragma once

#include <string_view>

#include "ads/IAdBackend.h"

class StandInVideoAds : public IAdBackend {
 public:
  void PlayAd(int adId) override;
  void PlayFullAd(int adId) override;
  void LoadAd(int) override {}

 private:
  // A second request while a video plays is dropped: the one answer to come serves it.
  static void Play(std::string_view answerMethod);
};
