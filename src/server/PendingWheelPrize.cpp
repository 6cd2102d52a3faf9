// Saving and reading the red-pack wheel's uncollected prize.
#include "server/PendingWheelPrize.h"

#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

// The type key also marks that a prize is saved at all: Load checks it alone before reading the
// other three.
constexpr const char* kTypeKey = "RedPackWheelPrizeType";
constexpr const char* kAmountKey = "RedPackWheelPrizeAmount";
constexpr const char* kUnitKey = "RedPackWheelPrizeUnit";
constexpr const char* kIndexKey = "RedPackWheelPrizeIndex";

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

}  // namespace

std::optional<WheelLuckyProperty> PendingWheelPrize::Load() {
  if (!Store().HasKey(kTypeKey)) return std::nullopt;
  WheelLuckyProperty prize;
  // The cast accepts whatever number is stored; the payable test below is what turns away a type
  // other than red pack or coin.
  prize.itemType = static_cast<ClaimRewardType>(Store().GetInt(kTypeKey, 0));
  prize.amount = Store().GetInt(kAmountKey, 0);
  prize.amountunin = Store().GetInt(kUnitKey, 0);
  prize.Index = Store().GetInt(kIndexKey, 0);
  const bool payable =
      prize.itemType == ClaimRewardType::RedPack || prize.itemType == ClaimRewardType::Coin;
  // A missing amount reads as 0 and is rejected here, while a unit of 0 passes and only a negative
  // one is refused.
  if (!payable || prize.amount <= 0 || prize.amountunin < 0) {
    platform::Log::Error("red-pack wheel: the saved prize (type " +
                         std::to_string(static_cast<int>(prize.itemType)) + ", amount " +
                         std::to_string(prize.amount) + ") cannot be paid; dropped");
    // Removing the rejected record keeps the next Load from reading and logging it again.
    Clear();
    return std::nullopt;
  }
  return prize;
}

void PendingWheelPrize::Save(const WheelLuckyProperty& prize) {
  // The batch lasts until the function returns, so the four fields are saved together.
  const platform::SettingsStore::Batch batch;
  Store().SetInt(kTypeKey, static_cast<int>(prize.itemType));
  Store().SetInt(kAmountKey, prize.amount);
  Store().SetInt(kUnitKey, prize.amountunin);
  Store().SetInt(kIndexKey, prize.Index);
}

void PendingWheelPrize::Clear() {
  const platform::SettingsStore::Batch batch;
  Store().DeleteKey(kTypeKey);
  Store().DeleteKey(kAmountKey);
  Store().DeleteKey(kUnitKey);
  Store().DeleteKey(kIndexKey);
}
