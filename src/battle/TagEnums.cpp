// Tag texts by id.
#include "battle/TagEnums.h"

#include <array>

#include "core/ArgumentOutOfRangeException.h"

std::string_view TagEnums::TagKey(TagId id) {
  // The order must follow the TagId values, which index the table.
  static constexpr std::array<std::string_view, 2> kKeys = {"Enemy", "DeathBox"};
  const auto index = static_cast<std::size_t>(id);
  // A negative id becomes a huge unsigned index, so one comparison covers both ends.
  if (index >= kKeys.size()) throw ArgumentOutOfRangeException("id");
  return kKeys[index];
}
