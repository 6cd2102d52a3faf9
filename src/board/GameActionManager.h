// The effects of the game scene: coins, diamonds and red packs that fly to their HUD
// counters (pictures of rewards booked when they start), the floating amount
// texts and the small pooled effects (fireworks, tap bursts, level-up flashes), in
// GameActionManager.cpp; the battle's bullets, muzzle flashes, hit effects and damage
// numbers in GameActionManagerBattle.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Ledger.h"
#include "core/PoolEnums.h"
#include "core/Singleton.h"
#include "platform/math.h"
#include "platform/node.h"

class GameActionManager : public Singleton<GameActionManager> {
 public:
  // Pool templates named by the effects but left without an enumerator of their own.
  static constexpr PoolEnums::PoolId FxTapUpgrade = static_cast<PoolEnums::PoolId>(13);
  static constexpr PoolEnums::PoolId FxUIRaiseGold = static_cast<PoolEnums::PoolId>(15);

  // Credits and saves the coins through the ledger at once, then flies them from start to
  // end in up to 6 + 17 (+ a few) sprites, a picture of the payment: the HUD counter shows
  // each sprite's share as it lands. An amount below one coin flies nothing and credits
  // nothing.
  void InstanceFxCoins(platform::Vec3 start_position, platform::Vec3 end_position, double coins,
                       int unit, LedgerEnums::Source source = LedgerEnums::Source::Reward);
  // Credits and saves the diamonds at once; up to 10 sprites then show them arriving (a
  // remainder beyond whole tenths shows at once).
  void InstanceFxDiamonds(platform::Vec3 start_position, platform::Vec3 end_position, int diamonds,
                          LedgerEnums::Source source = LedgerEnums::Source::Reward);
  // Credits the amount (yuan, rounded to the fen) to the red-pack balance at once, then plays
  // the fly.
  void InstanceFxRedPack(platform::Vec3 start_position, platform::Vec3 end_position, double amount,
                         int unit, LedgerEnums::Source source = LedgerEnums::Source::Reward);

  // The x5-coins reward timer (GameActionManagerRewards.cpp): `time` more seconds, up to
  // 120 from now; its factor while seconds remain. Posts RefreshUIEquipments
  // ("multi_reward_coins") and UpdateEarningCoins.
  static void SetMultiRewardCoins(int time);

  // Simple effects: each takes an object of its pool, places it at the position and leaves
  // it to return itself after its own duration.
  void InstanceFxFireWork(platform::Vec3 position);
  void InstanceFxTap(platform::Vec3 position);
  void InstanceFxTapFlower(platform::Vec3 position);
  void InstanceFxTapCoins(platform::Vec3 position);
  void InstanceFxTapBox(platform::Vec3 position);
  void InstanceFxTapDiamonds(platform::Vec3 position);
  void InstanceFxLevelUpItems(platform::Vec3 position);
  void InstanceFxLevelUp(platform::Vec3 position);

  // Battle. A bullet of the bullet row of car level `level`, launched from `position_start`
  // at Euler angles `angle` with the firing car's upgrade count; nothing when its pool is
  // empty.
  void InstanceBullets(int level, int level_weapon, platform::Vec3 position_start,
                       std::string_view tag_enemy, platform::Vec3 angle);
  // A muzzle flash at a gun point, turned like it; it returns itself to its pool.
  void InstanceMuzzle(platform::Vec3 position, platform::Vec3 localEulerAngles);
  // Damage numbers of normal and critical hits on `target` (the enemy hit), the hit flash
  // and the rocket explosion. Hits on one target in quick succession add up in one number.
  void InstanceFxTextDamage(platform::Vec3 position, double damage, int unit, const void* target);
  void InstanceFxCritTextDamage(platform::Vec3 position, double damage, int unit,
                                const void* target);
  void InstanceFxHitDamage(platform::Vec3 position);
  void InstanceFxExplodeRocket(platform::Vec3 position);

  // Takes a share off the book of rewards in the air as its sprite arrives; false when it
  // is not there (shown already).
  bool Land(std::uint64_t id);
  // Shares of coins or diamonds on their way to a counter: credited already, not shown yet.
  std::size_t InFlightCount() const { return inFlight_.size(); }
  // What the HUD counters show: the balances less the shares still in the air.
  void ShownCoins(double& value, int& unit) const;
  int ShownDiamonds() const;

  // A floating amount text at a world position (the interface style).
  void FxDisplayGold(platform::Vec3 position, std::string_view value);
  // A floating text of the given pool at a world position; nothing when the pool is empty.
  static void DisplayRaiseText(PoolEnums::PoolId poolID, platform::Vec3 position,
                               std::string_view prefix, std::string_view value);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  // A share of coins or diamonds on its way to its counter.
  struct InFlight {
    std::uint64_t id = 0;
    double coins = 0.0;
    int coinUnit = 0;
    int diamonds = 0;
  };
  // Books `count` equal shares as in the air; their ids, which land them, follow the first
  // one returned.
  std::uint64_t Launch(int count, double coins, int coinUnit, int diamonds);
  std::vector<InFlight> inFlight_;
  // Ids stay unique across scenes, so a share of an ended scene never lands in a new one.
  static inline std::uint64_t lastFlightId_ = 0;

  // Takes an active object of the pool and places it; null when the pool has none.
  static platform::Node* Place(PoolEnums::PoolId poolID, platform::Vec3 position);
  static void DisplayDamageText(PoolEnums::PoolId poolID, platform::Vec3 position, double damage,
                                int unit, const void* target);
};
