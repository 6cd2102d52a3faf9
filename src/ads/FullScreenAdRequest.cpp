// The battle-level rule, reports and continuation of a full-screen ad.
#include "ads/FullScreenAdRequest.h"

#include <utility>

#include "ads/AdAnswer.h"
#include "ads/AdReport.h"
#include "ads/AdsManager.h"
#include "core/NotificationKey.h"
#include "core/PlayerData.h"
#include "server/SocketManager.h"

namespace {

// Full-screen ads are shown from this battle level on.
constexpr int kFirstLevelWithAds = 11;

}  // namespace

// Runs a flow's continuation on the next full-screen ad answer, whether or not an ad was asked
// for. Ask stores the continuation and sets waiting_; the handler registered here clears both and
// calls it. The handler captures this, so the destructor has to remove it.
FullScreenAdRequest::FullScreenAdRequest(int space) : space_(space) {
  Notification::NotificationCenter::Default().Register(
      NotificationKey::ViewFullScreenAd, this,
      [this](const Notification::NotificationMessage& message) { OnViewFullScreenAd(message); });
}

FullScreenAdRequest::~FullScreenAdRequest() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::ViewFullScreenAd,
                                                             this);
}

bool FullScreenAdRequest::Ask(Continue next) {
  if (waiting_) return false;
  // Flag and continuation are set before anything is posted, since an answer that comes inside
  // this call would be ignored without them.
  waiting_ = true;
  next_ = std::move(next);
  if (PlayerData::LevelRound < kFirstLevelWithAds) {
    Notification::NotificationCenter::Default().Post(NotificationKey::ViewFullScreenAd, false);
    return true;
  }
  AdsManager::PlayFullAd(space_);
  if (SocketManager* socket = SocketManager::instance) {
    socket->PostAdSpaceRecord(AdReport::OfferShown, space_);
    socket->PostAdSpaceRecord(AdReport::VideoAsked, space_);
  }
  return true;
}

void FullScreenAdRequest::OnViewFullScreenAd(const Notification::NotificationMessage& message) {
  if (!waiting_) return;
  waiting_ = false;
  // The continuation is moved to a local first, so it can call Ask again without overwriting the
  // function being run.
  if (Continue next = std::exchange(next_, nullptr)) next(AdAnswer::IsTrue(message.objectInfo));
}
