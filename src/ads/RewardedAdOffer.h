// One rewarded-video offer of a feature window: the reports of its ad space, the window's
// waiting flag and the answer that pays. A window keeps one per offer, shows it when the
// offer becomes visible and asks it when the player taps:
//
//   RewardedAdOffer _VideoOffer{AdSlotId::Resurrection};
//   void EnableHud() { ...; _VideoOffer.Shown(); }
//   void OnClickVideo() {
//     _VideoOffer.Ask([this](bool watched) { watched ? Revive() : TakeFailurePath(); });
//   }
//
// Every offer hears every "ViewAd"; only one that is waiting acts on it, and it clears its
// flag on whichever answer comes, so a reward is paid at most once per tap and never
// without one.
#pragma once

#include <functional>

#include "core/NotificationCenter.h"

class RewardedAdOffer {
 public:
  using Answer = std::function<void(bool watched)>;
  // Whether the offer reports its space; spaces below 0 never do.
  enum class Reporting { Reported, Unreported };

  explicit RewardedAdOffer(int space);
  RewardedAdOffer(int space, Reporting reporting);
  ~RewardedAdOffer();
  RewardedAdOffer(const RewardedAdOffer&) = delete;
  RewardedAdOffer& operator=(const RewardedAdOffer&) = delete;

  int space() const { return space_; }
  // The window's waiting flag: a video was asked for and its answer has not come.
  bool isWaiting() const { return waiting_; }

  // The offer became visible: reports (10, space), which also preloads the space.
  void Shown();
  // The player tapped the offer. Ignored, and false, while an answer is awaited; otherwise
  // sets the flag, reports (20, space) and asks for the video. `answer` runs once, with the
  // first "ViewAd" that follows (it may come before Ask returns).
  bool Ask(Answer answer);

 private:
  void OnViewAd(const Notification::NotificationMessage& message);

  int space_;
  bool reported_;
  bool waiting_ = false;
  Answer answer_;
};
