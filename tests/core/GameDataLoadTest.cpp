// Loading the design tables: the shipped files load, and each kind of broken file stops the
// load with one message naming file, row and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "core/GameData.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/node.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The intact reference: TableCopy copies from it, and the broken cases load it first so that there
// is something to keep.
const fs::path kTables = fs::path(ZORVIK_SOURCE_DATA_DIR) / "tables";

// A private copy of the shipped tables that a case may break.
class TableCopy {
 public:
  // The random number in the folder name makes a clash between copies unlikely, including those of
  // test processes running side by side. The copy is complete because each case breaks one file
  // and needs the others intact for Load to reach the expected error.
  TableCopy() {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("zorvik-tables-" + std::to_string(seed()));
    fs::create_directories(dir_);
    fs::copy(kTables, dir_, fs::copy_options::recursive);
  }
  // Uses the overload that reports through an error code, as an exception leaving a destructor
  // would end the whole test program.
  ~TableCopy() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Each object owns its folder and deletes it, so a second object with the same path would lose
  // its files when the first one went away.
  TableCopy(const TableCopy&) = delete;
  TableCopy& operator=(const TableCopy&) = delete;

  const fs::path& Dir() const { return dir_; }

  // Parses the file as it now stands in the copy, so changes made earlier by the same case are
  // included.
  platform::OrderedJson Read(const std::string& file) const {
    std::ifstream in(dir_ / file);
    return platform::OrderedJson::parse(in);
  }
  void Write(const std::string& file, const platform::OrderedJson& json) const {
    WriteText(file, json.dump(2));
  }
  // Takes raw text, which lets a case write content that is not valid JSON at all. The old content
  // is dropped, and the temporary stream closes at the end of the statement, so the text is on
  // disk before Load opens the file.
  void WriteText(const std::string& file, const std::string& text) const {
    std::ofstream(dir_ / file, std::ios::trunc) << text;
  }

 private:
  fs::path dir_;
};

TEST(GameDataLoad, ShippedTablesLoad) {
  GameTables tables;
  const auto error = tables.Load(kTables);
  ASSERT_FALSE(error.has_value()) << error->Message();
  // The row count and the suffix below show that values arrived in the tables, beyond the mere
  // absence of an error.
  EXPECT_EQ(tables.ItemDataGroup.GetSize(), 30);
  EXPECT_EQ(tables.Unit.GetExtensionWithIndex(0), "K");
}

TEST(GameDataLoad, TheSceneInstanceCarriesTheLoadedTables) {
  GameTables tables;
  ASSERT_FALSE(tables.Load(kTables).has_value());
  {
    // The inner scope sets when the node tree, and the GameData it holds, is destroyed: Instance
    // must point at the component while the scope lasts and be null once it ends.
    platform::Node root("GameScene");
    GameData& data = root.Add<GameData>(tables);
    // Fatal, since the next line goes through the pointer.
    ASSERT_EQ(GameData::Instance, &data);
    EXPECT_EQ(GameData::Instance->LevelData.GetSize(), tables.LevelData.GetSize());
  }
  // A pointer left behind here would refer to a destroyed object and could be picked up by a later
  // test in the same process.
  EXPECT_EQ(GameData::Instance, nullptr);
}

