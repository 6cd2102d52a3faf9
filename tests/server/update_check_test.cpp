// The update check at start: the remote settings from a file given in the settings, the
// forced message for a newer build with or without its close button, and the skip that
// keeps the same announcement from showing again.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Contains.h"
#include "platform/json.h"
#include "platform/remote_settings.h"
#include "support/game_session.h"
#include "support/temp_folder.h"
#include "ui/Version.h"

namespace {

using testing_support::GameSession;

class UpdateCheckTest : public testing::Test {
 protected:
  // A game whose remote settings announce `version`.
  void Start(long long version, bool skip) {
    {
      std::ofstream(folder.Path() / "remote.json") << platform::Json{
          {"update_version", version},
          {"update_skip", skip},
          {"notification_time", 7200}}.dump();
      std::ofstream(folder.Path() / "settings.json")
          << platform::Json{{"remote", {{"source", (folder.Path() / "remote.json").string()}}}}
                 .dump();
    }
    session = std::make_unique<GameSession>(
        [](platform::SettingsStore&) {}, GameSession::Player::Returning,
        [this](GameHostOptions& o) {
          o.settingsFile = (folder.Path() / "settings.json").string();
        });
    session->host().Advance(1.0);
  }
  platform::Json Dump() { return session->host().Dump(); }
  bool ForceShown() { return Dump()["message_channels"].contains("force"); }
  bool Closable() {
    const auto buttons = Dump()["buttons"];
    return std::find(buttons.begin(), buttons.end(), "MessageManager.transform_close_update") !=
           buttons.end();
  }

  testing_support::TempFolder folder;
  std::unique_ptr<GameSession> session;
};

TEST_F(UpdateCheckTest, ANewerBuildIsAnnouncedUntilSkipped) {
  const long long next = std::stoll(Version::bundleVersion) + 1;
  Start(next, true);
  EXPECT_EQ(Contains::time_to_push, 7200);
  ASSERT_TRUE(ForceShown());
  EXPECT_EQ(Dump()["message_channels"]["force"], "发现新版本,请前往应用商店更新");
  ASSERT_TRUE(Closable());
  std::string error;
  ASSERT_TRUE(session->host().Press("MessageManager.transform_close_update", error)) << error;
  EXPECT_FALSE(ForceShown());
  EXPECT_EQ(Contains::LastVersionUpdate(), std::to_string(next));
  session->Restart();
  session->host().Advance(1.0);
  EXPECT_FALSE(ForceShown());
}

TEST_F(UpdateCheckTest, NoAnnouncementOrNoSkipping) {
  Start(0, true);
  EXPECT_FALSE(ForceShown());
  session.reset();
  Start(std::stoll(Version::bundleVersion) + 1, false);
  ASSERT_TRUE(ForceShown());
  EXPECT_FALSE(Closable());
}

}  // namespace
