// The large pictures of the equipment abilities.
#pragma once

#include <string>
#include <vector>

#include "core/EquipmentEnums.h"

class TableReader;

struct EquipmentImage {
  struct EquipmentTexture {
    EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
    std::string Texture;
  };

  std::vector<EquipmentTexture> _Equipment;

  // Null when the ability has no row.
  const std::string* GetIcon(EquipmentEnums::AbilityId id) const;

  void Read(TableReader& reader);
};
