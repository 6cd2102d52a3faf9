// Equipment picture table.
#include "core/tables/EquipmentImage.h"

#include "core/tables/TableLookup.h"
#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

// Maps an ability to the name of its picture. Read fills the table and checks that no id repeats;
// GetIcon then points into the stored row, so the pointer must not outlive the next Read.
const std::string* EquipmentImage::GetIcon(EquipmentEnums::AbilityId id) const {
  const EquipmentTexture* row = FindRow(_Equipment, id, &EquipmentTexture::id);
  return row != nullptr ? &row->Texture : nullptr;
}

void EquipmentImage::Read(TableReader& reader) {
  _Equipment = reader.ReadRows<EquipmentTexture>("_Equipment", [](RowReader& row) {
    EquipmentTexture texture;
    texture.id = row.Enum<EquipmentEnums::AbilityId>("id");
    texture.Texture = TableRules::Icon(row, "Texture");
    return texture;
  });
  TableRules::Unique(reader, _Equipment, &EquipmentTexture::id, "id");
}
