// The offline window's texts and buttons.
#include "economy/UIOfflineManager.h"

#include "core/TextFormat.h"
#include "economy/OfflineManager.h"
#include "ui/ApplicationLanguage.h"
#include "ui/SoundManager.h"

namespace {

// Shows the texts of the offline window and passes its button presses to the OfflineManager in
// `manager`; amounts arrive as finished strings and none is worked out here. InitView, run from
// Awake, writes the fixed labels, and SetRevenue writes those that depend on the earnings. The
// video option's look, button and flag change together, and WatchAdsForX2 obeys the flag. A widget
// left null is skipped.
void SetText(platform::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void UIOfflineManager::InitView() {
  SetText(_LabelDiamondLost, std::to_string(OfflineManager::kDiamondPrice));
  SetText(_LabelEarned, ApplicationLanguage::Text_description_you_earned);
  SetText(_LabelOfflineEarning, ApplicationLanguage::Text_label_offline_earning);
  // std::to_string writes a floating-point 3 as "3.000000"; the cast to int keeps the multiplier
  // in the sentence a plain "3".
  SetText(_DescriptionGetRevenueFromDiamonds,
          TextFormat::Format(ApplicationLanguage::Text_description_revenue_from_diamonds,
                             {std::to_string(static_cast<int>(OfflineManager::kDiamondTimes))}));
}

void UIOfflineManager::SetRevenue(const std::string& single, const std::string& byVideo,
                                  const std::string& byDiamonds, const std::string& time) {
  SetText(_TextRevenue, single);
  SetText(_DescriptionGetRevenueFromAds, byVideo);
  SetText(_DescriptionTimeGoAway, time);
  // The amounts stand beside a coin icon, so they carry no currency sign.
  SetText(_TextRevenueWatchAds, byVideo);
  SetText(_TextRevenueBuyDiamond, byDiamonds);
}

void UIOfflineManager::EnableWatchAds() {
  if (_GroupWatchAds) _GroupWatchAds->alpha = 1.0f;
  if (_WatchAds) _WatchAds->interactable = true;
  _IsWatchAds = true;
}

void UIOfflineManager::DisableWatchAds() {
  // Dimmed to half alpha, not hidden, so the option keeps its place in the window.
  if (_GroupWatchAds) _GroupWatchAds->alpha = kWatchAdsOffAlpha;
  if (_WatchAds) _WatchAds->interactable = false;
  _IsWatchAds = false;
}

void UIOfflineManager::WatchAdsForX2() {
  // With the option off, a call ends here, before the click sound and the manager.
  if (!_IsWatchAds) return;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton,
                                        OfflineManager::kVolume);
  if (manager) manager->WatchAdsForRevenue();
}

void UIOfflineManager::InteractUseDiamonds() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton,
                                        OfflineManager::kVolume);
  if (manager) manager->InteractUseDiamonds();
}

void UIOfflineManager::clickClose() {
  if (manager) manager->clickClose();
}
