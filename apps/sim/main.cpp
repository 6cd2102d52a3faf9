// zorvik-sim: runs the game headless from a script and prints its dumps, or lets the play
// bot play it and prints a row per game minute.
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/Helper.h"
#include "game/BotReport.h"
#include "game/GameHost.h"
#include "game/PlayBot.h"
#include "game/SimScript.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvik-sim [--data DIR] [--data-dir DIR] [--settings FILE] [--seed N]"
    " [--ads none|grant] [--mode board|shooting] [--utc \"MM/dd/yyyy HH:mm:ss\"]"
    " --script FILE\n"
    "       zorvik-sim [--data DIR] [--seed N] --bot --minutes N [--policy free|video|away]"
    " [--csv FILE] [--chart FILE.svg]\n";

// Every bot run starts on a fresh save at the same wall-clock time: same seed, same table.
constexpr const char* kBotStartUtc = "03/01/2026 08:00:00";

struct BotOptions {
  bool enabled = false;
  int minutes = 0;
  BotPolicy policy = BotPolicy::Free;
  std::string csv;
  std::string chart;
};

// Returns the exit status so that callers can write `return Fail(...)`. Messages go to standard
// error, which keeps them out of the dumps.
int Fail(const std::string& message) {
  std::cerr << "zorvik-sim: " << message << '\n';
  return 1;
}

// A fresh save folder for one bot run, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "zorvik-bot-XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

int RunBot(GameHostOptions options, const BotOptions& bot) {
  if (bot.minutes <= 0) return Fail("--bot needs --minutes N (a whole number above 0)");
  ScratchFolder save;
  if (options.dataDir.empty()) {
    if (save.path().empty()) return Fail("cannot make a save folder for the bot");
    options.dataDir = save.path().string();
  }
  if (bot.policy == BotPolicy::Video) options.ads = "grant";
  platform::UtcTime start;
  Helper::TryParseUtcTime(kBotStartUtc, start);
  options.startUtc = start;
  std::vector<BotMinute> rows;
  std::ofstream csv;
  if (!bot.csv.empty()) {
    csv.open(bot.csv);
    if (!csv) return Fail("cannot write " + bot.csv);
    csv << BotReport::CsvHeader() << '\n';
  }
  try {
    GameHost host(options);
    std::cout << BotReport::TableHeader() << '\n';
    PlayBot player(host);
    player.Play(
        {.policy = bot.policy,
         .minutes = bot.minutes,
         .onMinute =
             [&](const BotMinute& row) {
               rows.push_back(row);
               std::cout << BotReport::TableRow(row) << '\n';
               if (csv.is_open()) csv << BotReport::CsvRow(row) << '\n';
             }});
  } catch (const StartupError& e) {
    return Fail(e.what());
  }
  if (!bot.chart.empty()) {
    const std::string title = "zorvik-sim --bot --policy " + std::string(BotPolicyName(bot.policy)) +
                              " --seed " + std::to_string(options.seed);
    if (!WriteFile(bot.chart, BotReport::Chart(title, rows))) return Fail("cannot write " + bot.chart);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  GameHostOptions options;
  options.manualClock = true;
  options.syncSave = false;
  std::string scriptPath;
  BotOptions bot;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool hasValue = i + 1 < argc;
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (flag == "--bot") {
      bot.enabled = true;
      continue;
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
    } else if (flag == "--minutes") {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), bot.minutes);
      if (ec != std::errc() || ptr != value.data() + value.size() || bot.minutes <= 0) {
        return Fail("--minutes needs a whole number above 0: " + value);
      }
    } else if (flag == "--policy") {
      const auto policy = BotPolicyFromName(value);
      if (!policy) return Fail("unknown policy \"" + value + "\" (expected free, video or away)");
      bot.policy = *policy;
    } else if (flag == "--csv") {
      bot.csv = value;
    } else if (flag == "--chart") {
      bot.chart = value;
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
  if (bot.enabled) {
    if (!scriptPath.empty()) return Fail(std::string("--bot and --script exclude each other\n") + kUsage);
    return RunBot(options, bot);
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
