// The badge watch of a price.
#include "economy/PriceNotice.h"

#include "core/Helper.h"
#include "core/PlayerData.h"
#include "platform/random.h"

namespace {

// Arm stores a price and decides whether to watch it; Check reports once per arming, which may be
// its very next call when the toss armed an already covered price.
constexpr float kArmChance = 0.5f;

bool CoinsBelow(ShopAmount price) {
  return !Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, price.value,
                                   price.unit);
}

}  // namespace

void PriceNotice::Arm(ShopAmount price) {
  price_ = price;
  armed_ = CoinsBelow(price) || platform::Random::Value() < kArmChance;
}

bool PriceNotice::Check() {
  if (!armed_ || CoinsBelow(price_)) return false;
  armed_ = false;
  return true;
}
