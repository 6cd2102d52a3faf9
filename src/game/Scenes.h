// Builders of the game's scenes: the start scene with its wait and the game scene with
// its managers.
#pragma once

struct Scenes {
  // The scene the application opens with.
  static constexpr const char* kStartScene = "Scene-Init";

  static void RegisterAll();
};
