// Runs a simulator script of tests/fixtures/sim against a fresh game on a manual clock and
// returns its dumps in order; a script that cannot be run fails the test. `configure` changes
// the host's options (the mode, as a flag of the simulator would).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace testing_support {

inline std::vector<platform::Json> RunSimFixture(
    const std::string& name, const std::function<void(GameHostOptions&)>& configure = {}) {
  TempFolder folder;
  GameHostOptions options;
  options.dataDir = (folder.Path() / "data").string();
  options.manualClock = true;
  if (configure) configure(options);
  GameHost host(options);
  std::ifstream script(std::string(ZORVIK_TEST_DATA_DIR) + "/sim/" + name);
  EXPECT_TRUE(script.good()) << name;
  std::ostringstream out;
  const auto result = SimScript::Run(host, script, out);
  EXPECT_TRUE(result.ok) << name << " line " << result.line << ": " << result.error;
  std::vector<platform::Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(platform::Json::parse(line));
  return dumps;
}

}  // namespace testing_support
