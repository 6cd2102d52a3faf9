// The native-callback object: its boolean reading, the ad notifications and the audio
// switch around them, device information, the login code, and unknown messages.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "ads/IOSCallBack.h"
#include "ads_fixture.h"
#include "core/NotificationKey.h"

namespace {

using Notification::NotificationCenter;
using Notification::NotificationMessage;

// Sends messages to the native-callback object and watches what it posts to the notification
// center. Listen registers a handler that copies each post into a Heard record and notes the name
// and the record's address; the destructor uses these pairs to unregister. Most tests send and
// check at once, since the handlers run inside the send, while PostNative needs a frame step
// before anything arrives.
class IOSCallBackTest : public adstest::AdsTest {
 protected:
  // Records the payload of `name` and whether the audio was paused when it was posted.
  struct Heard {
    // The any_cast in the tests throws unless the stored type matches exactly, so they also fix
    // the payload type: bool for ad answers, std::string for device information.
    std::any payload;
    bool audioPaused = false;
    int count = 0;
  };
  void Listen(std::string_view name, Heard& heard) {
    NotificationCenter::Default().Register(name, &heard, [&heard](const NotificationMessage& m) {
      heard.payload = m.objectInfo;
      // Sampled inside the handler, because by the time the send returns the audio is on again for
      // both kinds of answer and the order could no longer be told.
      heard.audioPaused = platform::Audio::paused();
      ++heard.count;
    });
    // The name is copied into a string, as a string_view does not own its characters.
    listened_.push_back({std::string(name), &heard});
  }
  ~IOSCallBackTest() override {
    for (const auto& [name, target] : listened_) {
      NotificationCenter::Default().RemoveRegister(name, target);
    }
  }
  std::vector<std::pair<std::string, const void*>> listened_;
};

TEST_F(IOSCallBackTest, ReadsTrueAndFalseInAnyCaseAndEverythingElseAsFalse) {
  // Only letter case is forgiven. Spaces are not trimmed, so " True" and "True " are false, and so
  // are "1", "yes" and the non-ASCII text in the last row.
  const std::pair<const char*, bool> cases[] = {
      {"True", true},          {"true", true},   {"TRUE", true},   {"tRuE", true},
      {"False", false},        {"FALSE", false}, {"", false},      {"1", false},
      {"yes", false},          {" True", false}, {"True ", false}, {"Truex", false},
      {"\xE7\x9C\x9F", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(IOSCallBack::ParseBoolean(text), expected) << '"' << text << '"';
  }
}

TEST_F(IOSCallBackTest, AdAnswersPostTheirNotificationAndSwitchTheAudioBackOn) {
  Heard video;
  Heard fullScreen;
  Listen(NotificationKey::ViewAd, video);
  Listen(NotificationKey::ViewFullScreenAd, fullScreen);

  // Paused by hand first; otherwise the unpaused state checked below would prove nothing about the
  // answer.
  platform::Audio::SetPaused(true);
  NativeVideoAnswer("TRUE");
  ASSERT_EQ(video.count, 1);
  EXPECT_TRUE(std::any_cast<bool>(video.payload));
  // The rewarded answer is posted first and the sound comes back after it.
  EXPECT_TRUE(video.audioPaused);
  EXPECT_FALSE(platform::Audio::paused());

  platform::Audio::SetPaused(true);
  // Text that cannot be read as a boolean still counts as an answer: it is posted as false and the
  // sound comes back.
  NativeFullScreenAnswer("nonsense");
  ASSERT_EQ(fullScreen.count, 1);
  EXPECT_FALSE(std::any_cast<bool>(fullScreen.payload));
  // The full-screen answer brings the sound back before it is posted.
  EXPECT_FALSE(fullScreen.audioPaused);
  EXPECT_FALSE(platform::Audio::paused());
  EXPECT_EQ(video.count, 1);
}

TEST_F(IOSCallBackTest, DeviceInformationReachesTheLoadingScreenWithItsLabel) {
  const std::pair<const char*, const char*> messages[] = {
      {"GetDeviceModel", "GetDeviceModel:"},
      {"GetIosSystemVersion", "IOS System Version:"},
      {"GetUUID", "GetUUID:"},
      {"GetIosBundleShortVersion", "BundleShortVersion:"},
      {"GetIosBundleIdentifier", "BundleIdentifier:"},
      {"GetIDFV", "GetIDFV:"},
      {"GetIDFA", "GetIDFA:"},
      {"OnConnectedToOnline", nullptr},
  };
  Heard loading;
  Listen(NotificationKey::LoadingGame, loading);
  for (const auto& [method, label] : messages) {
    SCOPED_TRACE(method);
    // A new capture for each message, so the empty-log check for OnConnectedToOnline does not see
    // the labelled lines of the earlier rows.
    servertest::LogCapture log;
    const std::string value = std::string("value of ") + method;
    platform::NativeHost::Send(IOSCallBack::kObjectName, method, value);
    EXPECT_EQ(std::any_cast<std::string>(loading.payload), value);
    if (label) {
      EXPECT_TRUE(log.Has(std::string(label) + value));
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
  }
  // Eight rows, eight posts: each message is posted once, with or without a label.
  EXPECT_EQ(loading.count, 8);
}

TEST_F(IOSCallBackTest, TheLoginCodeGoesToTheWeChatLoginAndIntoNoLog) {
  servertest::LogCapture log;
  NativeVideoAnswer("True");  // not a login: no handler is involved
  std::optional<std::string> code;
  IOSCallBack::wxAccessTokenHandler = [&](std::string_view c) { code = std::string(c); };
  platform::NativeHost::Send(IOSCallBack::kObjectName, "RequestWXAccess_token", "081Zx3Ga1");
  // The handler is static and holds a reference to the local `code`, so it must be cleared before
  // this test returns. Clearing it also sets up the dropped-code case below.
  IOSCallBack::wxAccessTokenHandler = nullptr;
  EXPECT_EQ(code, "081Zx3Ga1");
  // Without a login running the code is dropped.
  platform::NativeHost::Send(IOSCallBack::kObjectName, "RequestWXAccess_token", "081Zx3Ga2");
  // The text searched for is the common start of both codes, so one check covers the delivered and
  // the dropped one.
  EXPECT_FALSE(log.Contains("081Zx3Ga"));
}

TEST_F(IOSCallBackTest, UnknownMessagesChangeNothing) {
  Heard video;
  Listen(NotificationKey::ViewAd, video);
  platform::Audio::SetPaused(true);
  servertest::LogCapture log;
  // An unknown name leaves a log line but neither posts nor touches the audio, even with a valid
  // "True" as its value.
  platform::NativeHost::Send(IOSCallBack::kObjectName, "showrwardvideocallback", "True");
  platform::NativeHost::Send(IOSCallBack::kObjectName, "", "");
  EXPECT_EQ(video.count, 0);
  EXPECT_TRUE(platform::Audio::paused());
  EXPECT_TRUE(log.Contains("unknown native message showrwardvideocallback"));
}

TEST_F(IOSCallBackTest, PostedMessagesArriveAtTheStartOfTheNextFrameInOrder) {
  Heard video;
  Heard fullScreen;
  Listen(NotificationKey::ViewAd, video);
  Listen(NotificationKey::ViewFullScreenAd, fullScreen);
  // The names are easy to mix up: kShowVideoCallback feeds the full-screen notification and
  // kShowRwardVideoCallback the rewarded one. The different values prove it, as "True" must reach
  // fullScreen and "False" must reach video.
  IOSCallBack::PostNative(IOSCallBack::kShowVideoCallback, "True");
  IOSCallBack::PostNative(IOSCallBack::kShowRwardVideoCallback, "False");
  EXPECT_EQ(video.count + fullScreen.count, 0);
  driver_.Step();
  EXPECT_EQ(fullScreen.count, 1);
  EXPECT_EQ(video.count, 1);
  EXPECT_TRUE(std::any_cast<bool>(fullScreen.payload));
  EXPECT_FALSE(std::any_cast<bool>(video.payload));
}

}  // namespace
