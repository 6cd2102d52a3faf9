// zorvik-sim: runs the game headless from a script and prints its dumps.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "core/Helper.h"
#include "game/GameHost.h"
#include "game/SimScript.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvik-sim [--data DIR] [--data-dir DIR] [--settings FILE] [--seed N]"
    " [--ads none|grant] [--mode board|shooting] [--utc \"MM/dd/yyyy HH:mm:ss\"]"
    " --script FILE\n";

int Fail(const std::string& message) {
  std::cerr << "zorvik-sim: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  GameHostOptions options;
  options.manualClock = true;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool hasValue = i + 1 < argc;
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (!hasValue) return Fail(std::string("missing value for ") + argv[i] + "\n" + kUsage);
    const std::string value = argv[++i];
    if (flag == "--data") {
      options.designDataDir = value;
    } else if (flag == "--data-dir") {
      options.dataDir = value;
    } else if (flag == "--settings") {
      options.settingsFile = value;
    } else if (flag == "--ads") {
      options.ads = value;
    } else if (flag == "--mode") {
      options.mode = value;
    } else if (flag == "--script") {
      scriptPath = value;
    } else if (flag == "--utc") {
      platform::UtcTime start;
      if (!Helper::TryParseUtcTime(value, start)) {
        return Fail("--utc needs a time as MM/dd/yyyy HH:mm:ss: " + value);
      }
      options.startUtc = start;
    } else if (flag == "--seed") {
      const auto [ptr, ec] =
          std::from_chars(value.data(), value.data() + value.size(), options.seed);
      if (ec != std::errc() || ptr != value.data() + value.size()) {
        return Fail("--seed needs a whole number: " + value);
      }
    } else {
      return Fail("unknown flag " + std::string(flag) + "\n" + kUsage);
    }
  }
  if (scriptPath.empty()) return Fail(std::string("no script given\n") + kUsage);
  std::ifstream script(scriptPath);
  if (!script) return Fail("cannot read script " + scriptPath);

  try {
    GameHost host(options);
    const SimScript::Result result = SimScript::Run(host, script, std::cout);
    if (!result.ok) {
      return Fail(scriptPath + ":" + std::to_string(result.line) + ": " + result.error);
    }
  } catch (const StartupError& e) {
    return Fail(e.what());
  }
  return 0;
}
