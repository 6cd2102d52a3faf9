// Builders of the game's scenes: the start scene with its wait and the game scene with
// its managers.
#pragma once

struct GameTables;

struct Scenes {
  // The scene the application opens with.
  static constexpr const char* kStartScene = "Scene-Init";

  // The game scene's GameData holds a copy of `tables`.
  static void RegisterAll(const GameTables& tables);
};
