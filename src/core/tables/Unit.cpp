// Unit suffix table.
#include "core/tables/Unit.h"

#include "core/tables/TableReader.h"

// Finds a suffix by position rather than by searching for Id, which works because Read makes the
// ids run 0, 1, 2 and so on in row order.
const std::string& Unit::GetExtensionWithIndex(int id) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (id < 0 || _UnitProperties.empty()) return none;
  const auto index = static_cast<std::size_t>(id);
  if (index >= _UnitProperties.size()) return _UnitProperties.back().Extension;
  return _UnitProperties[index].Extension;
}

void Unit::Read(TableReader& reader) {
  _UnitProperties = reader.ReadRows<UnitProperty>("_UnitProperties", [](RowReader& row) {
    UnitProperty property;
    property.Id = row.Int("Id");
    property.Extension = row.String("Extension");
    if (!row.Failed() && property.Extension.empty()) row.Fail("Extension", "must not be empty");
    return property;
  });
  std::vector<int> ids;
  for (const auto& property : _UnitProperties) ids.push_back(property.Id);
  // No end is set, so the table may hold any number of suffixes from one up.
  reader.CheckSequence(ids, "Id", 0);
}
