// Routine scheduler: waits on both clocks, frames, end of frame, conditions, sub-routines,
// cancellation by handle and by owner, and the shared runner.
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/time.h"

namespace {

using platform::FrameLoop;
using platform::Routine;
using platform::Routines;

// Runs coroutines on the frame loop and checks when each kind of wait lets them go on.
// Routines::Start runs a routine up to its first wait, and FrameLoop::Step then moves the clocks
// and resumes what is due. Routines are grouped by an owner pointer and can be stopped singly by
// handle or together by owner. The scheduler is shared static state, so the fixture resets it
// before and after each test.
class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(dt);
  }
};

Routine Record(std::vector<std::string>& log) {
  log.push_back("start");
  co_await platform::NextFrame{};
  log.push_back("frame");
  // The wait starts counting in the frame that reaches it, so with steps of 0.1 s it ends on the
  // third later frame, at 0.3 s.
  co_await platform::WaitForSeconds{0.25f};
  log.push_back("seconds");
  co_await platform::EndOfFrame{};
  log.push_back("end-of-frame");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesByFrames) {
  std::vector<std::string> log;
  const auto handle = Routines::Start(this, Record(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(log.back(), "frame");
  Frames(2);  // 0.2 s of the 0.25 s wait
  EXPECT_EQ(log.back(), "frame");
  Frames(1);  // wait over; the end-of-frame wait ends in the same frame
  EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "seconds", "end-of-frame"}));
  EXPECT_FALSE(Routines::IsRunning(handle));
}

// The flag is a reference into the test body, so the routine must not be resumed after that test
// has returned.
Routine WaitScaled(bool& done, float seconds) {
  co_await platform::WaitForSeconds{seconds};
  done = true;
}

Routine WaitReal(bool& done, float seconds) {
  co_await platform::WaitForSecondsRealtime{seconds};
  done = true;
}

TEST_F(RoutineTest, ScaledWaitsStopWithTheClockAndRealWaitsDoNot) {
  bool scaled = false;
  bool real = false;
  Routines::Start(this, WaitScaled(scaled, 0.5f));
  Routines::Start(this, WaitReal(real, 0.5f));
  platform::Time::SetTimeScale(0.0f);
  // Ten steps make 1 s of real time, past the 0.5 s wait, while a time scale of 0 adds nothing to
  // the scaled clock.
  Frames(10);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  platform::Time::SetTimeScale(1.0f);
  // Six steps give 0.6 s, so the result does not hang on how five additions of 0.1 round.
  Frames(6);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ZeroSecondWaitStillResumesOnALaterFrame) {
  bool done = false;
  Routines::Start(this, WaitScaled(done, 0.0f));
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

Routine Until(int& counter, int& resumedAt) {
  co_await platform::WaitUntil{[&counter] { return counter >= 3; }};
  resumedAt = counter;
}

TEST_F(RoutineTest, ConditionIsCheckedOncePerFrame) {
  int counter = 0;
  int resumedAt = -1;
  Routines::Start(this, Until(counter, resumedAt));
  // The counter goes up before each step: the checks see 1, 2 and 3, the routine resumes on the
  // third, and the loop stops because resumedAt is no longer negative.
  for (int i = 0; i < 5 && resumedAt < 0; ++i) {
    ++counter;
    Frames(1);
  }
  EXPECT_EQ(resumedAt, 3);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child-start");
  co_await platform::WaitForSeconds{0.15f};
  log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent-start");
  // Awaiting a routine starts it at once, which is why child-start is logged before the first
  // frame. The parent goes on in the same frame in which the child ends.
  co_await Child(log);
  log.push_back("parent-end");
}

TEST_F(RoutineTest, SubRoutineRunsInsideItsParent) {
  std::vector<std::string> log;
  Routines::Start(this, Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  Frames(2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

// Lives in a routine's frame, so its destructor shows the moment at which that frame is destroyed.
struct Tracker {
  bool* destroyed;
  ~Tracker() { *destroyed = true; }
};

Routine ChildWithTracker(bool& destroyed, bool& reached) {
  Tracker tracker{&destroyed};
  co_await platform::WaitForSeconds{10.0f};
  reached = true;
}

Routine ParentOfTracker(bool& destroyed, bool& reached) {
  co_await ChildWithTracker(destroyed, reached);
}

TEST_F(RoutineTest, StoppingByHandleEndsSubRoutinesToo) {
  bool destroyed = false;
  bool reached = false;
  const auto handle = Routines::Start(this, ParentOfTracker(destroyed, reached));
  Frames(1);
  Routines::Stop(handle);
  // This is checked before another step, so Stop itself must destroy the waiting child and not
  // leave that to the next frame.
  EXPECT_TRUE(destroyed);
  // 200 steps make 20 s, twice the child's wait, so a surviving child would have set the flag.
  Frames(200);
  EXPECT_FALSE(reached);
  Routines::Stop(handle);  // a stale handle is harmless
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await platform::NextFrame{};
  }
}

TEST_F(RoutineTest, StopAllEndsOnlyThatOwnersRoutines) {
  int mine = 0;
  int theirs = 0;
  int other = 0;
  Routines::Start(&mine, Forever(mine));
  // The address of other serves just as a second owner key; the counter that moves is theirs.
  Routines::Start(&other, Forever(theirs));
  Frames(2);
  Routines::StopAll(&mine);
  Frames(3);
  // One tick comes from Start and one from each frame: 1 + 2 = 3 for the stopped routine and 1 + 2
  // + 3 = 6 for the other.
  EXPECT_EQ(mine, 3);
  EXPECT_EQ(theirs, 6);
}

// Takes the handle by reference because it is assigned after Start returns. The first wait is
// needed so that the assignment has happened before Stop reads it.
Routine StopsItself(platform::RoutineHandle& self, int& after) {
  co_await platform::NextFrame{};
  Routines::Stop(self);
  ++after;  // the current step finishes; the routine never resumes again
  co_await platform::NextFrame{};
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  platform::RoutineHandle self;
  int after = 0;
  self = Routines::Start(this, StopsItself(self, after));
  Frames(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Routines::Count(), 0u);
}

Routine Throws() {
  co_await platform::NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnEscapingExceptionEndsOnlyThatRoutine) {
  int ticks = 0;
  Routines::Start(this, Throws());
  Routines::Start(this, Forever(ticks));
  Frames(3);
  EXPECT_EQ(Routines::Count(), 1u);
  // The throw comes in the first frame, yet the other routine ticks once at the start and in all
  // three frames.
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, SharedRunnerRefusesAMissingRoutine) {
  try {
    platform::RoutineRunner::Shared().Run(Routine{});
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "routine is null");
  }
  int ticks = 0;
  const auto handle = platform::RoutineRunner::Shared().Run(Forever(ticks));
  Frames(2);
  EXPECT_TRUE(Routines::IsRunning(handle));
  EXPECT_EQ(ticks, 3);
}

}  // namespace
