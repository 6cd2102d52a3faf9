// Ids of the guided first-game steps, and the static calls through which any scene object
// starts a step, reports its completion or asks whether a tutorial is done.
#pragma once

#include <string_view>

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

  // The key of ids 0 to 8 ("none", "how_to_play_game", ...); empty for the others.
  static std::string_view GetTutorialKey(TutorialId id);
  // The ids that have a key.
  static constexpr int GetSizeTutorial() { return 9; }
};

struct TutorialManagerExtension {
  // Starts the step `id` on the tutorial manager; ignored without one or when it runs.
  static void ExecuteTutorial(const void* sender, TutorialEnums::TutorialId id);
  // Whether the tutorial `id` is finished, as the save records it.
  static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
  static void SaveCompleted(TutorialEnums::TutorialId id);
  // Saves the state and sets the running step's completion flag to it.
  static void SetStateTutorial(const void* sender, TutorialEnums::TutorialId id, bool isCompleted);
  // Reports the running step `id` complete; ignored when another step runs.
  static void PostCompletedTutorial(const void* sender, TutorialEnums::TutorialId id);
  // The player touched the screen: the idle hint clock restarts.
  static void PostTapAnyWhere(const void* sender);
};
