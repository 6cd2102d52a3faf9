// A flow that may show a full-screen ad: the battle-level rule, its reports without a
// preload, and one continuation per request on the answer that follows.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdSlotId.h"
#include "ads/FullScreenAdRequest.h"
#include "ads_fixture.h"

namespace {

using adstest::RecordingAds;

// Takes a full-screen ad request from the level rule to the answer that lets the flow go on. Ask
// hands the request a callback that appends its result to `continued`, so the vector shows both
// the value and the number of continuations. The tests set PlayerData::LevelRound before they ask.
// With the recording backend the wait lasts until the test sends a native answer; without it, the
// answer comes from stepping the frame driver.
class FullScreenAdRequestTest : public adstest::AdsTest {
 protected:
  std::vector<bool> continued;
  void Ask(FullScreenAdRequest& request) {
    request.Ask([this](bool shown) { continued.push_back(shown); });
  }
};

TEST_F(FullScreenAdRequestTest, UpToLevelTenTheFlowGoesOnAtOnceWithoutAnAd) {
  UseRecordingAds();
  PlayerData::LevelRound = 10;
  FullScreenAdRequest request(AdSlotId::FullScreen);
  Ask(request);
  EXPECT_EQ(continued, std::vector<bool>{false});
  EXPECT_FALSE(request.isWaiting());
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(FullScreenAdRequestTest, FromLevelElevenTheAdIsAskedForReportedAndAwaited) {
  for (const int space : {AdSlotId::FullScreen, AdSlotId::RedPackFullScreen}) {
    SCOPED_TRACE(space);
    requests_.clear();
    continued.clear();
    // The loop does not clear the reports, so only entries past this count belong to the current
    // space.
    const std::size_t reportsBefore = Reports().size();
    UseRecordingAds();
    PlayerData::LevelRound = 11;
    FullScreenAdRequest request(space);
    Ask(request);
    EXPECT_TRUE(request.isWaiting());
    EXPECT_TRUE(continued.empty());
    // Full-screen spaces are never preloaded by their reports.
    EXPECT_EQ(requests_, (std::vector<RecordingAds::Request>{{"full", space}}));
    const auto reports = Reports();
    const std::vector<std::pair<int, int>> sent(reports.begin() + reportsBefore, reports.end());
    // One Ask sends both reports, 10 and then 20; a rewarded offer spreads them over Shown and
    // Ask.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{10, space}, {20, space}}));
    // A second ask while waiting is ignored; one answer continues the flow once.
    EXPECT_FALSE(request.Ask([](bool) { ADD_FAILURE() << "ignored ask continued"; }));
    NativeFullScreenAnswer("True");
    // The first answer ended the wait, so this one has no continuation left to run.
    NativeFullScreenAnswer("True");
    EXPECT_EQ(continued, std::vector<bool>{true});
    EXPECT_FALSE(request.isWaiting());
  }
}

TEST_F(FullScreenAdRequestTest, TheShippedServiceAnswersNotShownOnTheNextFrame) {
  PlayerData::LevelRound = 25;
  FullScreenAdRequest request(AdSlotId::FullScreen);
  Ask(request);
  EXPECT_TRUE(continued.empty());
  driver_.Step();
  EXPECT_EQ(continued, std::vector<bool>{false});
  // A second frame shows that the answer is not delivered again.
  driver_.Step();
  EXPECT_EQ(continued.size(), 1u);
}

TEST_F(FullScreenAdRequestTest, AVideoAnswerDoesNotMoveAFullScreenFlow) {
  UseRecordingAds();
  PlayerData::LevelRound = 12;
  FullScreenAdRequest request(AdSlotId::FullScreen);
  Ask(request);
  NativeVideoAnswer("True");
  EXPECT_TRUE(continued.empty());
  EXPECT_TRUE(request.isWaiting());
}

}  // namespace
