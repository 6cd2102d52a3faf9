// The five message channels on their own view: how long each stays, a second text on an open
// channel, the coloured bar, the notice sound and the force message's two ways out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/MessageBuilder.h"
#include "game/SoundBuilder.h"
#include "platform/audio.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "support/played_sounds.h"
#include "ui/MessageManager.h"

namespace {

// Drives the message channels without a game host: a bare node tree carries the sounds, the
// manager and its view, and each test shows texts, steps frames by hand and then compares the
// manager's showing flags with the view's nodes. Time moves only when a test steps a frame, so a
// channel's closing can be pinned between two nearby moments. The frame loop, audio, settings
// store and list of shown texts are shared by the whole process, which is why SetUp and TearDown
// reset them around each test.
class MessageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FrameLoop::Reset();
    platform::Audio::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
    root_ = std::make_unique<platform::Node>("Canvas");
    SoundBuilder::Build(*root_);
    messages_ = &root_->AddChild("MessageManager").Add<MessageManager>();
    view_ = &MessageBuilder::Build(*root_);
    // The manager is created before the view exists, so the link is made by hand. Without it the
    // Show calls return with nothing shown, as the last test checks.
    messages_->_UiMessageManager = view_;
  }

  void TearDown() override {
    // Destroy takes over the tree, so messages_ and view_ must not be used after this line.
    platform::Node::Destroy(std::move(root_));
    platform::FrameLoop::Reset();
    // The result is dropped on purpose: the call empties the static list, which would otherwise
    // carry these texts into the next test that compares it.
    MessageManager::TakeShownTexts();
  }

  // Steps frames until `seconds` of game time have passed since the start of the test.
  static void StepTo(double seconds) {
    while (platform::Time::time() < seconds) platform::FrameLoop::Step(1.0f / 60.0f);
  }

  std::unique_ptr<platform::Node> root_;
  MessageManager* messages_ = nullptr;
  UIMessageManager* view_ = nullptr;
};

TEST_F(MessageManagerTest, ASecondMessageKeepsTheBarAndStaysItsWholeSecond) {
  // StepTo compares against the absolute game time, so every offset is added to a start read here.
  const double start = platform::Time::time();
  messages_->ShowMessage("第一条");
  StepTo(start + 0.5);
  messages_->ShowMessage("第二条");
  // The second text came at 0.5 and stays one second, until 1.5. The checks at 1.45 and 1.55
  // bracket that moment; had the first text's timer still counted, the bar would have closed at
  // 1.0.
  StepTo(start + 1.45);
  ASSERT_TRUE(messages_->isMessageShowing());
  EXPECT_TRUE(view_->_TransformMessageHud->activeSelf());
  EXPECT_EQ(view_->_MessageText->text, "第二条");
  StepTo(start + 1.55);
  EXPECT_FALSE(messages_->isMessageShowing());
  EXPECT_FALSE(view_->_TransformMessageHud->activeSelf());
}

TEST_F(MessageManagerTest, EachTimedChannelStaysItsTimeRoundedUpToWholeSeconds) {
  struct Case {
    const char* name;
    std::function<void(MessageManager&)> show;
    std::function<bool(const MessageManager&)> showing;
    // The expected stay after rounding up: 2.2 and 2.5 both become 3. Rows that pass no time
    // expect the channel's own default.
    double seconds;
  };
  const auto message = [](const MessageManager& m) { return m.isMessageShowing(); };
  const Case cases[] = {
      {"message", [](MessageManager& m) { m.ShowMessage("a"); }, message, 1.0},
      {"message for 2.2 s", [](MessageManager& m) { m.ShowMessage("a", 2.2f); }, message, 3.0},
      {"coloured message",
       [](MessageManager& m) { m.ShowMessage("a", platform::Color::Hex(0xff0000)); }, message, 2.0},
      {"wave of 2.5 s", [](MessageManager& m) { m.ShowWave("第 1 波", 2.5f); },
       [](const MessageManager& m) { return m.isWaveShowing(); }, 3.0},
      {"alarm", [](MessageManager& m) { m.ShowAlarm(""); },
       [](const MessageManager& m) { return m.isAlarmShowing(); }, 4.0},
      {"notice", [](MessageManager& m) { m.ShowNotice("任务完成", "coin"); },
       [](const MessageManager& m) { return m.isNoticeShowing(); }, 2.0},
  };
  for (const Case& c : cases) {
    // The rows share one manager, so the start is read again for each; the closing check of one
    // row also ensures that the next does not find its channel open.
    const double start = platform::Time::time();
    c.show(*messages_);
    // The margin of 0.05 s is three frames of 1/60 s, enough to absorb the frame by which StepTo
    // may overshoot.
    StepTo(start + c.seconds - 0.05);
    EXPECT_TRUE(c.showing(*messages_)) << c.name;
    StepTo(start + c.seconds + 0.05);
    EXPECT_FALSE(c.showing(*messages_)) << c.name;
  }
}

