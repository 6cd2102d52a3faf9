// The mission manager and its panel.
#include "game/MissionBuilder.h"

#include "core/GameData.h"
#include "ui/MissionManager.h"

void MissionBuilder::Build(platform::Scene& scene, const GameTables& data) {
  // The records go in before the manager wakes: it loads the save against them at once.
  platform::Node& node = scene.world().AddChild("MissionManager");
  node.SetActive(false);
  auto& missions = node.Add<MissionManager>();
  missions.DailyQuest = data.Missions.DailyQuest;
  missions.MissionData = data.Missions.MissionData;
  missions.MissionIcon = data.Missions.MissionIcon;
  node.SetActive(true);
}