// Works on a single row written by hand, so the expected numbers do not move with the shipped
// data. They follow from the stored level times the row's 2.5.
TEST(GameData, EquipmentPercentsFollowTheStoredUpgradeLevel) {
  // PlayerData is reached through static calls, so its state outlasts one test. The test starts
  // from a reset store and repeats the reset at the end, so that the levels saved here do not
  // reach other tests.
  platform::SettingsStore::Install(nullptr);
  PlayerData::Reset();
  PlayerData::Load();
  GameTables tables;
  // The values are matched to the struct's members by position, so a reordered or inserted member
  // changes what they mean. The 2.5 is the gain for each upgrade level.
  tables.EquipmentData._EquipmentData = {{EquipmentEnums::AbilityId::IncreaseEarnCoins,
                                          CurrencyEnums::CurrencyId::Cash, 2.5f, 100, 0, 1.5f, 1,
                                          0}};
  platform::Node root("GameScene");
  const GameData& data = root.Add<GameData>(std::move(tables));
  // Starting at -1 shows that GetProfit really writes both outputs, since neither expected result
  // is -1.
  double value = -1;
  int unit = -1;
  // No level has been saved yet, so the gain is 0 although the ability has a row.
  EXPECT_FLOAT_EQ(data.GetEquipmentPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins), 0);
  // The level is saved under the number 1 and read back through the enum value, so the two must
  // stand for the same ability. Level 4 gives 4 * 2.5 = 10.
  PlayerData::SaveEquipmentUpgrade(1, 4);
  EXPECT_FLOAT_EQ(data.GetEquipmentPercents(EquipmentEnums::AbilityId::IncreaseEarnCoins), 10);
  data.GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins, value, unit);
  EXPECT_DOUBLE_EQ(value, 10);
  EXPECT_EQ(unit, 0);
  PlayerData::SaveEquipmentUpgrade(1, 6000);  // a large level comes out normalised
  data.GetProfit(EquipmentEnums::AbilityId::IncreaseEarnCoins, value, unit);
  // 6000 * 2.5 is 15000, which is above 10000, so it is divided by 1000 once and comes out as 15
  // with unit 1.
  EXPECT_DOUBLE_EQ(value, 15);
  EXPECT_EQ(unit, 1);
  // An ability without a row gives nothing, whatever its stored level.
  PlayerData::SaveEquipmentUpgrade(9, 3);
  EXPECT_FLOAT_EQ(data.GetEquipmentPercents(EquipmentEnums::AbilityId::IncreaseDamage), 0);
  PlayerData::Reset();
  platform::SettingsStore::Install(nullptr);
}

TEST(GameDataLoad, ALevelOpeningMoreCellsThanTheBoardHasIsRefused) {
  TableCopy copy;
  auto json = copy.Read("LevelData.json");
  // JSON indexes start at 0 and the loader's messages count rows from 1, so index 2 is reported as
  // row 3.
  json["_LevelProperties"][2]["MaxItem"] = 17;
  copy.Write("LevelData.json", json);
  GameTables tables;
  // The same file passes when the board has 17 cells, which shows that the refusal below comes
  // from the board size and not from some other rule about the value. It also shows that a level
  // may open exactly as many cells as there are.
  ASSERT_FALSE(tables.Load(copy.Dir(), 17).has_value());
  const auto error = tables.Load(copy.Dir(), 16);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->Message(), copy.Dir().generic_string() +
                                  "/LevelData.json: row 3: field \"MaxItem\": 17 cells do not fit "
                                  "on the board's 16");
}

// One way to break the tables, with the error it must cause. The name also becomes the suffix of
// the generated test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenCase {
  const char* name;
  // Works on a const TableCopy because the damage is done to files on disk and not to the object.
  std::function<void(const TableCopy&)> breakIt;
  std::string message;  // the full message, with the copy's folder in front
};

// GoogleTest finds this through the parameter's namespace and uses it to print the case; otherwise
// it would fall back to dumping the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenTables : public testing::TestWithParam<BrokenCase> {};

// The order matters: the intact tables are loaded first, then the broken copy into the same
// object, so one test checks both the message and that the earlier data survived.
TEST_P(BrokenTables, GiveOneMessageAndKeepTheLoadedTables) {
  const BrokenCase& c = GetParam();
  TableCopy copy;
  c.breakIt(copy);
  GameTables data;
  ASSERT_FALSE(data.Load(kTables).has_value());
  const auto error = data.Load(copy.Dir());
  ASSERT_TRUE(error.has_value());
  // The whole text is compared, so a changed wording in the loader must be changed here too.
  // generic_string gives forward slashes on every platform, and the expected path relies on that.
  EXPECT_EQ(error->Message(), copy.Dir().generic_string() + "/" + c.message);
  // A failed load leaves what was loaded before.
  EXPECT_EQ(data.ItemDataGroup.GetSize(), 30);
}

// Applies `edit` to the parsed file and writes it back.
std::function<void(const TableCopy&)> Edit(std::string file,
                                           std::function<void(platform::OrderedJson&)> edit) {
  // The file name and the edit are moved into the lambda because it outlives this call: it is
  // stored in a BrokenCase and run later, when the parameters of Edit are long gone.
  return [file = std::move(file), edit = std::move(edit)](const TableCopy& copy) {
    auto json = copy.Read(file);
    edit(json);
    copy.Write(file, json);
  };
}

