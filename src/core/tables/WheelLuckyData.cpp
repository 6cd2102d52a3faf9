// Lucky wheel prize table.
#include "core/tables/WheelLuckyData.h"

#include "core/tables/TableReader.h"
#include "core/tables/TableRules.h"

namespace {

// Loads the wheel's segments and answers lookups by position. Read fills the vector through
// ReadSegment and then checks the table as a whole. The text, type and index getters go through
// GetWheelData, so the range check sits in one place and each getter only adds its own fallback.
WheelLuckyProperty ReadSegment(RowReader& row) {
  WheelLuckyProperty segment;
  // Assigning through the base reference fills the reward fields only; Percent is not part of the
  // base row and is read separately.
  static_cast<GameRewardProperty&>(segment) = GameRewardProperty::FromRow(row);
  segment.Percent = TableRules::AtLeast(row, "Percent", row.Int("Percent"), 0);
  return segment;
}

}  // namespace

const WheelLuckyProperty* WheelLuckyData::GetWheelData(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return &_WheelLuckyProperties[static_cast<std::size_t>(index)];
}

std::string WheelLuckyData::GetIcon(int index) const {
  const WheelLuckyProperty* row = GetWheelData(index);
  return row ? row->itemIcon : std::string{};
}

std::string WheelLuckyData::GetName(int index) const {
  const WheelLuckyProperty* row = GetWheelData(index);
  return row ? row->_name : std::string{};
}

std::string WheelLuckyData::GetDescription(int index) const {
  const WheelLuckyProperty* row = GetWheelData(index);
  return row ? row->desc : std::string{};
}

ClaimRewardType WheelLuckyData::GetItemType(int index) const {
  const WheelLuckyProperty* row = GetWheelData(index);
  return row ? row->itemType : ClaimRewardType::None;
}

int WheelLuckyData::GetIndex(int index) const {
  const WheelLuckyProperty* row = GetWheelData(index);
  return row ? row->Index : 0;
}

void WheelLuckyData::Read(TableReader& reader) {
  _WheelLuckyProperties =
      reader.ReadRows<WheelLuckyProperty>("_WheelLuckyProperties", &ReadSegment);
  // A failed read stops here, so its rows are not judged by the checks below.
  if (reader.Failed()) return;
  if (_WheelLuckyProperties.empty()) {
    reader.Fail(0, "_WheelLuckyProperties", "the wheel needs at least one segment");
    return;
  }
  for (int i = 0; i < GetSize(); ++i) {
    // Lookups use the position in the vector, so position and Index must agree. Rows with Index 0,
    // 2 fail at i = 1, reported for row 2 with 1 expected.
    if (_WheelLuckyProperties[static_cast<std::size_t>(i)].Index != i) {
      reader.Fail(i + 1, "Index", "segments run 0, 1, ... in order; expected " + std::to_string(i));
      return;
    }
  }
}
