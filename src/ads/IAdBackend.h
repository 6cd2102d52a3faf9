// What sits behind the ad service: the provider that is asked for rewarded videos,
// full-screen ads and preloads. Outcomes never come back through it: they arrive as the
// notifications "ViewAd" and "ViewFullScreenAd".
#pragma once

class IAdBackend {
 public:
  virtual ~IAdBackend() = default;
  virtual void PlayAd(int adId) = 0;
  virtual void PlayFullAd(int adId) = 0;
  virtual void LoadAd(int adId) = 0;
};
