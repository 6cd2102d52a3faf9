// Boxes on the board (bought, free, rewarded and gift boxes), the waiting reward cars and the
// claim path that pays every reward of the game.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/AutomManager.h"
#include "board/BoxBehaviour.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "core/TextFormat.h"
#include "core/Vector.h"
#include "economy/DamageUpManager.h"
#include "economy/MoreCashManager.h"
#include "economy/ShopPrices.h"
#include "economy/SpeedUpManager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "ui/MessageManager.h"
#include "ui/RandomGiftManager.h"
#include "ui/UIGameManager.h"

namespace {

constexpr const char* kRewardCarsWaiting = "战车位已满,{0} 辆待发放";
// Gift boxes start at this unlocked car level; below it the free-box timer drops car boxes.
constexpr int kGiftBoxFromLevel = 7;
// Timer firings between two gift boxes: drawn from [3, 7).
constexpr int kGiftBoxMinFirings = 3;
constexpr int kGiftBoxMaxFirings = 7;
constexpr float kRewardCarSeconds = 0.5f;

// A whole count from a reward amount, kept inside the int range.
int WholeCount(double amount) {
  return static_cast<int>(std::min(amount, static_cast<double>(std::numeric_limits<int>::max())));
}

// Hooks for owners that come with their own work.
// An automatic merge is in flight: the free-box timer places no box meanwhile.
bool IsAutoMerging() { return AutomManager::Instance && AutomManager::Instance->isMerge; }
// The timed boosts: seconds of speed-up, seconds of the coin multiplier.
void AddSpeedUpSeconds(int seconds) {
  if (SpeedUpManager* speedUp = SpeedUpManager::Instance) {
    speedUp->AddSpeedUP(seconds);
    return;
  }
  platform::Log::Error("claim: no speed-up manager for " + std::to_string(seconds) + " s");
}
void AddDamageSeconds(int seconds) {
  if (DamageUpManager* damage = DamageUpManager::Instance) {
    damage->AddDamageTime(seconds);
    return;
  }
  platform::Log::Error("claim: no damage-up manager for " + std::to_string(seconds) + " s");
}
void AddMultiRewardCoinsSeconds(int seconds) {
  GameActionManager::SetMultiRewardCoins(seconds);
  if (MoreCashManager* moreCash = MoreCashManager::Instance) moreCash->RefreshMultiRewardCoins();
}
// The red-pack wheel doubles its next prize.
void DoubleNextRedPackPrize() {}

// The fly effects credit a reward at once and then show it travelling from the world origin
// to its HUD counter; without them it is only credited. Either way it is saved with the
// press that claimed it.
void FlyDiamonds(int diamonds, LedgerEnums::Source source) {
  if (GameActionManager* effects = GameActionManager::Instance) {
    const UIGameManager* hud = UIGameManager::Instance;
    effects->InstanceFxDiamonds(Vector::Vector3Zero,
                                hud ? hud->GetPositionHubDiamonds() : Vector::Vector3Zero, diamonds,
                                source);
    return;
  }
  Ledger::CreditDiamonds(diamonds, source);
}

void FlyCoins(double value, int unit, LedgerEnums::Source source) {
  if (GameActionManager* effects = GameActionManager::Instance) {
    const UIGameManager* hud = UIGameManager::Instance;
    effects->InstanceFxCoins(Vector::Vector3Zero,
                             hud ? hud->GetPositionHubCoins() : Vector::Vector3Zero, value, unit,
                             source);
    return;
  }
  Ledger::CreditCoins(value, unit, source);
}

// A red-pack reward is counted in fen.
void FlyRedPack(double fen, LedgerEnums::Source source) {
  // The HUD has no red-pack counter yet: the packs fly about the origin.
  if (GameActionManager* effects = GameActionManager::Instance) {
    effects->InstanceFxRedPack(Vector::Vector3Zero, Vector::Vector3Zero, fen / 100.0, 0, source);
    return;
  }
  const long long whole = Ledger::YuanToFen(fen / 100.0);
  if (whole > 0) Ledger::CreditRedPackFen(whole, source);
}

void ShowWaitingCars() {
  if (!MessageManager::Instance) return;
  MessageManager::Instance->ShowMessage(TextFormat::Format(
      kRewardCarsWaiting, static_cast<long long>(PlayerData::RewardCarList.size())));
}

}  // namespace

EquipmentEnums::AbilityId GameManager::UpgradableAbility(EquipmentEnums::AbilityId named) {
  const GameData* data = GameData::Instance;
  if (!data) return named;
  const auto belowHighest = [](const EquipmentData& row) {
    return ShopPrices::IsBelowMaxLevel(
        row, PlayerData::GetEquipmentUpgrade(static_cast<int>(row.AbilityId)));
  };
  const EquipmentData* row = data->EquipmentData.GetData(named);
  if (!row || belowHighest(*row)) return named;
  for (const EquipmentData& other : data->EquipmentData._EquipmentData) {
    if (belowHighest(other)) return other.AbilityId;
  }
  return EquipmentEnums::AbilityId::None;
}