TEST_F(MessageManagerTest, ATimeOfZeroClosesTheChannelAtItsFirstCheck) {
  messages_->ShowWave("第 1 波", 0.0f);
  messages_->ShowMessage("已满", 0.0f);
  // A single frame is enough here, because a time of 0 has run out when the channel first checks
  // it.
  platform::FrameLoop::Step(1.0f / 60.0f);
  EXPECT_FALSE(messages_->isWaveShowing());
  EXPECT_FALSE(view_->_TransformWave->activeSelf());
  EXPECT_FALSE(messages_->isMessageShowing());
  EXPECT_FALSE(view_->_TransformMessageHud->activeSelf());

  // On an open channel a time of 0 closes it as well.
  messages_->ShowWave("第 2 波", 1.0f);
  ASSERT_TRUE(view_->_TransformWave->activeSelf());
  messages_->ShowWave("第 3 波", 0.0f);
  // The second that wave 2 asked for has barely begun, so only the 0 of wave 3 can close the
  // channel this early.
  platform::FrameLoop::Step(1.0f / 60.0f);
  EXPECT_FALSE(messages_->isWaveShowing());
  EXPECT_FALSE(view_->_TransformWave->activeSelf());
  // And the channel opens again afterwards.
  messages_->ShowWave("第 4 波", 1.0f);
  EXPECT_TRUE(messages_->isWaveShowing());
  EXPECT_TRUE(view_->_TransformWave->activeSelf());
}

TEST_F(MessageManagerTest, TheColouredBarTurnsWhiteWhenItClosesAndTheAlarmKeepsItsText) {
  messages_->ShowMessage("红色", platform::Color::Hex(0xff0000));
  EXPECT_EQ(view_->_MessageBackground->color, platform::Color::Hex(0xff0000));
  // A coloured message stays 2 s, so 2.1 s lies just past its closing.
  StepTo(platform::Time::time() + 2.1);
  EXPECT_EQ(view_->_MessageBackground->color, platform::Color::White());

  messages_->ShowAlarm("");
  EXPECT_EQ(view_->_AlarmText->text, UIMessageManager::kAlarmText);
  // The list keeps the order of showing and records the alarm's fixed text, not the empty string
  // that was passed in.
  EXPECT_EQ(MessageManager::TakeShownTexts(),
            (std::vector<std::string>{"红色", UIMessageManager::kAlarmText}));
}

TEST_F(MessageManagerTest, TheNoticeSoundsWhenItOpensNotWhenItsTextChanges) {
  messages_->ShowNotice("任务一完成", "coin");
  messages_->ShowNotice("任务二完成", "diamond");
  // No frame passes between the two calls, so the second finds the channel open: it swaps text and
  // icon without a second sound.
  EXPECT_EQ(played_sounds::Count(AudioEnums::SoundId::NoticeMissionCompleted), 1);
  EXPECT_EQ(view_->_NoticeText->text, "任务二完成");
  EXPECT_EQ(view_->_NoticeIcon->sprite, "diamond");
}

TEST_F(MessageManagerTest, AForceMessageWithoutCloseButtonIsLeftOnlyThroughAccept) {
  int completed = 0;
  int closed = 0;
  messages_->ShowForceMessage(
      "发现新版本", false, [&] { ++completed; }, [&] { ++closed; });
  // The longest timed channel above stays 4 s, so 30 s would expose a timer on this one.
  StepTo(platform::Time::time() + 30.0);
  ASSERT_TRUE(messages_->isForceShowing()) << "no timer closes it";
  EXPECT_FALSE(view_->transform_close_update->activeInHierarchy());
  view_->AcceptMessage();
  EXPECT_FALSE(messages_->isForceShowing());
  // Both handlers are called directly after the accept. The totals of one completion and no close
  // show that they cannot run a callback twice or run the one not chosen.
  messages_->DoCompletedForceMessage();
  messages_->DoCloseForceMessage();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 0);

  messages_->ShowForceMessage(
      "网络错误", true, [&] { ++completed; }, [&] { ++closed; });
  EXPECT_TRUE(view_->transform_close_update->activeInHierarchy());
  view_->CloseForceMessage();
  EXPECT_FALSE(messages_->isForceShowing());
  // The counters carry on from the first half, so 1 here means that closing added no completion.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(MessageManagerTest, WithoutItsViewEveryChannelReturnsQuietly) {
  messages_->_UiMessageManager = nullptr;
  messages_->ShowMessage("a");
  messages_->ShowWave("a", 1.0f);
  messages_->ShowAlarm("a");
  messages_->ShowNotice("a", "coin");
  messages_->ShowForceMessage("a", true, nullptr, nullptr);
  messages_->DisableForceHud();
  EXPECT_FALSE(messages_->isMessageShowing());
  EXPECT_FALSE(messages_->isForceShowing());
  // A text that had no view to appear on is not recorded as shown either.
  EXPECT_TRUE(MessageManager::TakeShownTexts().empty());
}

}  // namespace
