// PlayerData: keys, defaults and text formats of the saved player state.
#include "core/PlayerData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/GameClock.h"
#include "core/Helper.h"
#include "core/MissionEnums.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"

// Holds the player's state in static fields and moves it to and from the settings store. Load
// fills the fields, repairing damaged or out-of-range entries with a log line, and must run before
// the per-index lists can be used, because it gives them their size. Game code then changes the
// fields and calls the matching save routine, which writes the same key that Load reads. Coins and
// coca also remember what the store holds, so an unchanged balance costs no write. Board cells,
// the preference helpers and the ad and rating flags bypass the fields and go straight to the
// store.
double PlayerData::Coins = 0;
int PlayerData::CoinUnit = 0;
double PlayerData::Coca = 0;
int PlayerData::CocaUnit = 0;
double PlayerData::Food = 0;
int PlayerData::FoodUnit = 0;
int PlayerData::LastLevelUnlocked = 1;
int PlayerData::Diamonds = 0;
int PlayerData::Level = 1;
int PlayerData::LevelRound = 1;
int PlayerData::HighLevelRound = 1;
int PlayerData::TotalTimeSpeedUp = 0;
int PlayerData::TotalTimeMoreCash = 0;
int PlayerData::TotalTimeDamage = 0;
int PlayerData::TotalTimeMultiRewardCoins = 0;
int PlayerData::TotalTimeAutom = 0;
int PlayerData::Exp = 0;
// The starting value 3 stands in three places: here, as Load's fallback and in Reset. Change them
// together, or a first start and a reset game will differ; the same goes for the other starting
// values.
int PlayerData::_LastNumberTurnSpin = 3;
bool PlayerData::IsWatchAdsForSpin = false;
std::string PlayerData::_LastTimeOnline;
std::string PlayerData::_LastTimeSpinLucky;
std::string PlayerData::_LastTimeWatchAdsForFreeDiamonds;
std::string PlayerData::_LastTimeAppearBonusReward;
std::string PlayerData::_LastTimeMultiRewardCoins;
std::string PlayerData::_LastTimeDailyQuest;
std::string PlayerData::_LastTimeAppearBonusCurrency;
std::string PlayerData::_LastTimeForSpeedUp;
std::string PlayerData::_LastTimeForMoreCash;
std::string PlayerData::_LastTimeForDamage;
std::string PlayerData::DefaultLanguage;
int PlayerData::OptimalKey = 0;
std::vector<int> PlayerData::ShopItemProfitPercent;
std::vector<int> PlayerData::ShopItemUpgradeProfitPercent;
std::vector<int> PlayerData::TutorialId;
std::vector<int> PlayerData::MissionId;
std::vector<int> PlayerData::MissionLevel;
std::vector<int> PlayerData::EquipmentUpgrade;
std::vector<int> PlayerData::UnlockGrid;
// How many "UnlockGrid-" keys Load reads, so it has to be known before UnlockGrid is filled.
int PlayerData::length_unlock_grid = 0;
std::vector<int> PlayerData::RewardCarList;
std::deque<int> PlayerData::OverCarQueue;
// The limits given to the latest Load; Reset puts the defaults back.
PlayerData::Limits PlayerData::LoadedLimits;
// What the store is believed to hold for coins and coca, as opposed to the live balance.
// SaveAmount compares against these pairs and skips a key that has not moved, so code that writes
// those keys by another way must update them too.
double PlayerData::_LastCoinSaved = 0;
int PlayerData::_LastCoinUnitSaved = 0;
double PlayerData::_LastCocaSaved = 0;
int PlayerData::_LastCocaUnitSaved = 0;

