// Scene names by id.
#include "core/SceneEnums.h"

#include <array>

#include "core/ArgumentOutOfRangeException.h"

// Uses the id's number as an index, so kNames must keep the order of SceneID.
std::string_view SceneEnums::GetSceneString(SceneID id) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "Scene-Empty", "Scene-Dev", "Scene-Init", "Scene-Loading", "Scene-Mode"};
  // A negative id becomes a huge index in this cast, so one comparison rejects both ends.
  const auto index = static_cast<std::size_t>(id);
  if (index >= kNames.size()) throw ArgumentOutOfRangeException("id");
  return kNames[index];
}
