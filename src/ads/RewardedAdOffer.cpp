// Reports, waiting flag and answer of a rewarded-video offer.
#include "ads/RewardedAdOffer.h"

#include <utility>

#include "ads/AdAnswer.h"
#include "ads/AdReport.h"
#include "ads/AdsManager.h"
#include "core/NotificationKey.h"
#include "server/SocketManager.h"

// Carries a rewarded-video request from the tap to its answer. Ask stores the answer function and
// sets waiting_, and the ViewAd handler clears both before calling it. This constructor delegates
// to the second one, which registers the handler; the destructor removes it.
RewardedAdOffer::RewardedAdOffer(int space)
    : RewardedAdOffer(space, space < 0 ? Reporting::Unreported : Reporting::Reported) {}

// A negative space stays unreported even when Reported is passed: (-1, Reported) leaves reported_
// false.
RewardedAdOffer::RewardedAdOffer(int space, Reporting reporting)
    : space_(space), reported_(reporting == Reporting::Reported && space >= 0) {
  Notification::NotificationCenter::Default().Register(
      NotificationKey::ViewAd, this,
      [this](const Notification::NotificationMessage& message) { OnViewAd(message); });
}

RewardedAdOffer::~RewardedAdOffer() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::ViewAd, this);
}

void RewardedAdOffer::Shown() {
  if (reported_ && SocketManager::instance) {
    SocketManager::instance->PostAdSpaceRecord(AdReport::OfferShown, space_);
  }
}

bool RewardedAdOffer::Ask(Answer answer) {
  if (waiting_) return false;
  // Set before PlayAd, because a ViewAd posted inside it would be ignored without the flag.
  waiting_ = true;
  answer_ = std::move(answer);
  // Reported before asking: the shipped service answers inside PlayAd, and the answer may
  // close the window that holds this offer.
  if (reported_ && SocketManager::instance) {
    SocketManager::instance->PostAdSpaceRecord(AdReport::VideoAsked, space_);
  }
  AdsManager::PlayAd(space_);
  return true;
}

void RewardedAdOffer::OnViewAd(const Notification::NotificationMessage& message) {
  if (!waiting_) return;
  waiting_ = false;
  // The function is moved to a local first, so a new Ask made inside it does not replace the
  // function being run.
  if (Answer answer = std::exchange(answer_, nullptr)) answer(AdAnswer::IsTrue(message.objectInfo));
}
