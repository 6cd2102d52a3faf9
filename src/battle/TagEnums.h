// The tags of the battle's objects: what bullets may hit and the trigger under the shooting
// row.
#pragma once

#include <string_view>

struct TagEnums {
  enum class TagId { Enemy = 0, DeathBox = 1 };

  // The tag text of an id; throws ArgumentOutOfRangeException ("id") outside the table.
  static std::string_view TagKey(TagId id);
};
