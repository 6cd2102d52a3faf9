// Ids of the action bus (interface refreshes and state switches) and their key texts.
#pragma once

#include <string_view>

struct ActionEnums {
  enum class ActionID : int {
    None = 0,
    SpeedUp = 1,
    UpdateEarningCoins = 2,
    RefreshUICoins = 3,
    RefreshUICoca = 4,
    RefreshUIDiamonds = 5,
    RefreshRunLineOffer = 6,
    AdLoadingCompleted = 7,
    UpdateDiscountBuy = 8,
    UpdateIncreaseRewardCoins = 9,
    SetStateInteractUI = 10,
    SetStateInteractGame = 11,
    RefreshUIEquipments = 12,
    RefreshLanguage = 13,
    RefreshLayoutMission = 14,
    RefreshUICompleteMission = 15,
    UpdateMissionValue = 16,
    RefreshUpgradeItems = 17,
    RefreshEquipmentData = 18,
    MoreCash = 19,
    HandleUpdateMissionNotify = 20,
    AddDamage = 21,
    RefreshUIRedPack = 22,
  };

  // The bus key of an id; an id outside the table raises ArgumentOutOfRangeException ("id").
  static std::string_view GetActionString(ActionID id);
  static int GetSize();
};