namespace {

// The first language of the language list.
constexpr std::string_view kDefaultLanguage = "en";
// Far above any board; guards the load against a damaged count.
constexpr int kMaxUnlockGrid = 1024;

// The current store is asked for on every call and not kept, so a store made current later is
// picked up at once.
platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

// IndexedKey("MissionId-", 3) gives "MissionId-3". Loading and saving both build their keys here,
// which keeps them in step.
std::string IndexedKey(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

// Column first, then row: column 2, row 0 is "ItemStatic-2-0". Swapping the two would read
// existing saves as a mirrored board.
std::string CellKey(int xColumn, int yRow) {
  std::string key = "ItemStatic-";
  key.append(std::to_string(xColumn)).append("-").append(std::to_string(yRow));
  return key;
}

// std::from_chars does not skip leading blanks, and the callers demand that the whole text is
// consumed, so blanks at both ends must go first. Only spaces and tabs are removed; a line break
// stays and makes the number unreadable.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// General number format with up to 15 significant digits ("1234.5", "1E-05"), written into
// `buffer`: the coins are saved on every beat, and a text of their own would allocate.
std::string_view FormatAmountValue(double value, std::array<char, 32>& buffer) {
  // The result code needs no check: the longest text at 15 digits, such as -1.23456789012345e-300,
  // has 22 characters and fits in 32. The returned view points into the caller's buffer, so it
  // must be used before that buffer goes away. At 15 digits the text read back may differ from the
  // double in its last bits.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  std::replace(buffer.data(), result.ptr, 'e', 'E');
  return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

// A number the store holds under `key` as another kind than the one the game writes there
// (a text where an int belongs, an int or a float where a text belongs); none when the key
// is missing or holds no number.
std::optional<double> NumberOfOtherKind(std::string_view key) {
  // Tries int, then float, then text. Each probe passes a default that would not normally be
  // stored, so getting something else back shows that the key holds that kind.
  platform::SettingsStore& store = Store();
  if (!store.HasKey(key)) return std::nullopt;
  constexpr int kProbe = std::numeric_limits<int>::min();
  // The smallest int could be a real entry, so when the probe comes back the key is read again
  // with default 0. A missing int now gives 0, while a stored smallest int still gives itself.
  if (const int number = store.GetInt(key, kProbe);
      number != kProbe || store.GetInt(key, 0) == kProbe)
    return static_cast<double>(number);
  if (const float real = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
      !std::isnan(real)) {
    return static_cast<double>(real);
  }
  const std::string text = store.GetString(key, "");
  const std::string_view trimmed = Trim(text);
  double parsed = 0;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed);
  // The number must use up the whole text: "12" passes, "12x" and an empty text give none. A text
  // such as "inf" does parse, so callers must check for a finite result themselves.
  if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size())
    return std::nullopt;
  return parsed;
}

// A stored int. A number stored as another kind is read as the nearest int, with a log
// line, instead of falling back silently: a balance or a tutorial flag is not lost to it.
int ReadInt(std::string_view key, int fallback) {
  // The ordinary case ends after one read. Only when the probe comes back are the rarer cases told
  // apart: a missing key gives the fallback silently, a stored smallest int is returned as it is,
  // and another kind of number is converted with a log line.
  platform::SettingsStore& store = Store();
  constexpr int kProbe = std::numeric_limits<int>::min();
  const int stored = store.GetInt(key, kProbe);
  if (stored != kProbe) return stored;
  if (!store.HasKey(key)) return fallback;
  if (store.GetInt(key, 0) == kProbe) return kProbe;
  const std::optional<double> number = NumberOfOtherKind(key);
  if (!number || !std::isfinite(*number)) {
    platform::Log::Error("saved \"" + std::string(key) + "\" is not a number; using " +
                         std::to_string(fallback));
    return fallback;
  }
  // The clamp comes before the cast because casting a double outside the int range is undefined:
  // 3e9 becomes 2147483647. Rounding takes halves away from zero, so 2.5 gives 3 and -2.5 gives
  // -3. The store itself is not changed here.
  const double rounded = std::round(std::clamp(
      *number, static_cast<double>(kProbe), static_cast<double>(std::numeric_limits<int>::max())));
  platform::Log::Error("saved \"" + std::string(key) + "\" is not stored as an int; using " +
                       std::to_string(static_cast<int>(rounded)));
  return static_cast<int>(rounded);
}

// The text of an amount's value; a number stored as an int or a float is taken as its text.
std::string ReadAmountText(std::string_view key) {
  platform::SettingsStore& store = Store();
  // The probe is a text that is no number, so getting it back means that no ordinary amount text
  // lies under the key.
  constexpr std::string_view kProbe = "\x01";
  std::string text = store.GetString(key, kProbe);
  if (text != kProbe) return text;
  if (!store.HasKey(key)) return "0";
  const std::optional<double> number = NumberOfOtherKind(key);
  // Nothing usable was found, so the probe goes back to LoadAmount, which fails to parse it, logs
  // it and starts from 0.
  if (!number) return text;
  std::array<char, 32> buffer;
  text = std::string(FormatAmountValue(*number, buffer));
  platform::Log::Error("saved \"" + std::string(key) + "\" is not stored as a text; using " + text);
  return text;
}

// A stored big amount. A damaged or negative value reads as (0, 0) and a unit outside 0 to
// `largestUnit` as the nearest of the two, so the game can go on. `storedValue` and
// `storedUnit` say what the store holds (NaN for a text that is not a number), so that the
// next save writes the repaired amount.
void LoadAmount(std::string_view valueKey, std::string_view unitKey, int largestUnit, double& value,
                int& unit, double& storedValue, int& storedUnit) {
  // The order matters: parse the value, note what the store holds, clamp the unit, reject bad
  // values, normalise, then cap. The stored pair is taken before the repairs, so a repaired amount
  // differs from it and SaveAmount writes it.
  const std::string text = ReadAmountText(valueKey);
  const std::string_view trimmed = Trim(text);
  double parsed = 0;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed);
  const bool number = result.ec == std::errc() && result.ptr == trimmed.data() + trimmed.size() &&
                      std::isfinite(parsed);
  // NaN compares unequal to everything, itself included, so after an unreadable text the next save
  // with a finite value is sure to write the key.
  storedValue = number ? parsed : std::numeric_limits<double>::quiet_NaN();
  storedUnit = ReadInt(unitKey, 0);
  // The inner max keeps the bounds in order even for a negative largestUnit; std::clamp is
  // undefined when the high bound is below the low one.
  unit = std::clamp(storedUnit, 0, std::max(largestUnit, 0));
  if (unit != storedUnit) {
    platform::Log::Error("saved \"" + std::string(unitKey) + "\" " + std::to_string(storedUnit) +
                         " is outside 0.." + std::to_string(largestUnit) + "; using " +
                         std::to_string(unit));
  }
  value = parsed;
  if (!number || parsed < 0) {
    platform::Log::Error("saved \"" + std::string(valueKey) + "\" '" + text + "' is " +
                         (number ? "negative" : "not a number") + "; using 0");
    value = 0;
    // The unit goes to 0 together with the value, so a zero has one form. A save holding -5 at
    // unit 3 loads as (0, 0) while the stored pair stays (-5, 3), and the next save rewrites both
    // keys.
    unit = 0;
    return;
  }
  // In the normal form the game keeps (a value under 10000); an amount beyond the largest
  // unit stops there, as the ledger stops a balance.
  Helper::FixUnit(value, unit);
  // Normalising can lift the unit past the clamp made above, so the cap has to be tested again
  // here.
  if (unit > std::max(largestUnit, 0)) {
    platform::Log::Error("saved \"" + std::string(valueKey) + "\" '" + text +
                         "' is beyond the largest amount; using 10000 at unit " +
                         std::to_string(std::max(largestUnit, 0)));
    value = 10000.0;
    unit = std::max(largestUnit, 0);
  }
}

