// Stand-in videos answered as watched.
#include "ads/StandInVideoAds.h"

#include <string>

#include "ads/AdVideoOverlay.h"
#include "ads/IOSCallBack.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"

void StandInVideoAds::PlayAd(int) { Play(IOSCallBack::kShowRwardVideoCallback); }

void StandInVideoAds::PlayFullAd(int) { Play(IOSCallBack::kShowVideoCallback); }

void StandInVideoAds::Play(std::string_view answerMethod) {
  if (AdVideoOverlay::IsPlaying()) {
    platform::Log::Debug("stand-in video already playing; request dropped");
    return;
  }
  // The sound stops while a video plays, as on a phone; the answer switches it back on.
  platform::Audio::SetPaused(true);
  AdVideoOverlay::Open(
      platform::SceneManager::persistentCanvas(),
      [method = std::string(answerMethod)] { IOSCallBack::PostNative(method, "True"); });
}
