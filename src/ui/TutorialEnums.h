// Ids of the guided first-game steps.
#pragma once

struct TutorialEnums {
  enum class TutorialId {
    None = 0,
    HowToPlayGame = 1,
    HowToTouchBox = 2,
    HowToMerge = 3,
    HowToTouchItemBack = 4,
    HowToSpeedUp = 5,
    HowToUpgradeEquipments = 6,
    HowToUpgradeItems = 7,
    HowToSpin = 8,
    CarGrid = 9,
    SideMenuBtn = 10,
    SideMenu = 11,
  };
};