// A stored int that the game keeps within [low, high]; outside it the nearest bound.
int LoadInt(std::string_view key, int fallback, int low, int high) {
  // ReadInt settles the kind of the entry and the clamp then settles its range. A stored
  // "PlayerDiamonds" of -5 loads as 0 with a log line, while the store keeps -5 until SaveDiamonds
  // runs. Callers must pass low no greater than high.
  const int stored = ReadInt(key, fallback);
  const int value = std::clamp(stored, low, high);
  if (value != stored) {
    platform::Log::Error("saved \"" + std::string(key) + "\" " + std::to_string(stored) +
                         " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                         "; using " + std::to_string(value));
  }
  return value;
}

// Rewrites the value key when the value changed at all and the unit key when the unit
// changed: at unit 1 or above a fraction of the value is hundreds of coins or more.
void SaveAmount(std::string_view valueKey, std::string_view unitKey, double value, int unit,
                double& lastValue, int& lastUnit) {
  // A value saved without its unit would come back a thousand times off.
  platform::SettingsStore::Batch batch;
  // The comparison is exact, so the smallest change is written. Going from (2.5, 1) to (2.75, 1)
  // rewrites only the value key, yet that quarter is 250 coins. The remembered value moves only
  // after a write.
  if (value != lastValue) {
    if (!std::isfinite(value)) {
      // Keeping the last good value beats writing a text that cannot be read back.
      platform::Log::Error("not saving \"" + std::string(valueKey) + "\": not a finite number");
    } else {
      std::array<char, 32> buffer;
      Store().SetString(valueKey, FormatAmountValue(value, buffer));
      lastValue = value;
    }
  }
  if (unit != lastUnit) {
    Store().SetInt(unitKey, unit);
    lastUnit = unit;
  }
}

// A time stamp goes with the latest time the game has seen, so that a clock set back
// afterwards cannot make it look as if the stamp lay ahead.
void SaveStamp(std::string_view key, const std::string& stamp) {
  // The batch keeps the stamp and the clock's own save together. The caller sets the stamp field
  // first; this only writes it.
  platform::SettingsStore::Batch batch;
  Store().SetString(key, stamp);
  GameClock::Save();
}

// Splits at `separator`, skipping empty pieces; a piece that is not an int is dropped.
template <typename List>
List ParseList(std::string_view key, char separator) {
  // With ',' the text "3,,x,7" gives 3 and 7: the empty piece is skipped silently and "x" is
  // logged. One bad piece therefore does not cost the rest of the list, though later elements move
  // up. A missing key gives an empty list.
  const std::string text = Store().GetString(key, "");
  List list;
  std::string_view rest = text;
  while (!rest.empty()) {
    // Without a further separator find returns npos, and the min turns that into the end of the
    // text, so the last piece is handled like the others.
    const std::size_t end = std::min(rest.find(separator), rest.size());
    const std::string_view piece = Trim(rest.substr(0, end));
    // Removes the piece and its separator. The last piece has no separator, and the min stops
    // remove_prefix from going beyond the end, which would be undefined. This step also precedes
    // both continue statements, so the loop always moves on.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (piece.empty()) continue;
    int value = 0;
    const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (result.ec != std::errc() || result.ptr != piece.data() + piece.size()) {
      platform::Log::Error("saved \"" + std::string(key) + "\" holds a piece that is not a number");
      continue;
    }
    list.push_back(value);
  }
  return list;
}

// The counterpart of ParseList, to be used with the same separator; an empty list becomes an empty
// text, which reads back as an empty list. With '-' the elements must not be negative, since the
// sign would be read as a separator.
template <typename List>
std::string JoinList(const List& list, char separator) {
  std::string text;
  for (const int value : list) {
    if (!text.empty()) text += separator;
    text += std::to_string(value);
  }
  return text;
}

// One int key per element; with `low` set, an element below it reads as `low`.
std::vector<int> LoadIntList(std::string_view prefix, int count,
                             int low = std::numeric_limits<int>::min()) {
  // A negative count gives an empty list, and a missing key reads as 0. The index in the key is
  // the index in the list, so element 4 comes from the key ending in 4.
  std::vector<int> list(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    list[static_cast<std::size_t>(i)] =
        LoadInt(IndexedKey(prefix, i), 0, low, std::numeric_limits<int>::max());
  }
  return list;
}

// Cars waiting for a free cell hold car levels: one outside the car table is kept at the
// nearest level it has, with a log line, rather than given as the table's first row unseen.
void RepairCarLevels(std::vector<int>& levels, std::string_view key) {
  // Repairs the list in memory only: level 0 becomes 1, and a level above the table becomes
  // kCarLevelCount. The number and order of the cars stay the same. The store follows at the next
  // SaveRewardCar.
  for (int& level : levels) {
    const int repaired = std::clamp(level, 1, PlayerData::kCarLevelCount);
    if (repaired == level) continue;
    platform::Log::Error("saved \"" + std::string(key) + "\" holds car level " +
                         std::to_string(level) + "; using " + std::to_string(repaired));
    level = repaired;
  }
}

// The sign is tested before the cast, because a negative index cast to size_t would become a huge
// number. Before Load and after Reset the lists are empty, so every index fails here and is
// logged.
bool InRange(const std::vector<int>& list, int index, std::string_view listName) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return true;
  platform::Log::Error("PlayerData." + std::string(listName) + ": index " + std::to_string(index) +
                       " outside 0.." + std::to_string(static_cast<int>(list.size()) - 1));
  return false;
}

