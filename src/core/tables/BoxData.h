// The looks of the gift boxes.
#pragma once

#include <string>
#include <vector>

#include "core/BoxEnums.h"

class TableReader;

struct BoxData {
  struct BoxProperty {
    BoxEnums::BoxId BoxId = BoxEnums::BoxId::RandomBox;
    std::string Icon;
  };

  std::vector<BoxProperty> _BoxProperties;

  // Null when the box has no row.
  const std::string* GetIcon(BoxEnums::BoxId id) const;

  void Read(TableReader& reader);
};
