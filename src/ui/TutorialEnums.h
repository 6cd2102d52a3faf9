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

struct TutorialManagerExtension {
  // Whether the tutorial `id` is finished, as the save records it.
  static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
  static void SaveCompleted(TutorialEnums::TutorialId id);
};