// An index outside the list reads as 0, which callers see as nothing bought, no progress or not
// completed, never as a crash.
int Element(const std::vector<int>& list, int index, std::string_view listName) {
  return InRange(list, index, listName) ? list[static_cast<std::size_t>(index)] : 0;
}

// The list and the store change together or not at all. Unlike SaveLevelElement this never grows
// the list, so these lists keep the length that Load gave them.
void SaveElement(std::vector<int>& list, int index, int value, std::string_view listName,
                 std::string_view keyPrefix) {
  if (!InRange(list, index, listName)) return;
  list[static_cast<std::size_t>(index)] = value;
  Store().SetInt(IndexedKey(keyPrefix, index), value);
}

// Element level - 1 of a per-car-level list, growing it with zeros when needed.
void SaveLevelElement(std::vector<int>& list, int itemLevel, int value, std::string_view listName,
                      std::string_view keyPrefix) {
  // Car levels count from 1 and list indexes from 0: level 5 is element 4 and, for purchases, the
  // key "ShopBuyTimeItem-4". The getters subtract 1 in the same way, so both sides must change
  // together.
  const int index = itemLevel - 1;
  if (index < 0) {
    platform::Log::Error("PlayerData." + std::string(listName) + ": car level " +
                         std::to_string(itemLevel) + " below 1");
    return;
  }
  // With 3 elements and car level 6, the index is 5 and the list grows to 6. The new elements 3
  // and 4 are zeros in memory only; their missing keys read as 0 in any case.
  if (static_cast<std::size_t>(index) >= list.size())
    list.resize(static_cast<std::size_t>(index) + 1, 0);
  list[static_cast<std::size_t>(index)] = value;
  Store().SetInt(IndexedKey(keyPrefix, index), value);
}

}  // namespace

