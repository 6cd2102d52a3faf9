// The red-pack wheel's server table: rows filed into rounds, the choice of the next spin's
// table, and its prices and chances written into the sectors.
#include <charconv>
#include <cmath>
#include <string>

#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "server/RedPackText.h"
#include "server/Utils.h"
#include "server/WheelRedPackManager.h"
#include "ui/UIGameManager.h"

namespace {

using Table = std::map<int, RedPackWheelServerData>;

// A server location, counted from 1: it belongs to the record at position 6, right after the six
// red packs.
constexpr int kCoinSector = 7;
constexpr int kLowestCoinLevel = 2;
constexpr int kCoinLevelsBelow = 4;

// Accepts a text only if all of it is one number that fits an int: "12" gives 12, while "12a", "
// 12", an empty text and an overflow give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void Warn(int number, const char* text) {
  Vantor::Utils::LogError("转盘: 第" + std::to_string(number) + text);
}

// The pointer leads into the table and holds only as long as the row stays there.
const RedPackWheelServerData* Sector(const Table& table, int sector) {
  auto it = table.find(sector);
  return it == table.end() ? nullptr : &it->second;
}

// Both numbers were checked when the row was filed; a missing sector counts as 0.
long long Hundredths(const RedPackWheelServerData* row,
                     std::string RedPackWheelServerData::*field) {
  return row ? RedPackText::ParseHundredths(row->*field).value_or(0) : 0;
}

// Looks at the ordinary table alone. A missing row for the double sector counts as chance 0, so
// such a round needs no doubled table.
bool OffersDouble(const RedPackWheelData_Round& round) {
  return Hundredths(Sector(round.LocationCommonDatas, WheelRedPackManager::kDoubleSector),
                    &RedPackWheelServerData::probability) > 0;
}

int SpinCount() { return platform::SettingsStore::Current().GetInt("SpinCount", 1); }

}  // namespace

// A failed answer keeps the rounds already held. On success all rows are filed before a table is
// chosen, because the choice depends on how many rounds there are and whether their doubled tables
// exist.
void WheelRedPackManager::OnWheelTable(bool success,
                                       const std::vector<RedPackWheelServerData>& rows) {
  if (!success) return;
  WhellDatasCommon.clear();
  WhellDatasRandom.clear();
  for (const RedPackWheelServerData& row : rows) FileRow(row);
  UpdateWheelData();
  if (UIGameManager* hud = UIGameManager::Instance) hud->SwitchRedPackCashingBtn(true);
}

// Index 100 still goes to the fixed rounds, 101 is the first random one. A row counts as doubled
// when `dynamic` is present, whatever its value.
void WheelRedPackManager::FileRow(const RedPackWheelServerData& row) {
  const std::optional<int> index = ParseInt(row.index);
  const std::optional<int> location = ParseInt(row.location);
  // Price is checked for every location, although only the six red packs use it, so a coin or
  // double row with an unreadable price is dropped too.
  const bool numbers =
      index && *index > 0 && location && *location >= 1 && *location <= UIWheelRedPack::kSectors &&
      RedPackText::ParseHundredths(row.price) && RedPackText::ParseHundredths(row.probability);
  if (!numbers) {
    // One bad row costs its sector, never the rest of the table.
    Vantor::Utils::LogError("转盘: row id \"" + row.id + "\" skipped: index \"" + row.index +
                            "\", location \"" + row.location + "\", price \"" + row.price +
                            "\" or probability \"" + row.probability + "\" is not a number");
    return;
  }
  auto& rounds = *index < kFirstRandomRound ? WhellDatasCommon : WhellDatasRandom;
  // Creates the round on its first row, even a doubled one, so a round can exist with an empty
  // ordinary table. The choosing code checks for that.
  RedPackWheelData_Round& round = rounds[*index];
  const bool doubled = row.dynamic.has_value();
  Table& table = doubled ? round.LocationDoubleDatas : round.LocationCommonDatas;
  // The first row for a location wins; a later one is only logged.
  if (!table.emplace(*location, row).second) {
    Vantor::Utils::LogError("转盘 次数:" + row.index + "__位置:" + row.location +
                            (doubled ? " 存在 双倍重复" : " 存在 单倍重复"));
  }
}

const RedPackWheelData_Round* WheelRedPackManager::DrawRandomRound() {
  // A round offering the double sector without a doubled table cannot be used. Drawing
  // among the usable rounds gives each the chance that drawing again would, and it ends
  // even when no round is usable.
  std::vector<int> usable;
  for (const auto& [key, round] : WhellDatasRandom) {
    if (round.LocationCommonDatas.empty()) continue;
    if (OffersDouble(round) && round.LocationDoubleDatas.empty()) {
      Warn(key, " 次，存在双倍 概率 ，但是没有双倍数据");
      continue;
    }
    usable.push_back(key);
  }
  if (usable.empty()) return nullptr;
  const platform::RandomStream::Scope draws(random_);
  // Range must leave out its upper bound: with three usable rounds the positions are 0 to 2.
  const int key =
      usable[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(usable.size())))];
  Vantor::Utils::Log("当前转盘iD:" + std::to_string(key));
  // Remembered so that a bonus spin finds the doubled table of this same round. Choosing a fixed
  // round does not touch it.
  currectSpinIndex = key;
  return &WhellDatasRandom.at(key);
}