BoxBehaviour* GameManager::PlaceBox(PoolEnums::PoolId poolId, BoxEnums::BoxId icon,
                                    const ItemNodeData* row, GridIndex cell) {
  platform::Node* object = row ? PoolExtension::GetPool(poolId, true) : nullptr;
  BoxBehaviour* box = object ? object->Get<BoxBehaviour>() : nullptr;
  if (!box) {
    if (object) PoolExtension::SetPool(poolId, *object);
    SetFreeIndexGrid(cell.x, cell.y);
    platform::Log::Error("board: no box of pool " + std::string(PoolEnums::GetPoolKey(poolId)) +
                         " for cell " + std::to_string(cell.x) + "-" + std::to_string(cell.y));
    return nullptr;
  }
  box->SetBusy(false);
  box->SetIndex(cell.x, cell.y);
  box->SetPosition(GetPositionWithIndex(cell.x, cell.y));
  box->Init(row);
  box->SetEnable();
  box->SetUnbox(false);
  box->SetIcon(icon);
  SetNodeInGrid(cell.x, cell.y, box);
  return box;
}

void GameManager::SetBoxReward(int item_level, bool isTemporary) {
  const GridIndex cell = GetFreeIndexGrid();
  if (cell.x < 0) {
    if (!isTemporary) {
      if (ApplicationManager::Instance) ApplicationManager::Instance->AlertNoMorePark();
      return;
    }
    PlayerData::RewardCarList.push_back(item_level);
    PlayerData::SaveRewardCar();
    StartRewardCar();
    ShowWaitingCars();
    return;
  }
  const ItemNodeData* row =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(item_level) : nullptr;
  if (!PlaceBox(PoolEnums::PoolId::BaseItemBox, BoxEnums::BoxId::ShopBox, row, cell)) {
    // The car is paid for or owed: it waits for the next free cell instead of vanishing.
    PlayerData::RewardCarList.push_back(item_level);
    PlayerData::SaveRewardCar();
    StartRewardCar();
    return;
  }
  SetStateInGrid(cell.x, cell.y, false);
}

void GameManager::SetRandomCar() {
  const GridIndex cell = GetFreeIndexGrid();
  if (cell.x < 0) return;
  const bool waiting = !PlayerData::RewardCarList.empty();
  int level = 1;
  if (waiting) {
    level = PlayerData::RewardCarList.front();
  } else if (ApplicationManager::Instance) {
    level = ApplicationManager::Instance->GetRandomItemTouchBox();
  }
  const ItemNodeData* row =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
  // A waiting car leaves the list only once its box stands on the board, and both reach the
  // save together: a car is neither lost nor handed out twice.
  platform::SettingsStore::Batch batch;
  if (!PlaceBox(PoolEnums::PoolId::BaseItemBox, BoxEnums::BoxId::RandomBox, row, cell)) return;
  if (waiting) {
    PlayerData::RewardCarList.erase(PlayerData::RewardCarList.begin());
    PlayerData::SaveRewardCar();
  }
}

void GameManager::SetRandomReward() {
  const int level =
      ApplicationManager::Instance ? ApplicationManager::Instance->GetRandomItemReward() : 1;
  const ItemNodeData* row =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
  const GridIndex cell = GetFreeIndexGrid();
  if (cell.x >= 0 &&
      PlaceBox(PoolEnums::PoolId::BaseItemBox, BoxEnums::BoxId::RewardBox, row, cell)) {
    return;
  }
  // The reward is earned: on a full board its car waits for the next free cell.
  PlayerData::RewardCarList.push_back(level);
  PlayerData::SaveRewardCar();
  StartRewardCar();
  if (cell.x < 0) ShowWaitingCars();
}

void GameManager::SetRandomTouchBoxReward() {
  if (IsAutoMerging()) return;
  if (GetRandomGift()) return;
  if (PlayerData::LastLevelUnlocked < kGiftBoxFromLevel) SetRandomCar();
}

bool GameManager::GetRandomGift() {
  if (PlayerData::LastLevelUnlocked < kGiftBoxFromLevel || RandomGiftManager::CarGift_Num > 0) {
    TouchBoxRewardValue = 0;
    return false;
  }
  if (RandomBox <= 0) RandomBox = platform::Random::Range(kGiftBoxMinFirings, kGiftBoxMaxFirings);
  if (PlayerData::RewardCarList.empty() && PlayerData::LevelRound > 1 &&
      TouchBoxRewardValue >= RandomBox) {
    return GetCarGift();
  }
  TouchBoxRewardValue += 1;
  return false;
}

