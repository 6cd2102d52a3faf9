// Every design table: GameTables, the set read once before any scene (bad data stops the
// start-up), and GameData, the scene's single instance that managers read the tables through.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>

#include "core/EquipmentEnums.h"
#include "core/Singleton.h"
#include "core/tables/BonusData.h"
#include "core/tables/BoostData.h"
#include "core/tables/BoxData.h"
#include "core/tables/BulletDataGroup.h"
#include "core/tables/ColorData.h"
#include "core/tables/CurrencyImage.h"
#include "core/tables/EnemyDataGroup.h"
#include "core/tables/EquipmentGroupData.h"
#include "core/tables/EquipmentIconData.h"
#include "core/tables/EquipmentImage.h"
#include "core/tables/GameItemsIcon.h"
#include "core/tables/GridNodeData.h"
#include "core/tables/ItemDiamondPrices.h"
#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/ItemNodeImage.h"
#include "core/tables/ItemShopDetail.h"
#include "core/tables/LevelData.h"
#include "core/tables/MissionData.h"
#include "core/tables/NumberIcon.h"
#include "core/tables/OfflineData.h"
#include "core/tables/RandomReward.h"
#include "core/tables/RewardData.h"
#include "core/tables/RewardIcon.h"
#include "core/tables/RewardLevelup.h"
#include "core/tables/ShareData.h"
#include "core/tables/ShootingModeData.h"
#include "core/tables/TableError.h"
#include "core/tables/Unit.h"
#include "core/tables/WaveEnemyDataGroup.h"
#include "core/tables/WeaponData.h"
#include "core/tables/WheelLuckyData.h"

struct GameTables {
  // Reads every table file of `directory` (one file per table, named after the field
  // below). On the first fault nothing is changed and the fault is returned: the caller
  // stops the start-up with its message. No player level may open more cells than the
  // scene's board has (`boardCells`).
  std::optional<TableError> Load(const std::filesystem::path& directory,
                                 int boardCells = std::numeric_limits<int>::max());

  ::CurrencyImage CurrencyIcon;
  ::ItemNodeGroupData ItemDataGroup;
  ::GridNodeData GridNodeData;
  ::ItemNodeImage ItemMoving;
  ::ItemNodeImage ItemNodeIdleImage;
  ::EquipmentGroupData EquipmentData;
  ::EquipmentIconData EquipmentIconData;
  ::EquipmentImage EquipmentImage;
  ::EquipmentData MultiRewardData;
  ::ItemShopDetail ItemShopDetail;
  ::ItemDiamondPrices ItemDiamondPrices;
  ::BoostData BoostData;
  ::NumberIcon NumberIcon;
  ::RewardLevelup RewardLevelup;
  ::LevelData LevelData;
  ::BulletDataGroup BulletsData;
  ::WeaponData WeaponData;
  ::EnemyDataGroup EnemyData;
  ::WaveEnemyDataGroup WaveEnemyDataGroup;
  ::RewardData DayLoginReward;
  ::GameItemsIcon ItemIcon;

  // Tables that other managers hold references to.
  ::Unit Unit;
  ::RandomReward RandomReward;    // reward boxes
  ::RandomReward RandomTouchBox;  // bought and free boxes
  ::RewardIcon RewardIcon;
  ::BonusData BonusData;
  ::BonusData CurrencyData;  // the bonus currency that crosses the screen
  ::OfflineData OfflineData;
  ::ShareData ShareData;
  ::BoxData BoxData;
  ::ColorData ColorData;
  ::MissionTable Missions;
  ::WheelLuckyData WheelLuckyData;
  ::ShootingModeData ShootingModeData;
};

class GameData : public Singleton<GameData>, public GameTables {
 public:
  GameData() = default;
  explicit GameData(GameTables tables) : GameTables(std::move(tables)) {}

  // UpgradeValue of the ability times its stored upgrade level (0 without a row).
  float GetEquipmentPercents(EquipmentEnums::AbilityId id) const;
  // The same product as a normalised big amount.
  void GetProfit(EquipmentEnums::AbilityId id, double& value, int& unit) const;

  bool isPause = false;
};
