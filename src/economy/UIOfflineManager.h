// The view of the offline-earnings window: the amounts of the three ways to collect, the
// time they were earned in, and the video option, which can be switched off.
#pragma once

#include <string>

#include "platform/node.h"
#include "platform/widgets.h"

class OfflineManager;

class UIOfflineManager : public platform::Behaviour {
 public:
  static constexpr float kWatchAdsOffAlpha = 0.5f;

  // Scene values.
  OfflineManager* manager = nullptr;
  platform::Text* _TextRevenue = nullptr;
  platform::Text* _TextRevenueWatchAds = nullptr;
  platform::Text* _TextRevenueBuyDiamond = nullptr;
  platform::Text* _DescriptionGetRevenueFromAds = nullptr;
  platform::Text* _DescriptionGetRevenueFromDiamonds = nullptr;
  platform::Text* _DescriptionTimeGoAway = nullptr;
  platform::Text* _LabelEarned = nullptr;
  platform::Text* _LabelOfflineEarning = nullptr;
  platform::Text* _LabelDiamondLost = nullptr;
  platform::Button* _WatchAds = nullptr;
  platform::CanvasGroup* _GroupWatchAds = nullptr;
  // The video option can be taken.
  bool _IsWatchAds = false;

  // The fixed labels.
  void InitView();
  // The amounts (single, x7, x3) and the effective time earned, as texts.
  void SetRevenue(const std::string& single, const std::string& byVideo,
                  const std::string& byDiamonds, const std::string& time);
  void EnableWatchAds();
  void DisableWatchAds();

  // Buttons.
  void WatchAdsForX2();
  void InteractUseDiamonds();
  void clickClose();

 protected:
  void Awake() override { InitView(); }
};
