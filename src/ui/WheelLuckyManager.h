// The lucky wheel: free turns that come back one per 600 s up to 3 (counted on the wall clock,
// also while the game is closed), a spin for a turn and a video or for 5 diamonds, the
// weighted draw of the prize before the wheel turns, and its payment through the claim path
// once the wheel has stopped and shown it. A drawn prize is saved until it is paid, so one
// that the end of the game interrupts is paid at the next start.
#pragma once

#include <array>
#include <vector>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/EquipmentEnums.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/WheelLuckyData.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/routine.h"

class UIWheelLucky;

class WheelLuckyManager : public Singleton<WheelLuckyManager>, public IDialog {
 public:
  static constexpr float kSpinVolume = 0.6f;
  // Regeneration counts at most this much time away: enough for every turn.
  static constexpr int kMaxElapsedSeconds = 1800;
  // Store keys of a drawn prize that is not paid yet (-1: none) and its ability.
  static constexpr const char* kPendingRewardKey = "WheelPendingReward";
  static constexpr const char* kPendingAbilityKey = "WheelPendingAbility";
  static constexpr std::array<EquipmentEnums::AbilityId, 6> AbilityId_index{
      EquipmentEnums::AbilityId::IncreaseEarnCoins,
      EquipmentEnums::AbilityId::DiscountBuy,
      EquipmentEnums::AbilityId::DiscountUpgradeItems,
      EquipmentEnums::AbilityId::IncreaseCritAmount,
      EquipmentEnums::AbilityId::IncreaseCritRate,
      EquipmentEnums::AbilityId::IncreaseDamage};

  // Scene values.
  UIWheelLucky* _UiWheelLucky = nullptr;
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  const WheelLuckyData* _WheelLuckyData = nullptr;
  // Degrees a frame at the start of a turn, full turns before the stop, segments on the wheel.
  float _SpeedRotation = 20.0f;
  int _MaxRoundRotation = 5;
  int _MaxPartItem = 8;
  // The panel's parts that pop in one after another when it opens.
  std::vector<platform::Node*> _Transforms;

  bool IsReadyToGetReward = false;
  bool IsBusy = false;
  bool IsUpdate = false;
  bool IsEnable = false;
  bool _IsReadyUpdate = false;
  int _RewardId = -1;
  int _TimeForWaiting = 0;
  EquipmentEnums::AbilityId _newAbilityId = EquipmentEnums::AbilityId::None;
  bool _isView() const { return _VideoOffer.isWaiting(); }

  // The segment the draw picks: by weight, else the heaviest (first on ties); -1 for an
  // empty table.
  static int GetRandomReward(const WheelLuckyData& data);

  void EnableWheelLuckyManager();
  void DisableWheelLuckyManager();
  void EnableHud() override { EnableWheelLuckyManager(); }
  void DisableHud() override { DisableWheelLuckyManager(); }
  // A spin for a free turn and a video; a spin for diamonds.
  void DoSpinLuckyWheel();
  void DoSpinLuckyGem();
  void TapToGetReward();
  // Adds the turns that came back since the period began and sets the time to the next.
  void RefreshTime();

  // Seconds until the next free turn as the wall clock has it now (0 with all turns).
  int SecondsToNextTurn() const;
  platform::Json ToJson() const;

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  // Draws, saves and turns to the prize; the caller has taken its price in the same batch.
  void DoSpin();
  void OnCompletedRotation();
  void DoCompletedRotation();
  void RefreshCount();
  void SetPeriodStart(platform::UtcTime start);
  // Sets and saves the free turns.
  void SaveTurns(int turns);
  void PopIn();
  platform::Routine CountdownLoop();
  platform::Routine PayPendingReward();
  bool HasSegments() const;

  RewardedAdOffer _VideoOffer{AdSlotId::LuckyGuy};
  // The draws of the prizes, apart from the game's other draws.
  platform::RandomStream random_{0x5b1e};
  platform::UtcTime periodStart_{};
  // The free turns as last saved.
  int savedTurns_ = -1;
  platform::RoutineHandle countdown_;
  platform::RoutineHandle reward_;
  platform::Event<bool>::Id pauseListener_ = 0;
};
