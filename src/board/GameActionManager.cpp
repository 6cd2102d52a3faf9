// The reward flies, the floating texts and the simple effect spawners.
#include "board/GameActionManager.h"

#include <algorithm>
#include <cmath>

#include "board/FxRaiseGold.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/Vector.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/UIGameManager.h"

namespace {

using PoolId = PoolEnums::PoolId;

// Timings of one flying sprite: it pops in after its turn, holds, then dives to the counter.
struct FlyTiming {
  float grow;
  float hold;
  float move;
};
constexpr FlyTiming kCoinFly{0.1f, 0.1f, 0.5f};
constexpr FlyTiming kDiamondFly{0.2f, 0.2f, 1.0f};
// Sprites leave one after another, this far apart.
constexpr float kFlyStagger = 0.2f / 3.0f;
// Half the side of the square around the start that sprites are scattered over.
constexpr float kFlyScatter = 2.0f;
constexpr int kRedPackSprites = 6;
// Shares in the air at once before the book has to grow: a few claims' worth of sprites.
constexpr std::size_t kFlightsReserved = 128;

// How many sprites carry an amount of coins (already normalised).
int CoinSpriteCount(double coins, int unit) {
  if (unit <= 0) return static_cast<int>(std::min(std::floor(coins), 6.0));
  if (unit == 1) return 6 + 11 + (coins <= 50.0 ? static_cast<int>(coins / 5.0) : 0);
  return 6 + 17 + (coins <= 50.0 ? static_cast<int>(coins / 3.0) : 0);
}

void Firework(platform::Vec3 position) {
  if (GameActionManager* effects = GameActionManager::Instance)
    effects->InstanceFxFireWork(position);
}

LedgerSave SaveOf(bool last) { return last ? LedgerSave::Now : LedgerSave::OnBeat; }

void CreditCoins(double share, int unit, LedgerEnums::Source source, platform::Vec3 end,
                 bool last) {
  Ledger::CreditCoins(share, unit, source, SaveOf(last));
  Firework(end);
}

void CreditDiamonds(int share, LedgerEnums::Source source, platform::Vec3 end, bool last) {
  Ledger::CreditDiamonds(share, source, SaveOf(last));
  Firework(end);
  if (UIGameManager* hud = UIGameManager::Instance) hud->FxShakeDiamonds();
}

// A share lands when the manager that launched it still has it on its book.
bool Landed(std::uint64_t flight) {
  GameActionManager* effects = GameActionManager::Instance;
  return effects && effects->Land(flight);
}

// Sends sprite `index` of a fly from around `start` to `end`; `arrive` runs when it lands,
// after the sprite is back in its pool. Without a pooled sprite it runs at once, so that a
// reward is never lost to a missing effect.
template <class Arrive>
void FlySprite(PoolId poolID, platform::Vec3 start, platform::Vec3 end, int index,
               const FlyTiming& timing, Arrive arrive) {
  platform::Node* sprite = PoolExtension::GetPool(poolID, true);
  if (!sprite) {
    arrive();
    return;
  }
  const platform::Vec3 offset{platform::Random::Range(-kFlyScatter, kFlyScatter),
                              platform::Random::Range(-kFlyScatter, kFlyScatter), 0.0f};
  sprite->SetPosition(start + offset);
  sprite->SetLocalScale(Vector::Vector3Zero);
  platform::Sequence fly = platform::Tweens::NewSequence();
  fly.Append(platform::Tweens::Scale(*sprite, Vector::Vector3One, timing.grow)
                 .SetEase(platform::Ease::OutBack));
  fly.AppendInterval(timing.hold);
  fly.Append(platform::Tweens::Move(*sprite, end, timing.move).SetEase(platform::Ease::InBack));
  fly.SetDelay(static_cast<float>(index) * kFlyStagger);
  fly.OnComplete([poolID, sprite, arrive] {
    PoolExtension::SetPool(poolID, *sprite);
    arrive();
  });
}

}  // namespace

void GameActionManager::InstanceFxCoins(platform::Vec3 start_position, platform::Vec3 end_position,
                                        double coins, int unit, LedgerEnums::Source source) {
  if (!std::isfinite(coins) || !(coins > 0.0)) return;
  if (unit < 0) Helper::FixNumber(coins, unit);
  if (coins > 1000.0) Helper::FixUnit(coins, unit);
  const int count = CoinSpriteCount(coins, unit);
  if (count <= 0) return;
  double share = coins / count;
  int shareUnit = unit;
  Helper::FixNumber(share, shareUnit);
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    const std::uint64_t flight = Launch(share, shareUnit, 0, source);
    FlySprite(PoolId::FxItem_Coins, start_position, end_position, i, kCoinFly,
              [flight, share, shareUnit, source, end_position, last] {
                if (Landed(flight)) CreditCoins(share, shareUnit, source, end_position, last);
              });
  }
}

