// The HUD timers of the boosts.
#include "ui/UIBoostTimer.h"

#include "economy/MoreCashManager.h"
#include "economy/SpeedUpManager.h"

// Ties each boost timer to its manager for as long as the widget is enabled. Enabling calls the
// subclass's Register, which hands the manager two callbacks that capture `this`, one for
// visibility and one for the text. Disabling has to remove both, or the manager could call into a
// destroyed widget. A missing manager is skipped both ways, and ShowText writes only a text that
// differs.
void UIBoostTimer::OnEnable() { Register(); }
void UIBoostTimer::OnDisable() { UnRegister(); }

void UIBoostTimer::ShowTimer(bool shown) {
  if (timer) timer->SetActive(shown);
}

void UIBoostTimer::ShowText(const std::string& text) {
  if (text_time && text_time->text != text) text_time->text = text;
}

void UISpeedUpHub::Register() {
  SpeedUpManager* manager = SpeedUpManager::InstanceAwake();
  if (!manager) return;
  manager->RegisterSpeedUpHub([this](bool shown) { ShowTimer(shown); });
  manager->RegisterSpeedUpTime([this](const std::string& text) { ShowText(text); });
}

void UISpeedUpHub::UnRegister() {
  if (SpeedUpManager* manager = SpeedUpManager::Instance) {
    manager->UnRegisterSpeedUpHub();
    manager->UnRegisterSpeedUpTime();
  }
}

void UIMoreCashHub::Register() {
  MoreCashManager* manager = MoreCashManager::InstanceAwake();
  if (!manager) return;
  manager->RegisterMoreCashHub([this](bool shown) { ShowTimer(shown); });
  manager->RegisterMoreCashTime([this](const std::string& text) { ShowText(text); });
}

void UIMoreCashHub::UnRegister() {
  if (MoreCashManager* manager = MoreCashManager::Instance) {
    manager->UnRegisterMoreCashHub();
    manager->UnRegisterMoreCashTime();
  }
}
