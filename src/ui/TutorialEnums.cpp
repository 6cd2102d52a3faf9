// Keys of the tutorial ids.
#include "ui/TutorialEnums.h"

#include <array>

// Uses the numeric value of the id as an index into the key table, so the table must keep the
// order of the enum; CarGrid (9) and later ids yield an empty view.
std::string_view TutorialEnums::GetTutorialKey(TutorialId id) {
  static constexpr std::array<std::string_view, GetSizeTutorial()> kKeys{
      "none",
      "how_to_play_game",
      "how_to_touch_box",
      "how_to_merge",
      "how_to_touch_item_back",
      "how_to_speed_up",
      "how_to_upgrade_equipments",
      "how_to_upgrade_items",
      "how_to_spin",
  };
  const int index = static_cast<int>(id);
  if (index < 0 || index >= GetSizeTutorial()) return {};
  return kKeys[static_cast<std::size_t>(index)];
}
