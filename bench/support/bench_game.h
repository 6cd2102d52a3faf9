// A running game for benchmarks: a fresh save folder in the temporary directory, a headless
// host on a manual clock, a simulator script that sets it up; the folder goes with it.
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
  explicit BenchGame(const std::string& setupScript) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    GameHostOptions options;
    options.dataDir = (folder_ / "data").string();
    options.manualClock = true;
    host_ = std::make_unique<GameHost>(options);
    std::istringstream script(setupScript);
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
