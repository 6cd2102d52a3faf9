// The ad service every feature asks: a rewarded video, a full-screen ad or a preload of an ad
// space. The answers arrive later (or at once) as the notifications "ViewAd" and
// "ViewFullScreenAd"; features use RewardedAdOffer and FullScreenAdRequest rather than
// listening themselves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/IAdBackend.h"

struct AdsManager {
  // Asks for a rewarded video of space adId. The shipped service has no provider: it shows
  // "暂无广告" and posts "ViewAd" with false at once.
  static void PlayAd(int adId);
  // Asks for a full-screen ad of space adId; the asking flow continues on the next
  // "ViewFullScreenAd".
  static void PlayFullAd(int adId);
  // A preload request for space adId.
  static void LoadAd(int adId);

  // The backend names of the setting "ads.backend" and of --ads: the shipped service, and
  // the stand-in that plays every video to the end.
  static constexpr std::string_view kNoProvider = "none";
  static constexpr std::string_view kGrant = "grant";
  // The backend of that name, or null for an unknown name.
  static std::unique_ptr<IAdBackend> MakeBackend(std::string_view name);

  // Replaces the backend; a null backend restores the shipped one.
  static void Install(std::unique_ptr<IAdBackend> backend);
  static IAdBackend& Current();
  // Restores the shipped backend (teardown of a game).
  static void Reset();
};
