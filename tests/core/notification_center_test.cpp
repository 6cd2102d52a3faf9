// Registration, replacement, removal and delivery of the notification center.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/ArgumentNullException.h"
#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/log.h"

namespace {

using Notification::NotificationCenter;
using Notification::NotificationMessage;

// Checks how a notification center registers, replaces, removes and calls delegates that are
// stored under a name and a target. The tests register lambdas that append a letter to calls_,
// post a name, and compare the resulting string, so both the set of handlers called and their
// order show up in one value. A log sink set up for each test gathers messages in logged_, which
// lets a test demand silence or an exact message. The sink and the default center are global, so
// TearDown has to undo both before the fixture goes away.
class NotificationCenterTest : public testing::Test {
 protected:
  void SetUp() override {
    wasDebug_ = platform::Log::IsDebugEnabled();
    platform::Log::SetDebugEnabled(true);
    platform::Log::SetSink(
        [this](platform::LogLevel, std::string_view text) { logged_.emplace_back(text); });
  }
  void TearDown() override {
    // The sink lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    platform::Log::SetSink({});
    platform::Log::SetDebugEnabled(wasDebug_);
    // The default center outlives each test. A delegate left in it would still refer to the calls_
    // of a destroyed fixture.
    NotificationCenter::Default().Clear();
  }

  NotificationCenter center_;
  std::vector<std::string> logged_;
  std::string calls_;
  // Only the addresses of these two are used, as identities for targets; their values play no
  // part.
  int targetA_ = 0, targetB_ = 0;

 private:
  bool wasDebug_ = false;
};

TEST_F(NotificationCenterTest, DeliversNameAndPayloadInRegistrationOrder) {
  std::vector<bool> watched;
  // B registers before A, so "ba" can come only from registration order and not from the order of
  // the target members.
  center_.Register(NotificationKey::ViewAd, &targetB_, [&](const NotificationMessage& m) {
    EXPECT_EQ(m.message, "ViewAd");
    // The cast throws if the payload is held as another type, so this checks the type as well as
    // the value.
    watched.push_back(std::any_cast<bool>(m.objectInfo));
    calls_ += 'b';
  });
  center_.Register(NotificationKey::ViewAd, &targetA_,
                   [&](const NotificationMessage&) { calls_ += 'a'; });
  center_.Post(NotificationKey::ViewAd, true);
  EXPECT_EQ(calls_, "ba");
  EXPECT_EQ(watched, std::vector<bool>{true});
  EXPECT_TRUE(logged_.empty());
}

TEST_F(NotificationCenterTest, SecondDelegateOfATargetReplacesTheFirst) {
  center_.Register(NotificationKey::ViewFullScreenAd, &targetA_,
                   [&](const NotificationMessage&) { calls_ += '1'; });
  center_.Register(NotificationKey::ViewFullScreenAd, &targetB_,
                   [&](const NotificationMessage&) { calls_ += 'b'; });
  // The list goes from A1, B to A2, B, giving "2b"; removing and appending would give "b2".
  center_.Register(NotificationKey::ViewFullScreenAd, &targetA_,
                   [&](const NotificationMessage&) { calls_ += '2'; });
  center_.Post(NotificationKey::ViewFullScreenAd, false);
  EXPECT_EQ(calls_, "2b");  // the replaced delegate keeps the target's place
}

TEST_F(NotificationCenterTest, RemovedTargetHearsNothingAndTheNameStaysKnown) {
  center_.Register(NotificationKey::LoadingGame, &targetA_,
                   [&](const NotificationMessage&) { calls_ += 'a'; });
  center_.Register(NotificationKey::LoadingGame, &targetB_,
                   [&](const NotificationMessage&) { calls_ += 'b'; });
  center_.RemoveRegister(NotificationKey::LoadingGame, &targetA_);
  center_.Post(NotificationKey::LoadingGame);
  center_.RemoveRegister(NotificationKey::LoadingGame, &targetB_);
  // B is already gone here. Removing it again stays silent because the name is still known, even
  // with no targets left.
  center_.RemoveRegister(NotificationKey::LoadingGame, &targetB_);
  center_.Post(NotificationKey::LoadingGame);
  EXPECT_EQ(calls_, "b");
  EXPECT_TRUE(logged_.empty());
}

TEST_F(NotificationCenterTest, UnknownNamesAreLogged) {
  center_.Register(NotificationKey::ViewAd, &targetA_,
                   [&](const NotificationMessage&) { calls_ += 'a'; });
  center_.Post(NotificationKey::WXInfoRelod, 5);
  center_.RemoveRegister(NotificationKey::ChangeLanguage, &targetA_);
  EXPECT_EQ(calls_, "");
  EXPECT_EQ(logged_,
            (std::vector<std::string>{"抛通知操作：没有这个通知", "移除操作：没有这个通知"}));
}

TEST_F(NotificationCenterTest, MissingNameOrTargetIsAnArgumentError) {
  const auto noop = [](const NotificationMessage&) {};
  struct Case {
    const char* what;
    // The call is wrapped so that it throws inside the try block of the loop and not while the
    // table is built.
    std::function<void()> call;
    const char* param;
  };
  const std::vector<Case> cases = {
      {"register without name", [&] { center_.Register("", &targetA_, noop); }, "name"},
      {"register without target", [&] { center_.Register("ViewAd", nullptr, noop); }, "target"},
      {"remove without name", [&] { center_.RemoveRegister("", &targetA_); }, "name"},
      {"remove without target", [&] { center_.RemoveRegister("ViewAd", nullptr); }, "target"},
      {"post without name", [&] { center_.Post(""); }, "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached only when the call returns normally; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), c.param);
    }
  }
  center_.Post("ViewAd");  // nothing was registered by the failed calls
  EXPECT_EQ(logged_, std::vector<std::string>{"抛通知操作：没有这个通知"});
}

TEST_F(NotificationCenterTest, DelegateWithoutCallableIsSkipped) {
  center_.Register(NotificationKey::UserDataReload, &targetA_, nullptr);
  center_.Register(NotificationKey::UserDataReload, &targetB_,
                   [&](const NotificationMessage&) { calls_ += 'b'; });
  // The post has to pass over A's null delegate and still reach B.
  center_.Post(NotificationKey::UserDataReload);
  EXPECT_EQ(calls_, "b");
}

TEST_F(NotificationCenterTest, HandlerMayRemoveItselfWhileDelivered) {
  center_.Register(NotificationKey::ViewAd, &targetA_, [&](const NotificationMessage&) {
    calls_ += 'a';
    // The entry is removed while its own delegate is running. The first post must still go on to
    // B, giving "ab", and the second reaches B alone, giving "abb".
    center_.RemoveRegister(NotificationKey::ViewAd, &targetA_);
  });
  center_.Register(NotificationKey::ViewAd, &targetB_,
                   [&](const NotificationMessage&) { calls_ += 'b'; });
  center_.Post(NotificationKey::ViewAd, true);
  center_.Post(NotificationKey::ViewAd, true);
  EXPECT_EQ(calls_, "abb");
}

TEST_F(NotificationCenterTest, DefaultIsOneInstance) {
  EXPECT_EQ(&NotificationCenter::Default(), &NotificationCenter::Default());
  NotificationCenter::Default().Register(NotificationKey::ViewAd, &targetA_,
                                         [&](const NotificationMessage&) { calls_ += 'a'; });
  NotificationCenter::Default().Post(NotificationKey::ViewAd, true);
  EXPECT_EQ(calls_, "a");
}

}  // namespace
