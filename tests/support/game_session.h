// A whole game on a fresh save folder with a manual clock, stepped into the game scene.
// Settings written by `prefs` are in the save before the game starts.
#pragma once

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

  explicit GameSession(const std::function<void(platform::SettingsStore&)>& prefs = {}) {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    host_ = std::make_unique<GameHost>(options);
    if (prefs) {
      prefs(platform::SettingsStore::Current());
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

 private:
  TempFolder folder_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace testing_support
