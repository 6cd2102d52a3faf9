// Ads in a running game: a native answer nobody waits for, the shipped service's refusal,
// and the grant backend's stand-in video, which covers the screen, runs about three
// seconds of frames and pays its one tap once.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "ads/AdSlotId.h"
#include "ads/AdVideoOverlay.h"
#include "ads/AdsManager.h"
#include "ads/FullScreenAdRequest.h"
#include "ads/IOSCallBack.h"
#include "core/PlayerData.h"
#include "fake_window.h"
#include "game/SimScript.h"
#include "platform/audio.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "recording_ads.h"
#include "support/game_session.h"

namespace {

using adstest::FakeWindow;
using testing_support::GameSession;

GameSession GrantSession() {
  return GameSession({}, GameSession::Player::Returning,
                     [](GameHostOptions& options) { options.ads = "grant"; });
}

platform::Node* Overlay() {
  return platform::SceneManager::persistentCanvas().Find("AdVideoOverlay");
}

// Steps frames until `done` holds, at most `seconds` of game time; the seconds it took.
std::optional<double> StepUntil(GameHost& host, double seconds, const std::function<bool()>& done) {
  // The condition is tested before each step, so one that already holds gives 0.0. That still
  // counts as success, because callers test whether the optional has a value and not the number in
  // it.
  for (double spent = 0.0; spent <= seconds; spent += GameHost::kFrameSeconds) {
    if (done()) return spent;
    host.Step();
  }
  return std::nullopt;
}

TEST(AdsPlayTest, ANativeTrueWithNoWindowWaitingChangesNothingButTheAudioPause) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  // Taking a dump also empties the list of shown messages, so the later dump holds only texts that
  // the native answer caused.
  const platform::Json before = host.Dump();
  // Paused by hand, since no video runs here that would do it; otherwise the callback's resuming
  // of the audio could not be seen.
  platform::Audio::SetPaused(true);
  host.Native("ShowRwardVideoCallback", "True");
  const platform::Json after = host.Dump();
  EXPECT_FALSE(platform::Audio::paused());
  for (const char* part : {"player", "board", "dialog", "buttons"}) {
    EXPECT_EQ(after[part], before[part]) << part;
  }
  EXPECT_TRUE(after["messages"].empty());
}

TEST(AdsPlayTest, TheSimulatorsNativeCommandReachesTheNativeCallbackObject) {
  GameSession session({}, GameSession::Player::Returning);
  platform::Audio::SetPaused(true);
  // The extra spaces and the lower-case answer are part of the test. A false answer must end the
  // audio pause just as a true one does.
  std::istringstream script("native ShowVideoCallback   false\n");
  std::ostringstream out;
  ASSERT_TRUE(SimScript::Run(session.host(), script, out).ok);
  EXPECT_FALSE(platform::Audio::paused());
}

TEST(AdsPlayTest, TheBoardAndTheHudPreloadTheirFullScreenSpacesAsTheyStart) {
  testing_support::TempFolder folder;
  std::vector<adstest::RecordingAds::Request> requests;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  // The host is built directly so that the recording backend can go in after construction but
  // before the first frames, in which the preloads are requested.
  GameHost host(options);
  AdsManager::Install(std::make_unique<adstest::RecordingAds>(requests));
  host.Advance(GameSession::kStartSeconds);
  // Sorting by space keeps the test independent of which of the two starts first. Comparing the
  // whole list also rules out a third request.
  std::sort(requests.begin(), requests.end(),
            [](const auto& a, const auto& b) { return a.space < b.space; });
  EXPECT_EQ(requests,
            (std::vector<adstest::RecordingAds::Request>{{"load", AdSlotId::PauseFullScreen},
                                                         {"load", AdSlotId::RedPackFullScreen}}));
}

TEST(AdsPlayTest, TheShippedServiceSaysNoAdsAndTakesTheFailurePathAtOnce) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  host.Dump();  // takes the texts shown so far (the wave banner)
  FakeWindow window(AdSlotId::Resurrection);
  window.Open();
  // No frame is stepped between the tap and the checks, so the refusal has to arrive within the
  // call itself.
  window.Tap();
  EXPECT_EQ(window.failed, 1);
  EXPECT_FALSE(window.offer.isWaiting());
  EXPECT_EQ(host.Dump()["messages"], platform::Json::array({"暂无广告"}));
  EXPECT_EQ(Overlay(), nullptr);
}

