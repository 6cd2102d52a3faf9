// A returning player's game with the shop, on a fresh save folder and a manual clock: the
// save is written before the start, the ad backend chosen, and presses wait for a dialog's
// pop-in to end as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameHost.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace shop_testing {

class ShopGame {
 public:
  static constexpr double kStartSeconds = 6.0;
  // A dialog's panel pops in within this time.
  static constexpr double kPopInSeconds = 0.6;

  explicit ShopGame(const std::function<void(platform::SettingsStore&)>& prefs,
                    const std::string& ads = "none", std::uint64_t seed = 1,
                    const std::filesystem::path& designData = {}) {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    options.ads = ads;
    options.seed = seed;
    options.designDataDir = designData;
    host_ = std::make_unique<GameHost>(options);
    platform::SettingsStore& store = platform::SettingsStore::Current();
    store.SetInt("TutorialId-1", 1);
    store.SetString("LoginTime", "01/01/2100 00:00:00");
    prefs(store);
    host_->Restart();
    host_->Advance(kStartSeconds);
  }

  GameHost& host() { return *host_; }

  void Restart() {
    host_->Restart();
    host_->Advance(kStartSeconds);
  }

  // Presses a widget and lets a dialog it opens pop in.
  void Press(const std::string& name) {
    std::string error;
    ASSERT_TRUE(host_->Press(name, error)) << error;
    host_->Advance(kPopInSeconds);
  }

  // Steps until `done` holds, at most `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += GameHost::kFrameSeconds) {
      if (done()) return true;
      host_->Step();
    }
    return done();
  }

  bool Reaches(const std::string& name) {
    const platform::Json buttons = host_->Dump()["buttons"];
    for (const auto& button : buttons) {
      if (button.get<std::string>() == name) return true;
    }
    return false;
  }

  // The levels of the boxes on the board.
  std::vector<int> BoxLevels() {
    std::vector<int> levels;
    const platform::Json dump = host_->Dump();
    for (const auto& cell : dump["board"]) {
      if (!cell["node"].is_null() && cell["node"]["kind"] == "box") {
        levels.push_back(cell["node"]["level"].get<int>());
      }
    }
    return levels;
  }

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace shop_testing