// Fills the fields from the store without writing the repairs back; they reach the store when the
// matching save routine runs. Calling it again replaces the fields, so unsaved changes are lost.
void PlayerData::Load(const Limits& limits) {
  LoadedLimits = limits;
  GameClock::Load();
  constexpr int kAny = std::numeric_limits<int>::max();
  platform::SettingsStore& store = Store();
  LoadAmount("PlayerCoins", "PlayerCoinsUnit", limits.largestUnit, Coins, CoinUnit, _LastCoinSaved,
             _LastCoinUnitSaved);
  LoadAmount("PlayerCoca", "PlayerCocaUnit", limits.largestUnit, Coca, CocaUnit, _LastCocaSaved,
             _LastCocaUnitSaved);
  // Food has no remembered stored pair, so what the store held goes into these locals and is
  // dropped.
  double storedFood = 0;
  int storedFoodUnit = 0;
  LoadAmount("PlayerFood", "PlayerFoodUnit", limits.largestUnit, Food, FoodUnit, storedFood,
             storedFoodUnit);
  LastLevelUnlocked = LoadInt("PlayerLevelUnlocked", 1, 1, kCarLevelCount);
  Diamonds = LoadInt("PlayerDiamonds", 0, 0, kAny);
  // The max keeps the range valid when a limits object holds a maximum level below 1.
  Level = LoadInt("PlayerLevel", 1, 1, std::max(limits.maxLevel, 1));
  LevelRound = LoadInt("PlayerLevelRound", 1, 1, kAny);
  HighLevelRound = LoadInt("PlayerHighLevelRound", 1, 1, kAny);
  TotalTimeSpeedUp = LoadInt("PlayerTotalTimeSpeedUp", 0, 0, kAny);
  TotalTimeMoreCash = LoadInt("PlayerTotalTimeMoreCash", 0, 0, kAny);
  TotalTimeDamage = LoadInt("PlayerTotalTimeDamage", 0, 0, kAny);
  TotalTimeMultiRewardCoins = LoadInt("PlayerTotalTimeMultiRewardCoins", 0, 0, kAny);
  TotalTimeAutom = LoadInt("KeyTimeTotalAutom", 0, 0, kAny);
  Exp = LoadInt("PlayerExp", 0, 0, kAny);
  _LastNumberTurnSpin = LoadInt("PlayerNumberTurnSpin", 3, 0, GameConfig::MaxNumberTurnForSpin);
  // The clamp to 0..1 comes first, so any stored number above 1 counts as watched, and any below 0
  // as not.
  IsWatchAdsForSpin = LoadInt("PlayerWatchForSpin", 0, 0, 1) == 1;
  // A first start counts as online now, so it pays no offline earnings.
  _LastTimeOnline = store.GetString("PlayerTimeOnline", Helper::GetUtcTimeString());
  // The default stamp for timers that have never run. Reset uses the same call, so a reset game
  // and a first start agree.
  const std::string never = Helper::GetDefaultUTCTimeString();
  _LastTimeSpinLucky = store.GetString("PlayerTimeSpin", never);
  _LastTimeWatchAdsForFreeDiamonds = store.GetString("PlayerTimeWatchAdsFreeDiamonds", never);
  _LastTimeAppearBonusReward = store.GetString("PlayerAppearBonus", never);
  _LastTimeMultiRewardCoins = store.GetString("PlayerMultiRewardCoins", never);
  _LastTimeDailyQuest = store.GetString("PlayerTimeDailyQuest", never);
  _LastTimeAppearBonusCurrency = store.GetString("PlayerAppearCurrency", never);
  _LastTimeForSpeedUp = store.GetString("PlayerTimeSpeedUp", never);
  _LastTimeForMoreCash = store.GetString("PlayerTimeMoreCash", never);
  _LastTimeForDamage = store.GetString("PlayerTimeDamage", never);
  DefaultLanguage = store.GetString("PlayerLanguage", kDefaultLanguage);
  OptimalKey = LoadInt("OptimalKey", 0, 0, kAny);

  // Counts of purchases, upgrades and mission progress never go below 0.
  ShopItemProfitPercent = LoadIntList("ShopBuyTimeItem-", kCarLevelCount, 0);
  ShopItemUpgradeProfitPercent = LoadIntList("ShopUpgradeTimeItem-", kCarLevelCount, 0);
  // No lower bound is set here, unlike the lists of counts around it. Only the value 1 counts as
  // completed, so another number simply reads as not completed.
  TutorialId = LoadIntList("TutorialId-", kTutorialCount);
  MissionId = LoadIntList("MissionId-", MissionEnums::GetSize(), 0);
  MissionLevel = LoadIntList("MissionLevel-", MissionEnums::GetSize(), 0);
  EquipmentUpgrade = LoadIntList("EquipmentUpgrade-", kAbilityCount, 0);
  length_unlock_grid = store.GetInt("LengthUnlockGrid", 0);
  // A count out of range is replaced by 0, not by the nearest bound: 5000 reads no flags at all
  // instead of 1024 doubtful ones.
  if (length_unlock_grid < 0 || length_unlock_grid > kMaxUnlockGrid) {
    platform::Log::Error("saved \"LengthUnlockGrid\" " + std::to_string(length_unlock_grid) +
                         " is out of range; reading no unlock flags");
    length_unlock_grid = 0;
  }
  UnlockGrid = LoadIntList("UnlockGrid-", length_unlock_grid);

  RewardCarList = ParseList<std::vector<int>>("RewardCar", ',');
  RepairCarLevels(RewardCarList, "RewardCar");
  OverCarQueue = ParseList<std::deque<int>>("OverCarQueue", '-');
}

// Loads with the default limits, which also replace the LoadedLimits of an earlier call.
void PlayerData::Load() { Load(Limits{}); }

// Writes a chosen part of the state as one batch. Rounds, time stamps, boosts other than the
// speed-up, lists and reward cars are not included and need their own save routines. The queue of
// waiting cars is written here, so a change to it needs this call.
void PlayerData::Save() {
  platform::SettingsStore::Batch batch;
  SaveCoins();
  SaveUnlockItemLevel();
  SaveDiamonds();
  SaveCoca();
  SaveLevel();
  SaveTotalTimeSpeedUp();
  SaveExp();
  Store().SetString("OverCarQueue", JoinList(OverCarQueue, '-'));
}