// Tries the fixed round numbered like the spin, then, for a bonus spin, the random round drawn
// last, then a new random round. The pointer leads into the round maps and is used up before they
// can change.
void WheelRedPackManager::UpdateWheelData() {
  const int n = SpinCount();
  Vantor::Utils::Log("红包转盘数据计数:" + std::to_string(n));
  const Table* chosen = nullptr;
  auto fixed = WhellDatasCommon.find(n);
  // The round must exist and the map must hold at least n rounds. With rounds 1, 2 and 5, spin 5
  // is not scripted, since 3 is less than 5.
  if (static_cast<int>(WhellDatasCommon.size()) >= n && fixed != WhellDatasCommon.end()) {
    const RedPackWheelData_Round& round = fixed->second;
    if (isDouble) {
      if (!round.LocationDoubleDatas.empty()) chosen = &round.LocationDoubleDatas;
    } else if (round.LocationCommonDatas.empty()) {
      Warn(n, " 次，存在双倍 数据 ，但是没有单倍数据");
    } else if (OffersDouble(round) && round.LocationDoubleDatas.empty()) {
      Warn(n, " 次，存在双倍 概率 ，但是没有双倍数据");
    } else {
      chosen = &round.LocationCommonDatas;
    }
    if (chosen) Vantor::Utils::Log("当前转盘iD:" + std::to_string(n));
  }
  // Reached when the fixed rounds gave no doubled table. If the last drawn round is not there
  // either, isDouble is dropped and the next step draws an ordinary round, so this check has to
  // come first.
  if (!chosen && isDouble) {
    if (currectSpinIndex >= kFirstRandomRound && WhellDatasRandom.contains(currectSpinIndex)) {
      chosen = &WhellDatasRandom.at(currectSpinIndex).LocationDoubleDatas;
    } else {
      Warn(
          currectSpinIndex,
          " 次，是双倍 随机值 ，但是上一次却不是随机单倍，请检查 固定转盘数据最后一次时候包含双倍");
      isDouble = false;
    }
  }
  if (!chosen && !isDouble) {
    if (const RedPackWheelData_Round* round = DrawRandomRound())
      chosen = &round->LocationCommonDatas;
  }
  // The sectors keep their former contents, for example the authored ones when no server table has
  // arrived.
  if (!chosen || chosen->empty()) {
    platform::Log::Error(TextFormat::Format(
        isDouble ? "第{0}次转盘，没有双倍奖励的参数" : "第{0}次转盘，没有奖励的参数",
        static_cast<long long>(n)));
    return;
  }
  SetWeelData(*chosen);
}

// `value` and `unit` are copies, so the caller's numbers stay as they are. An amount of 1.99 at
// unit 1 is stored as 1990 at unit 0; at unit 0 there is no lower unit and the value is just
// rounded.
void WheelRedPackManager::SetCoinPrize(WheelLuckyProperty& prize, double value, int unit) {
  Helper::FixUnit(value, unit);
  // (int)1.99 thousand would pay one thousand: below a thousand of its unit the value is
  // whole at the unit under it, and never more than 999,999 there.
  const bool lower = unit > 0;
  prize.amount = static_cast<int>(std::llround(lower ? value * 1000.0 : value));
  prize.amountunin = lower ? unit - 1 : unit;
  // The text is made from the pair before lowering, so the player reads 1.99 of the larger unit
  // rather than 1990 of the smaller.
  const std::string coins = ApplicationManager::Instance
                                ? ApplicationManager::Instance->GetPlayerCoinsText(value, unit)
                                : std::to_string(prize.amount);
  prize._name = "+" + coins;
  prize.desc = "金币" + prize._name;
}

// Serves ordinary and doubled tables alike. Prices from a doubled table are written as they come;
// DoublePrize doubles only the copy drawn in DoSpin.
void WheelRedPackManager::SetWeelData(const Table& table) {
  auto& sectors = _WheelLuckyData._WheelLuckyProperties;
  // Record i takes server location i + 1: 0 to 5 are red packs, 6 the coins, 7 the double sector.
  // A missing row gives chance 0, and a red pack also price 0.
  for (int i = 0; i < static_cast<int>(sectors.size()) && i < UIWheelRedPack::kSectors; ++i) {
    WheelLuckyProperty& record = sectors[static_cast<std::size_t>(i)];
    record.Index = i;
    if (i < kRedPackSectors) {
      const RedPackWheelServerData* row = Sector(table, i + 1);
      // Whole fen from the decimal text itself: (int)(0.29 * 100) would pay 28.
      const long long fen = Hundredths(row, &RedPackWheelServerData::price);
      const std::string text = RedPackText::YuanText(fen);
      record.itemType = ClaimRewardType::RedPack;
      record.amount = static_cast<int>(fen);
      record.amountunin = 0;
      record._name = text + "元";
      record.desc = "红包+" + text + "元";
      record.itemIcon = "red_pack";
      record.Percent = static_cast<int>(Hundredths(row, &RedPackWheelServerData::probability));
    } else if (i == kRedPackSectors) {
      double value = 0.0;
      int unit = 0;
      // The server sets only the chance of this sector. The amount is twice a car price four
      // levels below the last unlocked one, but never below level 2: level 10 unlocked gives 6,
      // level 5 gives 2.
      Helper::Car_CurrentPrice(
          std::max(kLowestCoinLevel, PlayerData::LastLevelUnlocked - kCoinLevelsBelow), value,
          unit);
      record.itemType = ClaimRewardType::Coin;
      SetCoinPrize(record, value * 2.0, unit);
      record.itemIcon = "coin";
      record.Percent = static_cast<int>(
          Hundredths(Sector(table, kCoinSector), &RedPackWheelServerData::probability));
    } else {
      // This type is what keeps DoSpin from saving or counting the draw, so no amount is written
      // for it.
      record.itemType = ClaimRewardType::WheelDouble;
      record._name = "奖励\n翻倍";
      record.desc = "下次获得转盘奖励翻倍";
      record.itemIcon = "fx_star";
      record.Percent = static_cast<int>(
          Hundredths(Sector(table, kDoubleSector), &RedPackWheelServerData::probability));
    }
  }
  RefreshView();
}
