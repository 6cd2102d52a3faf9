// The reward flies, the floating texts and the simple effect spawners.
#include "board/GameActionManager.h"

#include <algorithm>
#include <cmath>

#include "board/FXCoin.h"
#include "board/FxLevelUp.h"
#include "board/FxRaiseGold.h"
#include "core/ActionManagerExtension.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/Vector.h"
#include "platform/random.h"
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

// A sprite lands: its share shows on the counter now, if the manager that launched it still
// has it on its book.
void ShowCoins(std::uint64_t flight, platform::Vec3 end) {
  GameActionManager* effects = GameActionManager::Instance;
  if (!effects || !effects->Land(flight)) return;
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUICoins);
  Firework(end);
}

void ShowDiamonds(std::uint64_t flight, platform::Vec3 end) {
  GameActionManager* effects = GameActionManager::Instance;
  if (!effects || !effects->Land(flight)) return;
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUIDiamonds);
  Firework(end);
  if (UIGameManager* hud = UIGameManager::Instance) hud->FxShakeDiamonds();
}

// Sends sprite `index` of a fly from around `start` to `end`; `arrive` runs when it lands,
// after the sprite is back in its pool. Without a pooled sprite it runs at once, so that the
// counter still catches up.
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
  // The shares go on the book first, so that the counter the credit refreshes leaves them out.
  const std::uint64_t first = Launch(count, share, shareUnit, 0);
  // Booked and saved whole before anything flies: the sprites are only its picture.
  Ledger::CreditCoins(coins, unit, source);
  for (int i = 0; i < count; ++i) {
    const std::uint64_t flight = first + static_cast<std::uint64_t>(i);
    FlySprite(PoolId::FxItem_Coins, start_position, end_position, i, kCoinFly,
              [flight, end_position] { ShowCoins(flight, end_position); });
  }
}

void GameActionManager::InstanceFxDiamonds(platform::Vec3 start_position,
                                           platform::Vec3 end_position, int diamonds,
                                           LedgerEnums::Source source) {
  if (diamonds < 1) return;
  // Ten sprites at most; a remainder beyond whole tenths shows at once.
  const int count = std::min(diamonds, 10);
  const int share = diamonds / count;
  const std::uint64_t first = Launch(count, 0.0, 0, share);
  Ledger::CreditDiamonds(diamonds, source);
  for (int i = 0; i < count; ++i) {
    const std::uint64_t flight = first + static_cast<std::uint64_t>(i);
    FlySprite(PoolId::FxItem_Diamond, start_position, end_position, i, kDiamondFly,
              [flight, end_position] { ShowDiamonds(flight, end_position); });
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

void GameActionManager::OnSingletonDestroy() { inFlight_.clear(); }

std::uint64_t GameActionManager::Launch(int count, double coins, int coinUnit, int diamonds) {
  const std::uint64_t first = lastFlightId_ + 1;
  for (int i = 0; i < count; ++i) inFlight_.push_back({++lastFlightId_, coins, coinUnit, diamonds});
  return first;
}

bool GameActionManager::Land(std::uint64_t id) {
  const auto share = std::find_if(inFlight_.begin(), inFlight_.end(),
                                  [id](const InFlight& f) { return f.id == id; });
  if (share == inFlight_.end()) return false;
  *share = inFlight_.back();
  inFlight_.pop_back();
  return true;
}

void GameActionManager::ShownCoins(double& value, int& unit) const {
  value = PlayerData::Coins;
  unit = PlayerData::CoinUnit;
  for (const InFlight& share : inFlight_) {
    if (share.coins <= 0.0) continue;
    // Spent meanwhile: the counter shows no less than nothing.
    if (!Ledger::Covers(value, unit, share.coins, share.coinUnit)) {
      value = 0.0;
      unit = 0;
      return;
    }
    Helper::MinusValue(value, unit, share.coins, share.coinUnit, value, unit);
    Helper::FixUnit(value, unit);
  }
}

int GameActionManager::ShownDiamonds() const {
  long long shown = PlayerData::Diamonds;
  for (const InFlight& share : inFlight_) shown -= share.diamonds;
  return static_cast<int>(std::max(shown, 0LL));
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
  platform::Node* effect = PoolExtension::GetPool(PoolId::FxLevelUp, true);
  if (!effect) return;
  if (auto* label = effect->Get<FxLevelUp>()) {
    label->Init(position);
  } else {
    effect->SetPosition(position);
  }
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
  } else if (auto* coin = object->Get<FXCoin>()) {
    coin->_PoolId = poolID;
    coin->Enable(position, prefix, value);
  } else {
    // Not a floating text: it cannot show anything, so it goes straight back.
    PoolExtension::SetPool(poolID, *object);
  }
}