void PlayerData::SaveCoins() {
  SaveAmount("PlayerCoins", "PlayerCoinsUnit", Coins, CoinUnit, _LastCoinSaved, _LastCoinUnitSaved);
}

void PlayerData::SaveCoca() {
  SaveAmount("PlayerCoca", "PlayerCocaUnit", Coca, CocaUnit, _LastCocaSaved, _LastCocaUnitSaved);
}

// SaveAmount opens a batch of its own for each balance; the outer one here joins both balances
// into a single group.
void PlayerData::FlushBalances() {
  platform::SettingsStore::Batch batch;
  SaveCoins();
  SaveCoca();
}

// This and the plain routines below write the field as it stands, with no comparison and no range
// check. Ranges are enforced by Load, so a value outside them is saved and then cut back at the
// next start.
void PlayerData::SaveUnlockItemLevel() { Store().SetInt("PlayerLevelUnlocked", LastLevelUnlocked); }
void PlayerData::SaveDiamonds() { Store().SetInt("PlayerDiamonds", Diamonds); }
void PlayerData::SaveLevel() { Store().SetInt("PlayerLevel", Level); }
void PlayerData::SaveLevelRound() { Store().SetInt("PlayerLevelRound", LevelRound); }
void PlayerData::SaveHighLevelRound() { Store().SetInt("PlayerHighLevelRound", HighLevelRound); }
void PlayerData::SaveTotalTimeSpeedUp() {
  Store().SetInt("PlayerTotalTimeSpeedUp", TotalTimeSpeedUp);
}
void PlayerData::SaveTotalTimeMoreCash() {
  Store().SetInt("PlayerTotalTimeMoreCash", TotalTimeMoreCash);
}
void PlayerData::SaveTotalTimeDamage() { Store().SetInt("PlayerTotalTimeDamage", TotalTimeDamage); }
void PlayerData::SaveTotalTimeMultiRewardCoins() {
  Store().SetInt("PlayerTotalTimeMultiRewardCoins", TotalTimeMultiRewardCoins);
}
// The key does not follow the "Player..." pattern of its neighbours. It must stay the same as in
// Load, or existing saves lose this total.
void PlayerData::SaveTotalTimeAutom() { Store().SetInt("KeyTimeTotalAutom", TotalTimeAutom); }
void PlayerData::SaveExp() { Store().SetInt("PlayerExp", Exp); }
void PlayerData::SaveNumberTurnSpin() {
  Store().SetInt("PlayerNumberTurnSpin", _LastNumberTurnSpin);
}
void PlayerData::SaveSateWatchAdsForSpin() {
  Store().SetInt("PlayerWatchForSpin", IsWatchAdsForSpin ? 1 : 0);
}
void PlayerData::SaveLastTimeOnline() { SaveStamp("PlayerTimeOnline", _LastTimeOnline); }
void PlayerData::SaveLastTimeSpinLucky() { SaveStamp("PlayerTimeSpin", _LastTimeSpinLucky); }
void PlayerData::SaveLastTimeWatchAdsForFreeDiamonds() {
  SaveStamp("PlayerTimeWatchAdsFreeDiamonds", _LastTimeWatchAdsForFreeDiamonds);
}
void PlayerData::SaveLastTimeAppearBonusReward() {
  SaveStamp("PlayerAppearBonus", _LastTimeAppearBonusReward);
}
void PlayerData::SaveLastTimeMultiRewardCoins() {
  SaveStamp("PlayerMultiRewardCoins", _LastTimeMultiRewardCoins);
}
void PlayerData::SaveTimeDailyQuest() { SaveStamp("PlayerTimeDailyQuest", _LastTimeDailyQuest); }
void PlayerData::SaveLastTimeAppearBonusCurrency() {
  SaveStamp("PlayerAppearCurrency", _LastTimeAppearBonusCurrency);
}
void PlayerData::SaveTimeForSpeedUp() { SaveStamp("PlayerTimeSpeedUp", _LastTimeForSpeedUp); }
void PlayerData::SaveTimeForMoreCash() { SaveStamp("PlayerTimeMoreCash", _LastTimeForMoreCash); }
void PlayerData::SaveTimeForDamage() { SaveStamp("PlayerTimeDamage", _LastTimeForDamage); }
void PlayerData::SaveDefaultLanguage() { Store().SetString("PlayerLanguage", DefaultLanguage); }
void PlayerData::SaveOptimalKey() { Store().SetInt("OptimalKey", OptimalKey); }

// Board cells have no copy in memory: the level goes straight to the store, and Reset does not
// touch it.
void PlayerData::SaveItemStatic(int item_level, int xColumn, int yRow) {
  Store().SetInt(CellKey(xColumn, yRow), item_level);
}

// -1 stands for a cell that was never written, and ToJson leaves such cells out.
int PlayerData::LoadLevelItemStatic(int xColumn, int yRow) {
  return Store().GetInt(CellKey(xColumn, yRow), -1);
}

