// Reads one design-table file (JSON) row by row with strict checks. The first fault is kept
// and named by file, row and field; later reads then return defaults and report nothing more.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumText.h"
#include "core/tables/TableError.h"
#include "platform/json.h"

class TableReader;

// One row object of a table (or one record nested in a row).
class RowReader {
 public:
  RowReader(TableReader& table, const platform::Json& row, int number, std::string prefix);

  int Int(std::string_view field);
  float Float(std::string_view field);
  double Double(std::string_view field);
  bool Bool(std::string_view field);
  std::string String(std::string_view field);

  template <class E>
  E Enum(std::string_view field) {
    const platform::Json* value = Find(field);
    if (value == nullptr) return E{};
    if (!value->is_string()) {
      Fail(field, "expected name");
      return E{};
    }
    const auto& name = value->get_ref<const std::string&>();
    if (auto parsed = ParseEnumName<E>(name)) return *parsed;
    Fail(field, "unknown name \"" + name + "\"");
    return E{};
  }

  // A nested array of records, each read by `read(RowReader&)` into a Row.
  template <class Row, class ReadRow>
  std::vector<Row> Rows(std::string_view field, ReadRow&& read) {
    std::vector<Row> rows;
    const platform::Json* value = Find(field);
    if (value == nullptr) return rows;
    if (!value->is_array()) {
      Fail(field, "expected array");
      return rows;
    }
    int index = 0;
    for (const auto& item : *value) {
      ++index;
      const std::string prefix = FieldName(field) + "[" + std::to_string(index) + "].";
      if (!item.is_object()) {
        Fail(std::string(field) + "[" + std::to_string(index) + "]", "expected object");
        return rows;
      }
      RowReader nested(table_, item, number_, prefix);
      rows.push_back(read(nested));
      if (!Failed()) nested.CheckNoOtherFields();
      if (Failed()) return rows;
    }
    return rows;
  }

  // Reports a fault of a field of this row (a value that is well-typed but not allowed).
  void Fail(std::string_view field, std::string problem);
  bool Failed() const;
  int Number() const { return number_; }

  // A field that no read asked for is a fault: it is most likely a misspelt name.
  void CheckNoOtherFields();

 private:
  friend class TableReader;

  // The value of a field, noted as read; a missing field is reported and gives null.
  const platform::Json* Find(std::string_view field);
  std::string FieldName(std::string_view field) const;

  TableReader& table_;
  const platform::Json& row_;
  int number_;
  std::string prefix_;
  std::vector<std::string> used_;
};

class TableReader {
 public:
  explicit TableReader(const std::filesystem::path& file);

  // The rows of the top-level array `field`, each read by `read(RowReader&)`. A table
  // without rows is a fault.
  template <class Row, class ReadRow>
  std::vector<Row> ReadRows(std::string_view field, ReadRow&& read) {
    std::vector<Row> rows;
    if (Failed()) return rows;
    if (!root_.is_object()) {
      Fail(0, "", "expected an object holding the array \"" + std::string(field) + "\"");
      return rows;
    }
    RowReader top(*this, root_, 0, "");
    const platform::Json* array = top.Find(field);
    if (array == nullptr) return rows;
    if (!array->is_array()) {
      Fail(0, std::string(field), "expected array");
      return rows;
    }
    int number = 0;
    for (const auto& item : *array) {
      ++number;
      if (!item.is_object()) {
        Fail(number, "", "expected object");
        return rows;
      }
      RowReader row(*this, item, number, "");
      rows.push_back(read(row));
      if (!Failed()) row.CheckNoOtherFields();
      if (Failed()) return rows;
    }
    if (rows.empty()) Fail(0, std::string(field), "expected at least one row");
    if (!Failed()) top.CheckNoOtherFields();
    return rows;
  }

  // A file that holds one record instead of rows.
  template <class ReadFields>
  void ReadRecord(ReadFields&& read) {
    if (Failed()) return;
    if (!root_.is_object()) {
      Fail(0, "", "expected an object");
      return;
    }
    RowReader record(*this, root_, 0, "");
    read(record);
    if (!Failed()) record.CheckNoOtherFields();
  }

  // Keys must run first, first + 1, ... in table order; with `last` above 0 they must end
  // exactly there (a table that covers every level up to it and no more).
  void CheckSequence(const std::vector<int>& keys, std::string_view field, int first, int last = 0);

  void Fail(int row, std::string field, std::string problem);
  bool Failed() const { return error_.has_value(); }
  const std::optional<TableError>& Error() const { return error_; }

 private:
  std::string file_;
  platform::Json root_;
  std::optional<TableError> error_;
};
