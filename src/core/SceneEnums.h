// The scene table: ids and the scene names they stand for.
#pragma once

#include <string_view>

struct SceneEnums {
  enum class SceneID {
    SceneEmpty = 0,
    SceneDev = 1,
    SceneInit = 2,
    SceneLoading = 3,
    SceneMode = 4
  };

  // The scene's name; throws std::out_of_range (parameter "id") for an id outside the table.
  static std::string_view GetSceneString(SceneID id);
};
