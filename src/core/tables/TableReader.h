// Reads one design-table file (JSON) row by row with strict checks. The first fault is kept
// and named by file, row and field; later reads then return defaults and report nothing more.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumText.h"
#include "core/tables/TableError.h"
#include "platform/json_fwd.h"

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
    const std::optional<std::string> name = Name(field);
    if (!name) return E{};
    if (auto parsed = ParseEnumName<E>(*name)) return *parsed;
    Fail(field, "unknown name \"" + *name + "\"");
    return E{};
  }

  // A nested array of records, each read by `read(RowReader&)` into a Row.
  template <class Row, class ReadRow>
  std::vector<Row> Rows(std::string_view field, ReadRow&& read) {
    std::vector<Row> rows;
    ForEachRecord(field, [&](RowReader& nested) { rows.push_back(read(nested)); });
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
  // A text field read as a name; anything else is reported.
  std::optional<std::string> Name(std::string_view field);
  // Reads each record of the nested array `field`, then checks its fields; stops at the
  // first fault.
  void ForEachRecord(std::string_view field, const std::function<void(RowReader&)>& read);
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
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // The rows of the top-level array `field`, each read by `read(RowReader&)`. A table
  // without rows is a fault.
  template <class Row, class ReadRow>
  std::vector<Row> ReadRows(std::string_view field, ReadRow&& read) {
    std::vector<Row> rows;
    ForEachRow(field, [&](RowReader& row) { rows.push_back(read(row)); });
    return rows;
  }

  // A file that holds one record instead of rows.
  void ReadRecord(const std::function<void(RowReader&)>& read);

  // Keys must run first, first + 1, ... in table order; with `last` above 0 they must end
  // exactly there (a table that covers every level up to it and no more).
  void CheckSequence(const std::vector<int>& keys, std::string_view field, int first, int last = 0);

  void Fail(int row, std::string field, std::string problem);
  bool Failed() const { return error_.has_value(); }
  const std::optional<TableError>& Error() const { return error_; }

 private:
  // Reads each row of the top-level array `field`, then checks its fields; stops at the
  // first fault.
  void ForEachRow(std::string_view field, const std::function<void(RowReader&)>& read);

  std::string file_;
  std::unique_ptr<platform::Json> root_;
  std::optional<TableError> error_;
};
