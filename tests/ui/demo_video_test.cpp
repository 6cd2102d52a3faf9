// The HUD's demo video: it plays its clip over a black screen while the game stands still,
// says afterwards that the feature is not open yet and slides its button away; without a clip
// it says so at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/GameCommonVariable.h"
#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/movie.h"
#include "support/game_session.h"
#include "support/temp_folder.h"
#include "ui/UIGameManager.h"

namespace {

using testing_support::GameSession;

constexpr const char* kNotOpen = "级别不够暂未开放";

bool Reachable(GameHost& host, const std::string& name) {
  const platform::Json buttons = host.Dump()["buttons"];
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

int TimesTold(const platform::Json& dump) {
  return static_cast<int>(std::count(dump["messages"].begin(), dump["messages"].end(), kNotOpen));
}

void ShowVideoButton(GameHost& host) {
  UIGameManager::Instance->UpdateVideoButton(true);
  host.Advance(0.8);
  ASSERT_TRUE(Reachable(host, "VideoButton"));
}

void Press(GameHost& host, const std::string& name) {
  std::string error;
  ASSERT_TRUE(host.Press(name, error)) << name << ": " << error;
}

TEST(DemoVideo, PlaysItsClipToTheEndWhileTheGameStandsStill) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  ShowVideoButton(host);
  Press(host, "VideoButton");
  EXPECT_TRUE(platform::Movie::isPlaying());
  EXPECT_TRUE(GameCommonVariable::isPause);
  EXPECT_TRUE(Reachable(host, "VideoPanel"));
  host.Advance(9.0);
  EXPECT_TRUE(platform::Movie::isPlaying()) << "the shipped clip runs 10 s";
  EXPECT_EQ(TimesTold(host.Dump()), 0);
  host.Advance(1.5);
  EXPECT_FALSE(platform::Movie::isPlaying());
  EXPECT_FALSE(GameCommonVariable::isPause);
  // Dumps take the messages shown since the last one: a single dump sees the notice.
  const platform::Json ended = host.Dump();
  EXPECT_EQ(TimesTold(ended), 1) << "0.3 s after the end";
  EXPECT_EQ(std::count(ended["buttons"].begin(), ended["buttons"].end(), "VideoPanel"), 0);
  host.Advance(0.5);
  EXPECT_FALSE(Reachable(host, "VideoButton")) << "slid away";
}

TEST(DemoVideo, WithoutItsClipTheButtonSaysAtOnceThatItIsNotOpen) {
  testing_support::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::copy(ZORVIK_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(data / "movies");
  GameSession session({}, GameSession::Player::Returning,
                      [&](GameHostOptions& options) { options.designDataDir = data; });
  GameHost& host = session.host();
  ShowVideoButton(host);
  Press(host, "VideoButton");
  EXPECT_FALSE(platform::Movie::isPlaying());
  host.Advance(0.5);
  EXPECT_EQ(TimesTold(host.Dump()), 1);
  EXPECT_FALSE(GameCommonVariable::isPause);
}

}  // namespace