bool GameManager::GetCarGift() {
  const GridIndex cell = GetFreeIndexGrid();
  if (cell.x < 0 || !PlaceGiftBox(cell)) return false;
  RandomBox = 0;
  TouchBoxRewardValue = 0;
  return true;
}

bool GameManager::PlaceGiftBox(GridIndex cell) {
  SetUnFreeIndexGrid(cell.x, cell.y);
  // The table's level-0 row, which resolves to its first row when there is none.
  const ItemNodeData* row =
      _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(0) : nullptr;
  if (!PlaceBox(PoolEnums::PoolId::BaseRewardBox, BoxEnums::BoxId::RandomGiftBox, row, cell)) {
    return false;
  }
  RandomGiftManager::CarGift_Num += 1;
  return true;
}

void GameManager::ForceUnlockAllBoxes() {
  for (int x = 0; x < _Column; ++x) {
    for (int y = 0; y < _Row; ++y) {
      NodeComponent* node = GetNodeInGrid(x, y);
      // Boxes at rest only: this is no tap, so a falling box is left to land.
      if (node && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox) {
        if (auto* box = dynamic_cast<BoxBehaviour*>(node)) box->UnBox();
      }
    }
  }
}

platform::Routine GameManager::Enumerator_RewardCar() {
  if (isRunRewardCar) co_return;
  while (!PlayerData::RewardCarList.empty()) {
    isRunRewardCar = true;
    if (IsFreeIndexGrid()) SetRandomCar();
    co_await platform::WaitForSeconds{kRewardCarSeconds};
  }
  isRunRewardCar = false;
}

void GameManager::StartRewardCar() { StartCoroutine(Enumerator_RewardCar()); }

void GameManager::CliamReward(ClaimRewardType itemType, double amount, int amount_unit,
                              EquipmentEnums::AbilityId UpEquipment, BuffType buff,
                              LedgerEnums::Source source) {
  if (!(amount >= 0.0)) {
    // A negative amount would take from the player; a reward row that says so is broken.
    platform::Log::Error("claim: reward " + std::string(EnumName(itemType)) +
                         " with a negative amount is not paid");
    return;
  }
  using Action = ActionEnums::ActionID;
  switch (itemType) {
    case ClaimRewardType::None:
    case ClaimRewardType::Item:
      return;
    case ClaimRewardType::Diamond:
      FlyDiamonds(WholeCount(amount), source);
      ActionManagerExtension::PostActionEvent(this, Action::RefreshUIDiamonds);
      return;
    case ClaimRewardType::Coin:
      Helper::FixUnit(amount, amount_unit);
      FlyCoins(amount, amount_unit, source);
      ActionManagerExtension::PostActionEvent(this, Action::RefreshUICoins);
      return;
    case ClaimRewardType::Car: {
      const int cars = WholeCount(std::ceil(amount));
      for (int i = 0; i < cars; ++i) SetBoxReward(PlayerData::LastLevelUnlocked, true);
      return;
    }
    case ClaimRewardType::Upgrade: {
      const EquipmentEnums::AbilityId ability = UpgradableAbility(UpEquipment);
      if (ability == EquipmentEnums::AbilityId::None) {
        platform::Log::Debug("claim: an upgrade with every ability at its highest level");
        return;
      }
      const int id = static_cast<int>(ability);
      PlayerData::SaveEquipmentUpgrade(id,
                                       PlayerData::AddSaturated(PlayerData::GetEquipmentUpgrade(id), 1));
      ActionManagerExtension::PostActionEvent(this, Action::RefreshEquipmentData);
      OnUpgradeCompleted(ability);
      return;
    }
    case ClaimRewardType::Buff:
      if (buff == BuffType::SpeedUP) {
        AddSpeedUpSeconds(WholeCount(amount));
      } else if (buff == BuffType::X5RewardCoins) {
        AddMultiRewardCoinsSeconds(WholeCount(amount));
      } else if (buff == BuffType::Damage) {
        AddDamageSeconds(WholeCount(amount));
      }
      return;
    case ClaimRewardType::Wheel:
      // Not written to the store here: the wheel saves its turns itself.
      PlayerData::_LastNumberTurnSpin =
          std::min(PlayerData::_LastNumberTurnSpin + 1, GameConfig::MaxNumberTurnForSpin);
      return;
    case ClaimRewardType::RedPack:
      FlyRedPack(amount, source);
      return;
    case ClaimRewardType::WheelDouble:
      DoubleNextRedPackPrize();
      return;
  }
  platform::Log::Error("claim: unknown reward type " + std::to_string(static_cast<int>(itemType)));
}
