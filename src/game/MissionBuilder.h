// Builds the mission manager from the mission tables, and the mission panel.
#pragma once

#include "platform/scene.h"

struct GameTables;

struct MissionBuilder {
  static void Build(platform::Scene& scene, const GameTables& data);
};
