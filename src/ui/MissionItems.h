// One row of the mission panel: the description, the progress bar, the icon, the reward
// badges and the claim button of one daily mission.
#pragma once

#include <string>
#include <vector>

#include "core/MissionEnums.h"
#include "core/tables/MissionData.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/MissionReward.h"

class MissionItems : public platform::Component {
 public:
  platform::Text* text_description = nullptr;
  platform::Text* text_progress = nullptr;
  platform::Node* image_fill = nullptr;  // scaled along x by the progress
  platform::Image* icon = nullptr;
  platform::Image* toggle = nullptr;  // the claim button's face: on when complete
  std::vector<MissionReward> rewards;

  MissionEnums::MissionId missionId = MissionEnums::MissionId::None;
  int progress = 0;
  int target = 0;
  bool isComplete = false;

  // Fills the row from the live mission and its step.
  void Init(MissionEnums::MissionId id, const MissionData::MissionProperty& property, int quantity,
            const std::string& iconSprite);
  void SetProgress(int quantity);
  void RefreshStatus();
  // The claim button.
  void OnTouchReceiveReward();
};
