// An ad backend that records what it was asked and answers nothing: the test answers
// through the native-callback object.
#pragma once

#include <string>
#include <vector>

#include "ads/IAdBackend.h"

namespace adstest {

class RecordingAds : public IAdBackend {
 public:
  struct Request {
    std::string kind;
    int space;
    friend bool operator==(const Request&, const Request&) = default;
  };
  explicit RecordingAds(std::vector<Request>& log) : log_(log) {}
  void PlayAd(int adId) override { log_.push_back({"video", adId}); }
  void PlayFullAd(int adId) override { log_.push_back({"full", adId}); }
  void LoadAd(int adId) override { log_.push_back({"load", adId}); }

 private:
  std::vector<Request>& log_;
};

}  // namespace adstest
