// The speed-up boost: 30 s in which the guns fire 25 % more often and new bullets fly 25 %
// faster, bought with diamonds or a free video in its panel, or granted by rewards. The
// counter stands still while the game is paused.
#pragma once

#include <functional>
#include <string>

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "economy/CountdownBoost.h"
#include "platform/widgets.h"

class SpeedUpManager : public Singleton<SpeedUpManager>, public IDialog {
 public:
  // The panel is open.
  static inline bool IsEnabled = false;

  SpeedUpManager();

  CountdownBoost boost;
  // Panel texts: the free button's label and the speed-up share.
  platform::Text* Text_label_free = nullptr;
  platform::Text* Text_description_speed_in = nullptr;

  // More than one second of speed-up is left.
  bool IsEnableSpeedUp() const { return boost.Remaining() > 1; }

  void EnableHud() override;
  void DisableHud() override;
  void FreeSpeedUp();
  void BuySpeedUpDiamonds();
  void InteractClose();
  // Seconds of speed-up from rewards and missions, up to the cap.
  void AddSpeedUP(int quantity);

  // The HUD timer registers while it is shown.
  void RegisterSpeedUpHub(std::function<void(bool)> handle);
  void RegisterSpeedUpTime(std::function<void(const std::string&)> handle);
  void UnRegisterSpeedUpHub();
  void UnRegisterSpeedUpTime();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  // The boost was idle when the panel opened.
  bool idleAtOpening_ = false;
};
