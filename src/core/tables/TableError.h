// The one fault found while loading the design tables: which file, row and field, and what.
#pragma once

#include <string>

struct TableError {
  std::string File;
  // Counted from 1 in table order; 0 when the fault concerns the file as a whole.
  int Row = 0;
  // Empty when the fault concerns no single field.
  std::string Field;
  std::string Problem;

  // "FILE: row N: field "NAME": PROBLEM", leaving out the parts that do not apply.
  std::string Message() const;
};
