// The first-game tutorial. For now it hands a new player the starter coins and diamonds, so
// the first cars can be bought; the guided steps (pointing hand, mask) build on it.
#pragma once

#include "core/Singleton.h"
#include "ui/TutorialEnums.h"

class TutorialManager : public Singleton<TutorialManager> {
 public:
  // Coins and diamonds a player with fewer than kStarterCoins coins receives at the start.
  static constexpr double kStarterCoins = 1000.0;
  static constexpr int kStarterDiamonds = 10;

  static void ExecuteTutorial(const void* sender, TutorialEnums::TutorialId id);

  TutorialEnums::TutorialId _TutorialId = TutorialEnums::TutorialId::None;

 private:
  void GiveStarterCurrencies();
};
