// The shooting mode's design table: the shipped file loads, and every value that a loop, an
// index or the round's timing depends on is refused out of range, naming file, row and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/GameData.h"
#include "platform/json.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::OrderedJson;

// The shipped tables are only read from here; the tests that change a value do so in a temporary
// copy.
const fs::path kTables = fs::path(ZORVIK_SOURCE_DATA_DIR) / "tables";
constexpr const char* kFile = "ShootingModeData.json";

// Loads the shipped tables with the mode's file changed by `edit`; the fault's message, or
// empty when they load.
std::string LoadEdited(const std::function<void(OrderedJson&)>& edit) {
  testing_support::TempFolder folder;
  // Load takes a folder, so every table is copied and only kFile differs from the shipped set.
  fs::copy(kTables, folder.Path(), fs::copy_options::recursive);
  OrderedJson table;
  {
    // The inner block closes the input stream before the same file is opened again for truncation
    // below.
    std::ifstream in(folder.Path() / kFile);
    table = OrderedJson::parse(in);
  }
  edit(table);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // Load opens the file.
  std::ofstream(folder.Path() / kFile, std::ios::trunc) << table.dump(2);
  GameTables tables;
  const auto error = tables.Load(folder.Path());
  return error ? error->Message() : std::string();
}

TEST(ShootingModeTable, TheShippedTableLoadsWithAKindForEveryWave) {
  GameTables tables;
  const auto error = tables.Load(kTables);
  // The message is evaluated only when the assertion fails, so an empty error is not dereferenced
  // here.
  ASSERT_FALSE(error.has_value()) << error->Message();
  const ShootingModeData& mode = tables.ShootingModeData;
  ASSERT_FALSE(mode._Waves.empty());
  for (const auto& wave : mode._Waves) EXPECT_NE(mode.GetKind(wave.Kind), nullptr) << wave.Wave;
  EXPECT_GT(mode._Round.fireRate, 0.0f);
  // Some kinds shoot back and some do not.
  int shooters = 0;
  // Each comparison adds 0 or 1. The strict bounds below refuse both extremes: with three kinds,
  // one or two would have to shoot.
  for (const auto& kind : mode._EnemyKinds) shooters += kind.shotChance > 0;
  EXPECT_GT(shooters, 0);
  EXPECT_LT(shooters, static_cast<int>(mode._EnemyKinds.size()));
}

// Each edit runs on a fresh copy of the shipped table, so cases do not build on each other. Rows
// in the messages count from one while JSON indexes count from zero: an edit of _EnemyKinds[1] is
// reported as _EnemyKinds[2].
TEST(ShootingModeTable, OutOfRangeValuesAreRefusedByFileRowAndField) {
  struct Case {
    const char* what;
    std::function<void(OrderedJson&)> edit;
    const char* field;
  };
  const Case cases[] = {
      {"a shot chance above 100", [](OrderedJson& t) { t["_EnemyKinds"][1]["shotChance"] = 101; },
       "_EnemyKinds[2].shotChance"},
      {"a negative shot chance", [](OrderedJson& t) { t["_EnemyKinds"][0]["shotChance"] = -1; },
       "_EnemyKinds[1].shotChance"},
      {"a shot window that ends before it starts",
       [](OrderedJson& t) {
         // Both ends are set so that the contradiction, 3.0 against 1.0, does not hang on the
         // shipped values; the fault is put on the maximum.
         t["_EnemyKinds"][1]["shotTimeMin"] = 3.0;
         t["_EnemyKinds"][1]["shotTimeMax"] = 1.0;
       },
       "_EnemyKinds[2].shotTimeMax"},
      {"no health", [](OrderedJson& t) { t["_EnemyKinds"][0]["health"] = 0; },
       "_EnemyKinds[1].health"},
      {"kinds out of order", [](OrderedJson& t) { t["_EnemyKinds"][0]["Kind"] = 2; },
       "_EnemyKinds[1].Kind"},
      {"a wave of a kind that does not exist", [](OrderedJson& t) { t["_Waves"][0]["Kind"] = 9; },
       "_Waves[1].Kind"},
      {"an empty wave", [](OrderedJson& t) { t["_Waves"][2]["Count"] = 0; }, "_Waves[3].Count"},
      {"a wave larger than its pool plans for",
       [](OrderedJson& t) { t["_Waves"][2]["Count"] = 13; }, "_Waves[3].Count"},
      {"a line wider than the view",
       [](OrderedJson& t) {
         // All three fields are set because the width comes from them together: twelve in a line,
         // 1.0 apart, span 11 units from first to last.
         t["_Waves"][0]["Formation"] = "Line";
         t["_Waves"][0]["Count"] = 12;
         t["_Waves"][0]["Spacing"] = 1.0;
       },
       "_Waves[1].Spacing"},
      {"an unknown formation", [](OrderedJson& t) { t["_Waves"][0]["Formation"] = "Circle"; },
       "_Waves[1].Formation"},
      {"waves out of order", [](OrderedJson& t) { t["_Waves"][1]["Wave"] = 5; }, "_Waves[2].Wave"},
      {"no fire rate", [](OrderedJson& t) { t["_Round"][0]["fireRate"] = 0.0; },
       "_Round[1].fireRate"},
      {"a weapon level no car has", [](OrderedJson& t) { t["_Round"][0]["weaponLevel"] = 31; },
       "_Round[1].weaponLevel"},
      {"a field with no room for the car",
       [](OrderedJson& t) {
         // Equal offsets are the edge case: both are set, and the later field is the one named.
         t["_Round"][0]["minYOffset"] = 6.4;
         t["_Round"][0]["maxYOffset"] = 6.4;
       },
       "_Round[1].maxYOffset"},
      {"a shortest gap above the first",
       [](OrderedJson& t) { t["_Round"][0]["waveIntervalMin"] = 9.0; },
       "_Round[1].waveIntervalMin"},
      {"no room for any enemy", [](OrderedJson& t) { t["_Round"][0]["maxLiveEnemies"] = 0; },
       "_Round[1].maxLiveEnemies"},
      {"a misspelt field", [](OrderedJson& t) { t["_Round"][0]["fireRat"] = 2.0; },
       "_Round[1].fireRat"},
  };
  for (const Case& c : cases) {
    const std::string message = LoadEdited(c.edit);
    // An edit that was accepted gives an empty message, so both searches fail and the label says
    // which case it was.
    EXPECT_NE(message.find(kFile), std::string::npos) << c.what << ": " << message;
    // The closing quote makes the whole field name count: "_Round[1].fireRat" would not be found
    // in a message about "_Round[1].fireRate".
    EXPECT_NE(message.find(std::string("\"") + c.field + "\""), std::string::npos)
        << c.what << ": " << message;
  }
}

TEST(ShootingModeTable, TheRoundIsOneRecordAndTheListsAreNotEmpty) {
  // The second row is a copy of the first, so its values are as good as the shipped ones and only
  // the number of rows is at fault.
  const std::string twoRounds =
      LoadEdited([](OrderedJson& t) { t["_Round"].push_back(t["_Round"][0]); });
  EXPECT_NE(twoRounds.find("\"_Round\": expected exactly one row"), std::string::npos) << twoRounds;
  const std::string noWaves =
      LoadEdited([](OrderedJson& t) { t["_Waves"] = OrderedJson::array(); });
  EXPECT_NE(noWaves.find("\"_Waves\""), std::string::npos) << noWaves;
  // The control case: copying, parsing and rewriting without a change still loads, so the refusals
  // come from the edits themselves.
  EXPECT_TRUE(LoadEdited([](OrderedJson&) {}).empty());
}

}  // namespace
