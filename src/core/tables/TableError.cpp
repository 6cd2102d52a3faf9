// Text of a table fault.
#include "core/tables/TableError.h"

// Joins the parts with colons, skipping a row of 0 and an empty field.
std::string TableError::Message() const {
  std::string text = File;
  if (Row > 0) text += ": row " + std::to_string(Row);
  if (!Field.empty()) text += ": field \"" + Field + "\"";
  text += ": " + Problem;
  return text;
}
