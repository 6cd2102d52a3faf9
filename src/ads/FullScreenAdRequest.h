// One flow that may show a full-screen ad (the end of a level, leaving the level reward or
// the red-pack wheel): it asks for the ad only from battle level 11 on, reports its space
// when it does, and goes on with the next "ViewFullScreenAd" in every case.
//
//   FullScreenAdRequest _EndGameAD{AdSlotId::FullScreen};
//   _EndGameAD.Ask([this](bool shown) { if (shown) OpenAdGift(); else NextLevel(); });
#pragma once

#include <functional>

#include "core/NotificationCenter.h"

class FullScreenAdRequest {
 public:
  using Continue = std::function<void(bool shown)>;

  explicit FullScreenAdRequest(int space);
  ~FullScreenAdRequest();
  FullScreenAdRequest(const FullScreenAdRequest&) = delete;
  FullScreenAdRequest& operator=(const FullScreenAdRequest&) = delete;

  int space() const { return space_; }
  // The flow's flag: it waits for "ViewFullScreenAd".
  bool isWaiting() const { return waiting_; }

  // Sets the flag; above battle level 10 asks for the ad and reports (10, space) and
  // (20, space), otherwise posts "ViewFullScreenAd" with false itself, so that `next` runs
  // before Ask returns. `next` runs once, on the first "ViewFullScreenAd" that follows.
  // Ignored, and false, while the flow waits.
  bool Ask(Continue next);

 private:
  void OnViewFullScreenAd(const Notification::NotificationMessage& message);

  int space_;
  bool waiting_ = false;
  Continue next_;
};
