// Key texts of the action ids.
#include "core/ActionEnums.h"

#include <array>

#include "core/ArgumentOutOfRangeException.h"

namespace {

// Turns action ids into bus keys by position: an id's number is the index into this table, so the
// entries must keep the enum's order and a new id needs its text at the matching place.
constexpr std::array<std::string_view, 23> kKeys = {
    "None",
    "speed_up",
    "update_earning_coins",
    "refresh_ui_coins",
    "refresh_ui_coca",
    "refresh_ui_diamonds",
    "refresh_run_line_offer",
    "ad_loading_completed",
    "update_discount_buy",
    "update_increase_reward_coins",
    "set_state_interact_ui",
    "set_state_interact_Game",
    "refresh_ui_equipments",
    "refresh_language",
    "refresh_layout_mission",
    "refresh_ui_complete_mission",
    "update_mission_value",
    "refresh_upgrade_cat",
    "refresh_equipment_data",
    "more_cash",
    "click_iput",
    "adddamage",
    "refresh_ui_redpack",
};

}  // namespace

std::string_view ActionEnums::GetActionString(ActionID id) {
  const auto index = static_cast<int>(id);
  // Negative ids are refused before the cast to an unsigned index, where -1 would become a huge
  // number; with 23 entries, 22 passes and 23 throws.
  if (index < 0 || index >= static_cast<int>(kKeys.size())) {
    throw ArgumentOutOfRangeException("id");
  }
  return kKeys[static_cast<std::size_t>(index)];
}

int ActionEnums::GetSize() { return static_cast<int>(kKeys.size()); }