void GameActionManager::InstanceFxDiamonds(platform::Vec3 start_position,
                                           platform::Vec3 end_position, int diamonds,
                                           LedgerEnums::Source source) {
  if (diamonds < 1) return;
  int count = diamonds;
  int share = 1;
  if (diamonds > 10) {
    const int rest = diamonds % 10;
    Ledger::CreditDiamonds(rest, source);
    count = 10;
    share = (diamonds - rest) / 10;
  }
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    const std::uint64_t flight = Launch(0.0, 0, share, source);
    FlySprite(PoolId::FxItem_Diamond, start_position, end_position, i, kDiamondFly,
              [flight, share, source, end_position, last] {
                if (Landed(flight)) CreditDiamonds(share, source, end_position, last);
              });
  }
}

void GameActionManager::InstanceFxRedPack(platform::Vec3 start_position,
                                          platform::Vec3 end_position, double amount, int unit,
                                          LedgerEnums::Source source) {
  if (!std::isfinite(amount) || !(amount > 0.0)) return;
  const long long fen = Ledger::YuanToFen(amount * std::pow(1000.0, std::max(0, unit)));
  if (fen <= 0 || !Ledger::CreditRedPackFen(fen, source)) return;
  for (int i = 0; i < kRedPackSprites; ++i) {
    FlySprite(PoolId::FxItemRedPack, start_position, end_position, i, kCoinFly, [] {});
  }
}

void GameActionManager::OnSingletonAwake() { inFlight_.reserve(kFlightsReserved); }

void GameActionManager::OnSingletonDestroy() {
  if (inFlight_.empty()) return;
  for (const InFlight& share : inFlight_) {
    Ledger::CreditCoins(share.coins, share.coinUnit, share.source, LedgerSave::OnBeat);
    Ledger::CreditDiamonds(share.diamonds, share.source, LedgerSave::OnBeat);
  }
  inFlight_.clear();
  // Exact: the save manager may have flushed already, and a share is often a fraction.
  platform::SettingsStore::Batch batch;
  PlayerData::FlushBalances();
  PlayerData::SaveDiamonds();
}

std::uint64_t GameActionManager::Launch(double coins, int coinUnit, int diamonds,
                                        LedgerEnums::Source source) {
  inFlight_.push_back({++lastFlightId_, coins, coinUnit, diamonds, source});
  return lastFlightId_;
}

bool GameActionManager::Land(std::uint64_t id) {
  const auto share = std::find_if(inFlight_.begin(), inFlight_.end(),
                                  [id](const InFlight& f) { return f.id == id; });
  if (share == inFlight_.end()) return false;
  *share = inFlight_.back();
  inFlight_.pop_back();
  return true;
}

platform::Node* GameActionManager::Place(PoolEnums::PoolId poolID, platform::Vec3 position) {
  platform::Node* effect = PoolExtension::GetPool(poolID, true);
  if (effect) effect->SetPosition(position);
  return effect;
}

void GameActionManager::InstanceFxFireWork(platform::Vec3 position) {
  Place(PoolId::FxExplode_Firework, position);
}

void GameActionManager::InstanceFxTap(platform::Vec3 position) { Place(FxTapUpgrade, position); }

void GameActionManager::InstanceFxTapFlower(platform::Vec3 position) {
  Place(PoolId::FxTapFlower, position);
}

void GameActionManager::InstanceFxTapCoins(platform::Vec3 position) {
  Place(PoolId::FxTapCoins, position);
}

void GameActionManager::InstanceFxTapBox(platform::Vec3 position) {
  Place(PoolId::FxTapBox, position);
}

void GameActionManager::InstanceFxTapDiamonds(platform::Vec3 position) {
  Place(PoolId::FxTapDiamonds, position);
}

void GameActionManager::InstanceFxLevelUpItems(platform::Vec3 position) {
  Place(PoolId::FxLevelUpItem, position);
}

void GameActionManager::InstanceFxLevelUp(platform::Vec3 position) {
  Place(PoolId::FxLevelUp, position);
}

void GameActionManager::FxDisplayGold(platform::Vec3 position, std::string_view value) {
  DisplayRaiseText(FxUIRaiseGold, position, {}, value);
}

void GameActionManager::DisplayRaiseText(PoolEnums::PoolId poolID, platform::Vec3 position,
                                         std::string_view prefix, std::string_view value) {
  platform::Node* object = PoolExtension::GetPool(poolID, true);
  if (!object) return;
  if (auto* raise = object->Get<FxRaiseGold>()) {
    raise->poolID = poolID;
    raise->Init(position, prefix, value);
  } else {
    // Not a floating text: it cannot show anything, so it goes straight back.
    PoolExtension::SetPool(poolID, *object);
  }
}