// Each case should break one rule only, as the loader stops with a single message and a second
// fault could hide the intended one. Indexes in the edits count from 0, while rows and list
// positions in the messages count from 1. Several expected row numbers also depend on the shipped
// tables, so adding or moving rows there can require a new number here. The last argument names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTables,
    testing::Values(
        BrokenCase{"MissingFile",
                   [](const TableCopy& c) { fs::remove(c.Dir() / "LevelData.json"); },
                   "LevelData.json: cannot open the file"},
        BrokenCase{"FolderInsteadOfFile",
                   [](const TableCopy& c) {
                     // The file has to go first, as a folder cannot be created under a name
                     // already taken. On some platforms a folder opens for reading without an
                     // error, yet the message must be the same as for a missing file.
                     fs::remove(c.Dir() / "OfflineData.json");
                     fs::create_directory(c.Dir() / "OfflineData.json");
                   },
                   "OfflineData.json: cannot open the file"},
        BrokenCase{"NotUtf8",
                   [](const TableCopy& c) {
                     // The byte 0xFF cannot occur in UTF-8. It stands as the 46th byte of this
                     // single line, right after the opening quote of the Extension value, and the
                     // message must point at exactly that place.
                     c.WriteText("Unit.json",
                                 "{\"_UnitProperties\": [{\"Id\": 0, \"Extension\": \"\xff\"}]}");
                   },
                   "Unit.json: malformed JSON at line 1, column 46"},
        BrokenCase{"MalformedJson",
                   [](const TableCopy& c) {
                     c.WriteText("Unit.json", "{\n  \"_UnitProperties\": [\n    {\"Id\": 0,,}\n");
                   },
                   "Unit.json: malformed JSON at line 3, column 14"},
        BrokenCase{"WrongType",
                   Edit("ItemNodeGroupData.json",
                        [](auto& j) { j["_ItemNodeDatas"][6]["Prices"] = "cheap"; }),
                   "ItemNodeGroupData.json: row 7: field \"Prices\": expected number"},
        BrokenCase{
            "FractionForInteger",
            Edit("LevelData.json", [](auto& j) { j["_LevelProperties"][2]["MaxItem"] = 9.5; }),
            "LevelData.json: row 3: field \"MaxItem\": expected integer"},
        BrokenCase{
            "MissingField",
            Edit("LevelData.json", [](auto& j) { j["_LevelProperties"][0].erase("LevelUpExp"); }),
            "LevelData.json: row 1: field \"LevelUpExp\": missing"},
        BrokenCase{
            "MisspeltField",
            Edit("ItemNodeGroupData.json", [](auto& j) { j["_ItemNodeDatas"][1]["Expp"] = 1; }),
            "ItemNodeGroupData.json: row 2: field \"Expp\": unknown field"},
        BrokenCase{"UnknownEnumName",
                   Edit("ItemNodeGroupData.json",
                        [](auto& j) { j["_ItemNodeDatas"][4]["ItemPoolId"] = "Item_31"; }),
                   "ItemNodeGroupData.json: row 5: field \"ItemPoolId\": unknown name \"Item_31\""},
        BrokenCase{"LevelGap",
                   Edit("ItemNodeGroupData.json", [](auto& j) { j["_ItemNodeDatas"].erase(11); }),
                   "ItemNodeGroupData.json: row 12: field \"Level\": expected 12, found 13 "
                   "(keys run from 1 without gaps)"},
        BrokenCase{"CarTableShort",
                   Edit("ItemNodeGroupData.json", [](auto& j) { j["_ItemNodeDatas"].erase(29); }),
                   "ItemNodeGroupData.json: row 30: field \"Level\": missing 30 (the keys "
                   "must reach 30)"},
        BrokenCase{"RowNotAnObject",
                   Edit("LevelData.json", [](auto& j) { j["_LevelProperties"][3] = 4; }),
                   "LevelData.json: row 4: expected object"},
        BrokenCase{"NoRows",
                   Edit("Unit.json",
                        [](auto& j) { j["_UnitProperties"] = platform::OrderedJson::array(); }),
                   "Unit.json: field \"_UnitProperties\": expected at least one row"},
        BrokenCase{"NegativeUnit",
                   Edit("ItemNodeGroupData.json",
                        [](auto& j) { j["_ItemNodeDatas"][0]["PricesUnit"] = -1; }),
                   "ItemNodeGroupData.json: row 1: field \"PricesUnit\": a unit must be 0 or "
                   "more"},
        BrokenCase{
            "NestedField",
            Edit("RandomReward.json",
                 [](auto& j) { j["_RewardProperties"][2]["Details"][0]["Percent"] = "most"; }),
            "RandomReward.json: row 3: field \"Details[1].Percent\": expected integer"},
        BrokenCase{"NoWeightInARow",
                   Edit("RandomTouchBox.json",
                        [](auto& j) {
                          // All weights of the row are cleared because the rule concerns their
                          // sum; clearing one could leave the rest adding up to more than 0.
                          for (auto& d : j["_RewardProperties"][0]["Details"]) d["Percent"] = 0;
                        }),
                   "RandomTouchBox.json: row 1: field \"Details\": the weights must add up to "
                   "more than 0"},
        BrokenCase{"RecordWrongType",
                   Edit("MultiRewardData.json", [](auto& j) { j["UpgradeValue"] = true; }),
                   "MultiRewardData.json: field \"UpgradeValue\": expected number"},
        BrokenCase{"RepeatedKey",
                   Edit("EquipmentGroupData.json",
                        [](auto& j) {
                          // The second row takes the key of the first, and the message names the
                          // later row as the faulty one and points back to the earlier.
                          j["_EquipmentData"][1]["AbilityId"] = j["_EquipmentData"][0]["AbilityId"];
                        }),
                   "EquipmentGroupData.json: row 2: field \"AbilityId\": repeats row 1"},
        BrokenCase{"EnemyOfTheWrongKind",
                   Edit("EnemyData.json",
                        [](auto& j) {
                          for (auto& row : j["EnemyTemplates"]) {
                            // Finds the row by its template name, but the expected message still
                            // fixes it as the 14th row. The kind must agree with the template, so
                            // a Boss_2 row accepts only Boss.
                            if (row["PoolId"] == "Boss_2") row["EnemyId"] = "Rock";
                          }
                        }),
                   "EnemyData.json: row 14: field \"EnemyId\": expected \"Boss\" for \"Boss_2\""},
        BrokenCase{"EnemyTemplateWithoutRow",
                   Edit("EnemyData.json", [](auto& j) { j["EnemyTemplates"].erase(3); }),
                   "EnemyData.json: row 28: field \"PoolId\": missing a row for \"Enemy_3\""},
        BrokenCase{
            "SubWaveGap",
            Edit("WaveEnemyDataGroup.json",
                 [](auto& j) { j["WaveEnemyData"][1]["wave_properties"][0]["WaveIndex"] = 2; }),
            "WaveEnemyDataGroup.json: row 2: field \"wave_properties[1].WaveIndex\": "
            "expected 1 (sub-waves count from 1 without gaps)"},
        BrokenCase{
            "BadColour",
            Edit("ColorData.json", [](auto& j) { j["_ColorProperties"][1]["Color"] = "#12345"; }),
            "ColorData.json: row 2: field \"Color\": expected a colour \"#RRGGBBAA\""},
        BrokenCase{"NumberBeyondAFloat",
                   Edit("ItemNodeGroupData.json",
                        [](auto& j) { j["_ItemNodeDatas"][2]["ProfitPerSec"] = 1e39; }),
                   "ItemNodeGroupData.json: row 3: field \"ProfitPerSec\": out of range"},
        BrokenCase{"IntegerBeyondAnInt",
                   Edit("LevelData.json",
                        [](auto& j) { j["_LevelProperties"][1]["LevelUpExp"] = 4000000000LL; }),
                   "LevelData.json: row 2: field \"LevelUpExp\": out of range"},
        BrokenCase{"NumberBeyondADouble",
                   [](const TableCopy& c) {
                     // Edit cannot be used here: 1e400 does not fit in a double, so it could not
                     // be set as a value in the parsed tree and has to be put into the text
                     // instead.
                     auto json = c.Read("ShareData.json");
                     // Plants a known value, so that there is a predictable piece of text to
                     // search for.
                     json["_ShareDataProperties"][3]["ValueReward"] = 1;
                     std::string text = json.dump(2);
                     // The trailing comma keeps the search from matching a longer number such as
                     // 15. It also means that another field must follow ValueReward in the row,
                     // and the spacing must be what dump writes.
                     const std::string one = "\"ValueReward\": 1,";
                     // If the marker were not found, replace would throw for a position beyond the
                     // text and the case would fail visibly. The number stops the parser itself,
                     // so the message names no row or field; 1e39 in NumberBeyondAFloat fits a
                     // double and is refused later, with both.
                     text.replace(text.find(one), one.size(), "\"ValueReward\": 1e400,");
                     c.WriteText("ShareData.json", text);
                   },
                   "ShareData.json: malformed JSON: number overflow parsing '1e400'"},
        BrokenCase{
            "MissionPaysARedPack",
            Edit("MissionData.json",
                 [](auto& j) {
                   // Indexes 0, 1 and 0 appear in the message as [1], [2] and [1]. The refusal
                   // must come from the rule about what missions pay, not from an unknown name.
                   j["DailyQuest"][0]["_MissionProperties"][1]["_MissionReward"][0]["RewardId"] =
                       "RedPack";
                 }),
            "MissionData.json: field \"DailyQuest[1]._MissionProperties[2]._MissionReward[1]"
            ".RewardId\": missions pay X5RewardCoins, Diamonds, SpeedUp, Box or Cash only"},
        BrokenCase{"MissionStepsOutOfOrder",
                   Edit("MissionData.json",
                        [](auto& j) { j["DailyQuest"][0]["_MissionProperties"][1]["Level"] = 2; }),
                   "MissionData.json: field \"DailyQuest[1]._MissionProperties\": steps must run "
                   "0, 1, 2, ... in order"},
        BrokenCase{
            "MissionRepeated",
            Edit("MissionData.json", [](auto& j) { j["MissionData"][0]["_MissionId"] = "Merge"; }),
            "MissionData.json: field \"MissionData\": record 1 repeats a daily mission"},
        // Values a loop or a table index depends on have a range.
        BrokenCase{"SalvoOfTooManyBullets",
                   Edit("WeaponData.json",
                        [](auto& j) { j["WeaponProperties"][0]["NumberBullets"] = 100000; }),
                   "WeaponData.json: row 1: field \"NumberBullets\": expected 1 to 10"},
        BrokenCase{"NegativeHighestAbilityLevel",
                   Edit("EquipmentGroupData.json",
                        [](auto& j) { j["_EquipmentData"][0]["MaxLevel"] = -1; }),
                   "EquipmentGroupData.json: row 1: field \"MaxLevel\": must be at least 0"},
        BrokenCase{"UnitWithoutAText",
                   Edit("ItemNodeGroupData.json",
                        [](auto& j) { j["_ItemNodeDatas"][0]["PricesUnit"] = 500; }),
                   "ItemNodeGroupData.json: row 1: field \"PricesUnit\": a unit must be at most "
                   "102, the last unit of Unit.json"},
        BrokenCase{"TwoUnitTexts",
                   Edit("Unit.json",
                        [](auto& j) {
                          // A copy rather than a reference, because the next line replaces the
                          // very array the rows are taken from.
                          auto rows = j["_UnitProperties"];
                          // Two rows leave 1 as the highest unit. Unit.json is still well formed,
                          // so the error appears in another file, at the first car amount that
                          // needs a higher unit: the check runs across tables.
                          j["_UnitProperties"] = platform::OrderedJson::array({rows[0], rows[1]});
                        }),
                   "ItemNodeGroupData.json: row 16: field \"PricesUnitUpgrade\": a unit must be "
                   "at most 1, the last unit of Unit.json"},
        BrokenCase{"LoginCalendarOfThreeDays",
                   Edit("DayLoginReward.json",
                        [](auto& j) {
                          // A reference this time, so that the erase changes the document itself.
                          auto& rows = j["_CurrencyProperties"];
                          // Keeps the first three rows, with indexes 0 to 2. The first index
                          // lacking is then 3, reported at row 4, one past the rows that remain.
                          rows.erase(rows.begin() + 3, rows.end());
                        }),
                   "DayLoginReward.json: row 4: field \"Index\": missing 3 (the calendar needs "
                   "indexes 0 to 6 for its days and 7 for the extra reward)"},
        BrokenCase{"NoDailyMissions",
                   Edit("MissionData.json",
                        [](auto& j) { j["DailyQuest"] = platform::OrderedJson::array(); }),
                   "MissionData.json: field \"DailyQuest\": expected at least one mission"},
        BrokenCase{"TopLevelNotAnObject",
                   [](const TableCopy& c) { c.WriteText("BoxData.json", "[]"); },
                   "BoxData.json: field \"_BoxProperties\": expected an object at the top of "
                   "the file holding this array"},
        BrokenCase{
            "UnreachableLevel",
            Edit("LevelData.json", [](auto& j) { j["_LevelProperties"][4]["LevelUpExp"] = 0; }),
            "LevelData.json: row 5: field \"LevelUpExp\": must be above 0 below the "
            "last level"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

}  // namespace
