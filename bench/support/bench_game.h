// A running game for benchmarks: a fresh save folder in the temporary directory, a headless
// host on a manual clock, a simulator script that sets it up; the folder goes with it. The
// save has seen today's login, so no login calendar opens and holds the game paused.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/GameHost.h"
#include "game/SimScript.h"

class BenchGame {
 public:
  // A last login far ahead: the calendar counts today as seen and stays closed.
  static constexpr const char* kLoginSeen = "set-pref LoginTime string 01/01/2100 00:00:00\n";

  explicit BenchGame(const std::string& setupScript) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    GameHostOptions options;
    options.dataDir = (folder_ / "data").string();
    options.manualClock = true;
    host_ = std::make_unique<GameHost>(options);
    std::istringstream script(std::string(kLoginSeen) + setupScript);
    std::ostringstream out;
    if (!SimScript::Run(*host_, script, out).ok) throw std::runtime_error("setup failed");
  }
  ~BenchGame() {
    host_.reset();
    std::filesystem::remove_all(folder_);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  GameHost& host() { return *host_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<GameHost> host_;
};
