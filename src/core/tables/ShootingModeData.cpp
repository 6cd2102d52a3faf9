// The shooting mode's table: one record of round values, the enemy kinds and the waves.
#include "core/tables/ShootingModeData.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Both ends are inclusive. T is deduced from the value and both limits, so all three need the same
// type, hence limits such as 0.0f beside a float. A value out of range is reported on the row but
// still returned unchanged.
template <class T>
T InRange(RowReader& row, std::string_view field, T value, T low, T high) {
  // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
  // refused too.
  if (!row.Failed() && !(value >= low && value <= high)) {
    row.Fail(field, "expected " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

// A positive number no larger than `high`: a speed, a rate, a size.
float PositiveUpTo(RowReader& row, std::string_view field, float high) {
  const float value = TableRules::Positive(row, field, row.Float(field));
  // Skipped when the row has already failed, so a value refused as not positive gets no second
  // message.
  if (!row.Failed() && value > high) row.Fail(field, "must be at most " + std::to_string(high));
  return value;
}

ShootingModeData::Round ReadRound(RowReader& row) {
  using Data = ShootingModeData;
  Data::Round r;
  r.weaponLevel = TableRules::CarLevel(row, "weaponLevel", row.Int("weaponLevel"));
  r.fireRate = PositiveUpTo(row, "fireRate", 30.0f);
  r.bulletSpeed = PositiveUpTo(row, "bulletSpeed", 60.0f);
  r.enemyBulletSpeed = PositiveUpTo(row, "enemyBulletSpeed", 60.0f);
  r.minXOffset = InRange(row, "minXOffset", row.Float("minXOffset"), 0.0f, Data::kViewWidth);
  r.maxXOffset = InRange(row, "maxXOffset", row.Float("maxXOffset"), 0.0f, Data::kViewWidth);
  r.minYOffset = InRange(row, "minYOffset", row.Float("minYOffset"), 0.0f, Data::kViewHeight);
  r.maxYOffset = InRange(row, "maxYOffset", row.Float("maxYOffset"), 0.0f, Data::kViewHeight);
  // Each border may pass alone while the pair does not: two borders of half the view each add up
  // to the full width and are refused.
  if (!row.Failed() && r.minXOffset + r.maxXOffset >= Data::kViewWidth) {
    row.Fail("maxXOffset", "the borders leave the car no room across the view");
  }
  if (!row.Failed() && r.minYOffset + r.maxYOffset >= Data::kViewHeight) {
    row.Fail("maxYOffset", "the borders leave the car no room up the view");
  }
  r.firstWaveDelay = InRange(row, "firstWaveDelay", row.Float("firstWaveDelay"), 0.0f, 30.0f);
  r.waveInterval = PositiveUpTo(row, "waveInterval", 60.0f);
  r.waveIntervalMin = PositiveUpTo(row, "waveIntervalMin", 60.0f);
  // Equal values pass.
  if (!row.Failed() && r.waveIntervalMin > r.waveInterval) {
    row.Fail("waveIntervalMin", "must not exceed waveInterval");
  }
  // The upper limit is the waveInterval read above, so that field has to come first: with an
  // interval of 5, a step from 0 to 5 passes.
  r.waveIntervalStep =
      InRange(row, "waveIntervalStep", row.Float("waveIntervalStep"), 0.0f, r.waveInterval);
  r.speedGrowth = InRange(row, "speedGrowth", row.Float("speedGrowth"), 0.0f, 1.0f);
  r.healthGrowth = InRange(row, "healthGrowth", row.Int("healthGrowth"), 0, 1000);
  r.maxLiveEnemies =
      InRange(row, "maxLiveEnemies", row.Int("maxLiveEnemies"), 1, Data::kMaxLiveEnemies);
  return r;
}

ShootingModeData::EnemyKind ReadKind(RowReader& row) {
  ShootingModeData::EnemyKind k;
  // Taken as written; Read checks it, since only there is the row's position known.
  k.Kind = row.Int("Kind");
  k.health = InRange(row, "health", row.Int("health"), 1, 1000000);
  k.speed = PositiveUpTo(row, "speed", 30.0f);
  k.shotChance = InRange(row, "shotChance", row.Int("shotChance"), 0, 100);
  k.shotTimeMin = InRange(row, "shotTimeMin", row.Float("shotTimeMin"), 0.0f, 60.0f);
  k.shotTimeMax = InRange(row, "shotTimeMax", row.Float("shotTimeMax"), 0.0f, 60.0f);
  if (!row.Failed() && k.shotTimeMax < k.shotTimeMin) {
    row.Fail("shotTimeMax", "must not be below shotTimeMin");
  }
  k.score = InRange(row, "score", row.Int("score"), 0, 100000);
  k.Sprite = TableRules::Icon(row, "Sprite");
  k.size = PositiveUpTo(row, "size", 4.0f);
  return k;
}

}  // namespace

const ShootingModeData::EnemyKind* ShootingModeData::GetKind(int kind) const {
  return FindRow(_EnemyKinds, kind, &EnemyKind::Kind);
}

void ShootingModeData::Read(TableReader& reader) {
  reader.ReadRecord([this](RowReader& root) {
    // Read into a local list because the table holds rows while the mode keeps one record. front()
    // needs the size check before it, and on failure _Round keeps its former value.
    std::vector<Round> rounds = root.Rows<Round>("_Round", ReadRound);
    if (!root.Failed() && rounds.size() != 1) root.Fail("_Round", "expected exactly one row");
    if (!root.Failed()) _Round = rounds.front();

    // Counts the rows as they are read and afterwards serves as the highest valid kind for the
    // waves, so the kinds must be read before them. Rows numbered 1, 2, 4 fail at the third, where
    // the counter is 3.
    int kinds = 0;
    _EnemyKinds = root.Rows<EnemyKind>("_EnemyKinds", [&kinds](RowReader& row) {
      EnemyKind kind = ReadKind(row);
      // Kinds run 1, 2, ... so that a wave names one by its number.
      if (!row.Failed() && kind.Kind != ++kinds) {
        row.Fail("Kind", "expected " + std::to_string(kinds));
      }
      // The counter already includes this row, so exactly kMaxKinds rows pass.
      if (!row.Failed() && kinds > kMaxKinds) {
        row.Fail("Kind", "at most " + std::to_string(kMaxKinds) + " kinds");
      }
      return kind;
    });
    if (!root.Failed() && _EnemyKinds.empty()) {
      root.Fail("_EnemyKinds", "expected at least one row");
    }

    int waves = 0;
    // The kind count is captured by value, final by now; the wave counter is captured by reference
    // because it must carry over from row to row.
    _Waves = root.Rows<Wave>("_Waves", [&waves, kinds](RowReader& row) {
      Wave wave;
      wave.Wave = row.Int("Wave");
      if (!row.Failed() && wave.Wave != ++waves) {
        row.Fail("Wave", "expected " + std::to_string(waves));
      }
      if (!row.Failed() && waves > kMaxWaves) {
        row.Fail("Wave", "at most " + std::to_string(kMaxWaves) + " waves");
      }
      wave.Formation = row.Enum<ShootingModeData::Formation>("Formation");
      // Keeps every accepted wave on a number that GetKind can find.
      wave.Kind = InRange(row, "Kind", row.Int("Kind"), 1, kinds);
      wave.Count = InRange(row, "Count", row.Int("Count"), 1, kMaxCount);
      wave.Spacing = PositiveUpTo(row, "Spacing", 3.0f);
      // A column stands one behind the other; every other shape spreads across the view.
      if (!row.Failed() && wave.Formation != ShootingModeData::Formation::Column &&
          static_cast<float>(wave.Count - 1) * wave.Spacing >= kViewWidth) {
        // Count enemies have Count - 1 gaps: 5 at a spacing of 1.5 span 6 units, and a single
        // enemy spans 0. The span runs between the outer positions and leaves out the enemies' own
        // size.
        row.Fail("Spacing", "the formation is wider than the view");
      }
      return wave;
    });
    if (!root.Failed() && _Waves.empty()) root.Fail("_Waves", "expected at least one row");
  });
}
