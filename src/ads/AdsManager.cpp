// The ad service over its installed backend.
#include "ads/AdsManager.h"

#include "ads/NoProviderAds.h"
#include "ads/StandInVideoAds.h"

namespace {

// Keeps one ad backend for the whole program and forwards each request to it. The backend is
// created on first use as NoProviderAds, and Install puts another in its place, turning null into
// NoProviderAds so that Current has an object to return.
std::unique_ptr<IAdBackend>& Installed() {
  static std::unique_ptr<IAdBackend> backend = std::make_unique<NoProviderAds>();
  return backend;
}

}  // namespace

void AdsManager::PlayAd(int adId) { Current().PlayAd(adId); }

void AdsManager::PlayFullAd(int adId) { Current().PlayFullAd(adId); }

void AdsManager::LoadAd(int adId) { Current().LoadAd(adId); }

std::unique_ptr<IAdBackend> AdsManager::MakeBackend(std::string_view name) {
  if (name == kNoProvider) return std::make_unique<NoProviderAds>();
  if (name == kGrant) return std::make_unique<StandInVideoAds>();
  return nullptr;
}

void AdsManager::Install(std::unique_ptr<IAdBackend> backend) {
  // The old backend is destroyed here, so a reference taken from Current earlier must not be used
  // afterwards.
  Installed() = backend ? std::move(backend) : std::make_unique<NoProviderAds>();
}

IAdBackend& AdsManager::Current() { return *Installed(); }

void AdsManager::Reset() { Install(nullptr); }
