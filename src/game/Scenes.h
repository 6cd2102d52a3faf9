// Builders of the game's scenes: the start scene with its wait and the game scene with
// its managers.
#pragma once

#include "core/SceneEnums.h"

struct GameTables;

struct Scenes {
  // The scene the application opens with.
  static constexpr const char* kStartScene = "Scene-Init";

  // The game scene's GameData holds a copy of `tables`; the start scene goes on to
  // `next` (the board game, or the free-drag shooting mode).
  static void RegisterAll(const GameTables& tables,
                          SceneEnums::SceneID next = SceneEnums::SceneID::SceneDev);
};
