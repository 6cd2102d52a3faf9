// A rewarded video that fails at once; a full-screen ad answered as not shown.
#include "ads/NoProviderAds.h"

#include "ads/IOSCallBack.h"
#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "ui/MessageManager.h"

void NoProviderAds::PlayAd(int) {
  if (MessageManager::Instance) MessageManager::Instance->ShowMessage("暂无广告");
  Notification::NotificationCenter::Default().Post(NotificationKey::ViewAd, false);
}

void NoProviderAds::PlayFullAd(int) {
  IOSCallBack::PostNative(IOSCallBack::kShowVideoCallback, "False");
}
