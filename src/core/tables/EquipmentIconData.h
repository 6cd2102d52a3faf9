// Icons of the equipment abilities, in the order the shop lists them.
#pragma once

#include <string>
#include <vector>

#include "core/EquipmentEnums.h"

class TableReader;

struct EquipmentIconData {
  struct EquipmentIconProperty {
    EquipmentEnums::AbilityId Id = EquipmentEnums::AbilityId::None;
    std::string Icon;
  };

  std::vector<EquipmentIconProperty> _EquipmentIconProperties;

  // Null when the ability has no row.
  const std::string* GetIcon(EquipmentEnums::AbilityId id) const;
  // The ability of the row at `index`; None past the end.
  EquipmentEnums::AbilityId GetId(int index) const;
  int GetSize() const;

  void Read(TableReader& reader);
};
