// The mission panel: one row per daily mission, the reset countdown once the day's missions
// are all claimed, opened from the HUD through the single-dialog service.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/event.h"
#include "platform/widgets.h"
#include "ui/MissionItems.h"

class UIMissionManager : public Singleton<UIMissionManager>, public IDialog {
 public:
  platform::Node* _TransformHud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Node* text_out_of_quest = nullptr;
  platform::Text* text_time = nullptr;
  // Built one per daily mission record.
  std::vector<MissionItems*> rows;

  bool isEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  // The close button.
  void Close();

  // Rows from the live missions; the number shown.
  int InitDailyMission();
  void CheckOutOfQuest();
  // The mission badge: lit while a shown row waits to be claimed.
  void UpdateRedDot();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  void OnUpdateMissionValue(const std::any& id);
  void OnLayout();

  platform::Event<const std::string&>::Id timeListener_ = 0;
  int shownRows_ = 0;
};