// numberBuy is the new total for that car level, not an amount to add; callers read the old count
// and pass the sum.
void PlayerData::SaveItemProfitCoefficient(int itemLevel, int numberBuy) {
  SaveLevelElement(ShopItemProfitPercent, itemLevel, numberBuy, "ShopItemProfitPercent",
                   "ShopBuyTimeItem-");
}

int PlayerData::GetNumberBuyItemProfitCoefficient(int itemLevel) {
  return Element(ShopItemProfitPercent, itemLevel - 1, "ShopItemProfitPercent");
}

void PlayerData::SaveItemUpgradeProfitCoefficient(int itemLevel, int numberUpgrade) {
  SaveLevelElement(ShopItemUpgradeProfitPercent, itemLevel, numberUpgrade,
                   "ShopItemUpgradeProfitPercent", "ShopUpgradeTimeItem-");
}

int PlayerData::GetNumberUpgradeItemProfitCoefficient(int itemLevel) {
  return Element(ShopItemUpgradeProfitPercent, itemLevel - 1, "ShopItemUpgradeProfitPercent");
}

// An unknown id, or a call before Load, is logged and reads as not completed.
bool PlayerData::IsTutorialCompleted(int id) { return Element(TutorialId, id, "TutorialId") == 1; }

void PlayerData::SaveTutorial(int id, bool isComplete) {
  SaveElement(TutorialId, id, isComplete ? 1 : 0, "TutorialId", "TutorialId-");
}

int PlayerData::GetMissionValue(int id) { return Element(MissionId, id, "MissionId"); }

void PlayerData::SaveMissionValue(int id, int value) {
  SaveElement(MissionId, id, value, "MissionId", "MissionId-");
}

int PlayerData::GetMissionLevel(int id) { return Element(MissionLevel, id, "MissionLevel"); }

void PlayerData::SaveMissionLevel(int id, int level) {
  SaveElement(MissionLevel, id, level, "MissionLevel", "MissionLevel-");
}

int PlayerData::GetEquipmentUpgrade(int id) {
  return Element(EquipmentUpgrade, id, "EquipmentUpgrade");
}

void PlayerData::SaveEquipmentUpgrade(int id, int level) {
  SaveElement(EquipmentUpgrade, id, level, "EquipmentUpgrade", "EquipmentUpgrade-");
}

void PlayerData::SaveRewardCar() { Store().SetString("RewardCar", JoinList(RewardCarList, ',')); }

// These overloads keep nothing in memory: without an argument they read the store, with one they
// write it. A missing key reads as false.
bool PlayerData::IsRemoveAds() { return Store().GetInt("RemoveAds", 0) == 1; }
void PlayerData::IsRemoveAds(bool value) { Store().SetInt("RemoveAds", value ? 1 : 0); }
bool PlayerData::IsOpenRate() { return Store().GetInt("RateOpened", 0) == 1; }
void PlayerData::IsOpenRate(bool value) { Store().SetInt("RateOpened", value ? 1 : 0); }

