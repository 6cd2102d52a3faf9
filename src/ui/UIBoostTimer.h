// The HUD timers of the speed-up and more-cash boosts: while enabled they register with their
// boost's manager, which shows or hides `timer` and writes the seconds left into `text_time`.
#pragma once

#include <string>

#include "platform/node.h"
#include "platform/widgets.h"

class UIBoostTimer : public platform::Behaviour {
 public:
  platform::Node* timer = nullptr;
  platform::Text* text_time = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShowTimer(bool shown);
  void ShowText(const std::string& text);
  virtual void Register() = 0;
  virtual void UnRegister() = 0;
};

class UISpeedUpHub : public UIBoostTimer {
 protected:
  void Register() override;
  void UnRegister() override;
};

class UIMoreCashHub : public UIBoostTimer {
 protected:
  void Register() override;
  void UnRegister() override;
};
