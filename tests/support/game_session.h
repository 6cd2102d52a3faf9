// A whole game on a fresh save folder with a manual clock, stepped into the game scene.
// Settings written by `prefs` are in the save before the game starts; `configure` changes
// the host's options (the ad backend, the network, a settings file).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "game/GameHost.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"

namespace testing_support {

class GameSession {
 public:
  // Seconds the start scene waits before it opens the game scene.
  static constexpr double kStartSeconds = 6.0;

  // A new player starts the first tutorial, which hands out the starter coins and diamonds;
  // a returning player has finished it, so the currencies stay as the save has them;
  // a returning player has also logged in today, so no login reward waits at start.
  enum class Player { New, Returning };
  // A last login later than any day a test plays on.
  static constexpr const char* kLoggedInToday = "01/01/2100 00:00:00";

  explicit GameSession(const std::function<void(platform::SettingsStore&)>& prefs = {},
                       Player player = Player::New,
                       const std::function<void(GameHostOptions&)>& configure = {}) {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    if (configure) configure(options);
    host_ = std::make_unique<GameHost>(options);
    if (prefs || player == Player::Returning) {
      if (prefs) prefs(platform::SettingsStore::Current());
      if (player == Player::Returning) {
        platform::SettingsStore& store = platform::SettingsStore::Current();
        store.SetInt("TutorialId-1", 1);
        store.SetString("LoginTime", kLoggedInToday);
      }
      host_->Restart();
    }
    host_->Advance(kStartSeconds);
  }

  GameHost& host() { return *host_; }

  // A relaunch on the same save, stepped into the game scene again.
  void Restart() {
    host_->Restart();
    host_->Advance(kStartSeconds);
  }

  // A relaunch after the game was closed for `away`.
  void RestartAfter(std::chrono::seconds away) {
    host_->RestartAfter(away);
    host_->Advance(kStartSeconds);
  }

 private:
  TempFolder folder_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace testing_support
