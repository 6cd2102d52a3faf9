// The effects of the game scene: coins, diamonds and red packs that fly to their HUD
// counters (coins and diamonds are credited as each sprite arrives), the floating amount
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

  // Coins fly from start to end in up to 6 + 17 (+ a few) sprites; each sprite credits its
  // share of the amount through the ledger on arrival, and the last one saves them. An amount
  // below one coin flies nothing and credits nothing.
  void InstanceFxCoins(platform::Vec3 start_position, platform::Vec3 end_position, double coins,
                       int unit, LedgerEnums::Source source = LedgerEnums::Source::Reward);
  // Up to 10 sprites carry whole diamonds; a remainder of more than 10 is credited at once.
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
  // Damage numbers of normal and critical hits, the hit flash and the rocket explosion.
  void InstanceFxTextDamage(platform::Vec3 position, std::string_view value);
  void InstanceFxCritTextDamage(platform::Vec3 position, std::string_view value);
  void InstanceFxHitDamage(platform::Vec3 position);
  void InstanceFxExplodeRocket(platform::Vec3 position);

  // Takes a share off the book of rewards in the air as its sprite arrives; false when it
  // is not there (credited already), so that a share is paid once.
  bool Land(std::uint64_t id);
  // Shares of coins or diamonds on their way to a counter.
  std::size_t InFlightCount() const { return inFlight_.size(); }

  // A floating amount text at a world position (the interface style).
  void FxDisplayGold(platform::Vec3 position, std::string_view value);
  // A floating text of the given pool at a world position; nothing when the pool is empty.
  static void DisplayRaiseText(PoolEnums::PoolId poolID, platform::Vec3 position,
                               std::string_view prefix, std::string_view value);

 protected:
  void OnSingletonAwake() override;
  // Rewards still in the air when the scene ends are credited and saved then, so quitting or
  // relaunching during a fly loses nothing.
  void OnSingletonDestroy() override;

 private:
  // A share of coins or diamonds on its way to its counter.
  struct InFlight {
    std::uint64_t id = 0;
    double coins = 0.0;
    int coinUnit = 0;
    int diamonds = 0;
    LedgerEnums::Source source = LedgerEnums::Source::Reward;
  };
  // Books a share as in the air; its id lands it.
  std::uint64_t Launch(double coins, int coinUnit, int diamonds, LedgerEnums::Source source);
  std::vector<InFlight> inFlight_;
  // Ids stay unique across scenes, so a share of an ended scene never lands in a new one.
  static inline std::uint64_t lastFlightId_ = 0;

  // Takes an active object of the pool and places it; null when the pool has none.
  static platform::Node* Place(PoolEnums::PoolId poolID, platform::Vec3 position);
  static void DisplayDamageText(PoolEnums::PoolId poolID, platform::Vec3 position,
                                std::string_view value);
};
