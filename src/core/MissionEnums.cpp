// Key texts of the mission ids.
#include "core/MissionEnums.h"

#include <array>

#include "core/ArgumentOutOfRangeException.h"

namespace {

// Translates mission ids to bus keys by using the id's number as the table index, so the texts
// must keep the order of the enum: Spin = 5 reads "spin".
constexpr std::array<std::string_view, 11> kKeys = {
    "none",        "merge",        "get_bonus", "tutorial", "reach_level", "spin",
    "reach_items", "upgrade_item", "buy_item",  "tap_item", "tap_box",
};

}  // namespace

std::string_view MissionEnums::GetKey(MissionId id) {
  const auto index = static_cast<int>(id);
  // A cast can produce an id without a row, so both ends are checked before indexing.
  if (index < 0 || index >= static_cast<int>(kKeys.size())) {
    throw ArgumentOutOfRangeException("id");
  }
  return kKeys[static_cast<std::size_t>(index)];
}

int MissionEnums::GetSize() { return static_cast<int>(kKeys.size()); }