TEST(AdsPlayTest, WithGrantAVideoRequestIsAnsweredTrueOnceAfterItsStandIn) {
  GameSession session = GrantSession();
  GameHost& host = session.host();
  // Kept to show later that the same buttons return once the video has gone; the first of them
  // serves to try a press under the overlay.
  const platform::Json buttons = host.Dump()["buttons"];
  ASSERT_FALSE(buttons.empty());
  const std::string button = buttons[0];

  FakeWindow window(AdSlotId::AutoMerge);
  window.Open();
  ASSERT_TRUE(window.Tap());
  host.Step();
  // The stand-in covers the whole interface: nothing can be pressed while it runs.
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->Find("AdVideoTitle")->Get<platform::Text>()->text, "广告播放中");
  EXPECT_EQ(Overlay()->Find("AdVideoCountdown")->Get<platform::Text>()->text, "3");
  EXPECT_TRUE(host.Dump()["buttons"].empty());
  std::string error;
  EXPECT_FALSE(host.Press(button, error));
  EXPECT_TRUE(platform::Audio::paused());
  EXPECT_FALSE(window.Tap());  // still waiting

  // Ten seconds only keeps a missing answer from hanging the test. The bounds below hold the real
  // length to three seconds, give or take half a second for frame steps.
  const auto took = StepUntil(host, 10.0, [&] { return window.granted > 0; });
  ASSERT_TRUE(took.has_value());
  EXPECT_GE(*took, 2.5);
  EXPECT_LE(*took, 3.5);
  EXPECT_EQ(window.granted, 1);
  EXPECT_EQ(window.failed, 0);
  EXPECT_FALSE(window.offer.isWaiting());
  EXPECT_FALSE(platform::Audio::paused());
  // The overlay may outlast the answer by a frame, so one more runs before the screen is compared
  // with its earlier state.
  host.Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(host.Dump()["buttons"], buttons);

  // The native layer repeating its answer pays nothing more.
  host.Native("ShowRwardVideoCallback", "True");
  host.Advance(4.0);
  EXPECT_EQ(window.granted, 1);
}

TEST(AdsPlayTest, ARestartDuringTheStandInLeavesNoVideoBehind) {
  GameSession session = GrantSession();
  {
    FakeWindow window(AdSlotId::SpeedUp);
    window.Tap();
    session.host().Step();
    ASSERT_NE(Overlay(), nullptr);
    // The restart falls in the middle of the video, so the tap made before it must stay unpaid.
    // The host is fetched from the session again afterwards instead of being kept in a reference.
    session.Restart();
    EXPECT_EQ(window.granted, 0);
  }
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(platform::Audio::paused());
  // A second window on the same space shows that the interrupted request does not block the next
  // one.
  FakeWindow window(AdSlotId::SpeedUp);
  window.Tap();
  session.host().Step();
  EXPECT_NE(Overlay(), nullptr);
  EXPECT_TRUE(StepUntil(session.host(), 10.0, [&] { return window.granted == 1; }));
}

TEST(AdsPlayTest, WithGrantAFullScreenAdIsShownAndTheFlowGoesOnOnce) {
  GameSession session = GrantSession();
  GameHost& host = session.host();
  PlayerData::LevelRound = 11;
  FullScreenAdRequest request(AdSlotId::FullScreen);
  int shown = 0;
  int notShown = 0;
  // The two outcomes are counted apart, so a wrong answer and a repeated one both show up in the
  // final checks.
  request.Ask([&](bool wasShown) { wasShown ? ++shown : ++notShown; });
  host.Step();
  EXPECT_NE(Overlay(), nullptr);
  // Waiting for either outcome lets a wrong answer fail at once on the counts below and not by
  // running out of time.
  ASSERT_TRUE(StepUntil(host, 10.0, [&] { return shown + notShown > 0; }));
  host.Advance(4.0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(notShown, 0);
}

}  // namespace