// The type of the second argument chooses the overload and so the kind of entry in the store; use
// the same type to save and to load. A double is ambiguous between int and float and does not
// compile. These reads go directly to the store, without the conversion that ReadInt does.
std::string PlayerData::LoadPref(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
int PlayerData::LoadPref(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerData::LoadPref(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
void PlayerData::SavePref(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
void PlayerData::SavePref(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerData::SavePref(std::string_view key, float value) { Store().SetFloat(key, value); }

// Empties the store but leaves the fields alone. Load or Reset should follow before balances are
// saved, because SaveAmount still compares with the old remembered pair and would skip an
// unchanged balance.
void PlayerData::Clear() { Store().DeleteAll(); }

// A snapshot mostly of the fields, including unsaved changes; the two flags and the board cells
// are read from the store. Columns and rows bound the cells that are looked up, and 0 for either
// adds none.
platform::Json PlayerData::ToJson(int columns, int rows) {
  platform::Json player = {
      {"Coins", Coins},
      {"CoinUnit", CoinUnit},
      {"Coca", Coca},
      {"CocaUnit", CocaUnit},
      {"Food", Food},
      {"FoodUnit", FoodUnit},
      {"LastLevelUnlocked", LastLevelUnlocked},
      {"Diamonds", Diamonds},
      {"Level", Level},
      {"LevelRound", LevelRound},
      {"HighLevelRound", HighLevelRound},
      {"TotalTimeSpeedUp", TotalTimeSpeedUp},
      {"TotalTimeMoreCash", TotalTimeMoreCash},
      {"TotalTimeDamage", TotalTimeDamage},
      {"TotalTimeMultiRewardCoins", TotalTimeMultiRewardCoins},
      {"TotalTimeAutom", TotalTimeAutom},
      {"Exp", Exp},
      {"_LastNumberTurnSpin", _LastNumberTurnSpin},
      {"IsWatchAdsForSpin", IsWatchAdsForSpin},
      {"_LastTimeOnline", _LastTimeOnline},
      {"_LastTimeSpinLucky", _LastTimeSpinLucky},
      {"_LastTimeWatchAdsForFreeDiamonds", _LastTimeWatchAdsForFreeDiamonds},
      {"_LastTimeAppearBonusReward", _LastTimeAppearBonusReward},
      {"_LastTimeMultiRewardCoins", _LastTimeMultiRewardCoins},
      {"_LastTimeDailyQuest", _LastTimeDailyQuest},
      {"_LastTimeAppearBonusCurrency", _LastTimeAppearBonusCurrency},
      {"_LastTimeForSpeedUp", _LastTimeForSpeedUp},
      {"_LastTimeForMoreCash", _LastTimeForMoreCash},
      {"_LastTimeForDamage", _LastTimeForDamage},
      {"DefaultLanguage", DefaultLanguage},
      {"OptimalKey", OptimalKey},
      {"length_unlock_grid", length_unlock_grid},
      {"_LastCoinSaved", _LastCoinSaved},
      {"_LastCoinUnitSaved", _LastCoinUnitSaved},
      {"_LastCocaSaved", _LastCocaSaved},
      {"_LastCocaUnitSaved", _LastCocaUnitSaved},
      {"IsRemoveAds", IsRemoveAds()},
      {"IsOpenRate", IsOpenRate()},
      {"ShopItemProfitPercent", ShopItemProfitPercent},
      {"ShopItemUpgradeProfitPercent", ShopItemUpgradeProfitPercent},
      {"TutorialId", TutorialId},
      {"MissionId", MissionId},
      {"MissionLevel", MissionLevel},
      {"EquipmentUpgrade", EquipmentUpgrade},
      {"UnlockGrid", UnlockGrid},
      {"RewardCarList", RewardCarList},
      {"OverCarQueue", OverCarQueue},
  };
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const std::string key = CellKey(x, y);
      const int level = Store().GetInt(key, -1);
      // Only cells that hold something other than -1 appear, under their store key, so a missing
      // key in the output means an unwritten cell.
      if (level != -1) player[key] = level;
    }
  }
  return player;
}

int PlayerData::AddSaturated(int count, int added) {
  // The limit is moved to the other side so that the test itself cannot overflow. With count
  // 2147483600 and added 100 the bound is 2147483547, count is above it, and the result is the
  // largest int. The negative branch mirrors this, and it holds even when added is the smallest
  // int.
  if (added > 0 && count > std::numeric_limits<int>::max() - added) {
    return std::numeric_limits<int>::max();
  }
  if (added < 0 && count < std::numeric_limits<int>::min() - added) {
    return std::numeric_limits<int>::min();
  }
  return count + added;
}

// Returns the fields to their starting values without touching the store, so it suits a game whose
// store is empty or about to be replaced.
void PlayerData::Reset() {
  Coins = 0;
  CoinUnit = 0;
  Coca = 0;
  CocaUnit = 0;
  Food = 0;
  FoodUnit = 0;
  LastLevelUnlocked = 1;
  Diamonds = 0;
  Level = 1;
  LevelRound = 1;
  HighLevelRound = 1;
  TotalTimeSpeedUp = 0;
  TotalTimeMoreCash = 0;
  TotalTimeDamage = 0;
  TotalTimeMultiRewardCoins = 0;
  TotalTimeAutom = 0;
  Exp = 0;
  _LastNumberTurnSpin = 3;
  IsWatchAdsForSpin = false;
  const std::string never = Helper::GetDefaultUTCTimeString();
  // The current time, not the "never" stamp, for the same reason as in Load: a long absence would
  // otherwise be counted as time offline.
  _LastTimeOnline = Helper::GetUtcTimeString();
  for (std::string* stamp :
       {&_LastTimeSpinLucky, &_LastTimeWatchAdsForFreeDiamonds, &_LastTimeAppearBonusReward,
        &_LastTimeMultiRewardCoins, &_LastTimeDailyQuest, &_LastTimeAppearBonusCurrency,
        &_LastTimeForSpeedUp, &_LastTimeForMoreCash, &_LastTimeForDamage}) {
    *stamp = never;
  }
  DefaultLanguage = std::string(kDefaultLanguage);
  OptimalKey = 0;
  for (std::vector<int>* list :
       {&ShopItemProfitPercent, &ShopItemUpgradeProfitPercent, &TutorialId, &MissionId,
        &MissionLevel, &EquipmentUpgrade, &UnlockGrid, &RewardCarList}) {
    // The lists end up empty, not filled with zeros, so the per-index getters log and return 0
    // until Load gives the lists their length again.
    list->clear();
  }
  length_unlock_grid = 0;
  OverCarQueue.clear();
  // The remembered pairs go to 0 along with the balances, so a save straight afterwards writes
  // nothing. This matches an empty store, where missing amounts read as 0.
  _LastCoinSaved = 0;
  _LastCoinUnitSaved = 0;
  _LastCocaSaved = 0;
  _LastCocaUnitSaved = 0;
  LoadedLimits = {};
  GameClock::Reset();
}
