// The fixture of the ad tests without a game: a server client whose reports are recorded in
// memory, a frame driver, and the native-callback object as the game builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IOSCallBack.h"
#include "core/NotificationCenter.h"
#include "core/PlayerData.h"
#include "platform/audio.h"
#include "platform/native_host.h"
#include "platform/node.h"
#include "recording_ads.h"
#include "server/SocketManager.h"
#include "server/server_test_support.h"

namespace adstest {

class AdsTest : public testing::Test {
 protected:
  AdsTest() {
    servertest::InstallSettings(
        [](platform::Json& s) { s["server"]["address"] = "http://report.test/api/main/report/"; });
    memory_->SetResponder([](const platform::WebRequestOptions&) {
      return std::optional<platform::WebResponse>(
          platform::WebResponse{platform::WebResult::Success, 200, "", R"({"code":"success"})"});
    });
    socket_ = &root_.AddChild("SocketManager").Add<SocketManager>();
    socket_->preloadAd = [](int space) { AdsManager::LoadAd(space); };
    root_.AddChild(std::string(IOSCallBack::kObjectName)).Add<IOSCallBack>();
  }
  ~AdsTest() override {
    AdsManager::Reset();
    platform::Audio::Reset();
    platform::NativeHost::Reset();
    PlayerData::Reset();
    Vantor::Utils::Reset();
  }

  // Answers held by the recording backend, as the native layer would send them.
  static void NativeVideoAnswer(std::string_view text) {
    platform::NativeHost::Send(IOSCallBack::kObjectName, IOSCallBack::kShowRwardVideoCallback,
                               text);
  }
  static void NativeFullScreenAnswer(std::string_view text) {
    platform::NativeHost::Send(IOSCallBack::kObjectName, IOSCallBack::kShowVideoCallback, text);
  }

  void UseRecordingAds() { AdsManager::Install(std::make_unique<RecordingAds>(requests_)); }

  // The (report_type, space_id) pairs of every ad-space report sent, oldest first.
  std::vector<std::pair<int, int>> Reports() const {
    std::vector<std::pair<int, int>> reports;
    for (const auto& sent : memory_->Sent()) {
      const auto at = sent.url.find("spaceRecord?user_id=&space_id=");
      if (at == std::string::npos) continue;
      int space = 0;
      int type = 0;
      std::sscanf(sent.url.c_str() + at, "spaceRecord?user_id=&space_id=%d&report_type=%d", &space,
                  &type);
      reports.emplace_back(type, space);
    }
    return reports;
  }

  platform::MemoryWebClient* memory_ = new platform::MemoryWebClient;
  servertest::FrameDriver driver_{std::unique_ptr<platform::WebClient>(memory_)};
  platform::Node root_{"root"};
  SocketManager* socket_ = nullptr;
  std::vector<RecordingAds::Request> requests_;
};

}  // namespace adstest
