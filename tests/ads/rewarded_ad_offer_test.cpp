// A feature window's rewarded-video offer: reports of its space, the waiting flag, and a
// reward paid exactly once per tap and never without one, whatever the native layer sends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "ads_fixture.h"
#include "fake_window.h"

namespace {

using adstest::FakeWindow;
using adstest::RecordingAds;

// Plays rewarded-video offers, mostly through FakeWindow, which counts a true answer as granted
// and a false one as failed. With the recording backend a tap stays open until the test calls
// NativeVideoAnswer; the shipped service answers false inside the tap itself. The waiting flag
// links the two halves: an ask sets it, an answer clears it, and an answer that finds it clear
// pays nothing.
class RewardedAdOfferTest : public adstest::AdsTest {};

TEST_F(RewardedAdOfferTest, ShownAndTappedReportTheSpaceAndPreloadOnlyWhenShown) {
  UseRecordingAds();
  FakeWindow window(AdSlotId::Resurrection);
  window.Open();
  EXPECT_TRUE(window.Tap());
  // Open sends report 10 and the "load" request, Tap sends report 20 and the "video" request; 130
  // is the space in all four.
  EXPECT_EQ(Reports(), (std::vector<std::pair<int, int>>{{10, 130}, {20, 130}}));
  EXPECT_EQ(requests_, (std::vector<RecordingAds::Request>{{"load", 130}, {"video", 130}}));
}

TEST_F(RewardedAdOfferTest, UnreportedOffersAskForTheVideoWithoutReports) {
  UseRecordingAds();
  // Two ways to be unreported: StoreDiamond, whose space is -1, needs no extra argument, while
  // CardCoinDouble, 116, is told so in the constructor. For both, Shown asks for no preload
  // either.
  FakeWindow diamonds(AdSlotId::StoreDiamond);
  RewardedAdOffer levelFail(AdSlotId::CardCoinDouble, RewardedAdOffer::Reporting::Unreported);
  diamonds.Open();
  diamonds.Tap();
  NativeVideoAnswer("True");
  levelFail.Shown();
  levelFail.Ask([](bool) {});
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(requests_, (std::vector<RecordingAds::Request>{{"video", -1}, {"video", 116}}));
  EXPECT_EQ(diamonds.granted, 1);
}

TEST_F(RewardedAdOfferTest, TheShippedServiceFailsTheTapAtOnceAndClearsTheFlag) {
  FakeWindow window(AdSlotId::AutoMerge);
  // True means that the ask was accepted, not that a video was watched: the same tap has already
  // failed when it returns.
  EXPECT_TRUE(window.Tap());
  EXPECT_EQ(window.failed, 1);
  EXPECT_EQ(window.granted, 0);
  EXPECT_FALSE(window.offer.isWaiting());
  // A late positive answer of the native layer finds no flag set.
  NativeVideoAnswer("True");
  EXPECT_EQ(window.granted, 0);
  // The next tap asks again.
  EXPECT_TRUE(window.Tap());
  EXPECT_EQ(window.failed, 2);
}

// Native answers after taps: every case ends with the flag cleared and at most one reward
// per tap.
TEST_F(RewardedAdOfferTest, NativeAnswersPayOncePerTapAndNeverWithoutOne) {
  struct Case {
    const char* name;
    std::function<void(FakeWindow&)> play;
    int granted;
    int failed;
    int videosAsked;
  };
  const Case cases[] = {
      {"no tap, true", [](FakeWindow&) { NativeVideoAnswer("True"); }, 0, 0, 0},
      {"tap, true",
       [](FakeWindow& w) {
         w.Tap();
         NativeVideoAnswer("True");
       },
       1, 0, 1},
      {"tap, true, true again",
       [](FakeWindow& w) {
         w.Tap();
         NativeVideoAnswer("True");
         NativeVideoAnswer("True");
       },
       1, 0, 1},
      {"tap twice before the answer",
       [](FakeWindow& w) {
         EXPECT_TRUE(w.Tap());
         // The refused tap sends no video request and counts no failure, so the single answer
         // gives one reward for one request.
         EXPECT_FALSE(w.Tap());
         NativeVideoAnswer("true");
       },
       1, 0, 1},
      {"tap, false, then true",
       [](FakeWindow& w) {
         w.Tap();
         NativeVideoAnswer("False");
         // The "False" before it has used up the tap, so this late "True" cannot turn the failure
         // into a reward.
         NativeVideoAnswer("True");
       },
       0, 1, 1},
      {"tap, unreadable answer",
       [](FakeWindow& w) {
         w.Tap();
         NativeVideoAnswer("yes");
       },
       0, 1, 1},
      {"two taps, two answers",
       [](FakeWindow& w) {
         w.Tap();
         NativeVideoAnswer("TRUE");
         w.Tap();
         NativeVideoAnswer("tRuE");
       },
       2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is shared by all cases, so it is emptied here; the counters start at zero with each
    // new window.
    requests_.clear();
    UseRecordingAds();
    FakeWindow window(AdSlotId::SpeedUp);
    c.play(window);
    EXPECT_EQ(window.granted, c.granted);
    EXPECT_EQ(window.failed, c.failed);
    EXPECT_FALSE(window.offer.isWaiting());
    EXPECT_EQ(requests_.size(), static_cast<std::size_t>(c.videosAsked));
  }
}

TEST_F(RewardedAdOfferTest, AnAnswerPaysOnlyTheWindowThatAsked) {
  UseRecordingAds();
  FakeWindow asking(AdSlotId::LuckyGuy);
  FakeWindow idle(AdSlotId::DailyGift);
  asking.Tap();
  NativeVideoAnswer("True");
  EXPECT_EQ(asking.granted, 1);
  EXPECT_EQ(idle.granted + idle.failed, 0);
}

TEST_F(RewardedAdOfferTest, AnOfferGoneBeforeItsAnswerIsNotCalled) {
  UseRecordingAds();
  int calls = 0;
  {
    // The offer is destroyed while it still waits. `calls` lives outside the block, so a
    // continuation run afterwards would be counted.
    RewardedAdOffer offer(AdSlotId::OpenGiftCar);
    offer.Ask([&](bool) { ++calls; });
  }
  NativeVideoAnswer("True");
  EXPECT_EQ(calls, 0);
}

TEST_F(RewardedAdOfferTest, AnAnswerThatClosesTheWindowEndsCleanly) {
  // The shipped service answers inside the tap; the window may go away in its answer.
  auto window = std::make_unique<FakeWindow>(AdSlotId::MergeKeepCar);
  // The callback destroys the window and with it the offer whose Ask is still running, so Ask must
  // not touch its own members once it has called back.
  window->offer.Ask([&](bool) { window.reset(); });
  EXPECT_FALSE(window);
  // Only report 20 is there because the window was never opened.
  EXPECT_EQ(Reports(), (std::vector<std::pair<int, int>>{{20, 127}}));
}

}  // namespace
