// The damage-up boost: 60 s of double bullet damage, bought with diamonds or a free video in
// its dialog; the counter keeps running while the game is paused.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/CountdownBoost.h"

class DamageUpManager : public Singleton<DamageUpManager>, public IDialog {
 public:
  DamageUpManager();

  // Dialog widgets, time bar and HUD timer callbacks.
  CountdownBoost boost;
  // Damage-up runs.
  bool isDamage = false;

  bool GetAddDamage() const { return isDamage; }
  int _CurrentTime() const { return boost.Remaining(); }

  void EnableHud() override;
  void DisableHud() override;
  void InteractWatchAds();
  void BuyDiamonds();
  void InteractClose();
  void AddDamageTime(int value);

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
};
