// Strict reading of design-table files.
#include "core/tables/TableReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/json.h"

namespace {

// Line and column (both from 1) of a byte offset, for the parse-error message.
std::pair<int, int> LineAndColumn(const std::string& text, std::size_t byte) {
  // Column counts bytes, not characters, so a multi-byte character earlier on the line moves it by
  // more than one.
  int line = 1;
  int column = 1;
  // A fault at the end of input can carry an offset past the text, so the scan is capped there.
  const std::size_t end = std::min(byte, text.size());
  for (std::size_t i = 0; i + 1 < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

// File and JSON faults do not leave the constructor as exceptions: they are stored through Fail,
// and the read methods then return at once. Callers therefore have to look at Failed() or Error()
// before using what they read.
TableReader::TableReader(const std::filesystem::path& file)
    : file_(file.generic_string()), root_(std::make_unique<platform::Json>()) {
  // The error_code overload makes a failed status query answer false instead of throwing.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    Fail(0, "", "cannot open the file");
    return;
  }
  std::string text;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Fail(0, "", "cannot open the file");
      return;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      Fail(0, "", "cannot read the file");
      return;
    }
  } catch (const std::exception&) {
    Fail(0, "", "cannot read the file");
    return;
  }
  try {
    *root_ = platform::Json::parse(text);
  } catch (const platform::Json::parse_error& error) {
    // parse_error derives from exception, so its handler has to come first for the position to be
    // reported.
    const auto [line, column] = LineAndColumn(text, error.byte);
    Fail(0, "",
         "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
  } catch (const platform::Json::exception& error) {
    // A number beyond what a double holds, for example; the reader names the token.
    std::string_view reason = error.what();
    // The library puts a bracketed identifier before its text; everything through "] " is cut, so
    // "[id] reason" becomes "reason".
    if (const auto end = reason.find("] "); end != std::string_view::npos) {
      reason.remove_prefix(end + 2);
    }
    Fail(0, "", "malformed JSON: " + std::string(reason));
  }
}

// Defined here because the header only forward-declares Json, and unique_ptr needs the complete
// type to delete it.
TableReader::~TableReader() = default;

void TableReader::ForEachRow(std::string_view field, const std::function<void(RowReader&)>& read) {
  if (Failed()) return;
  if (!root_->is_object()) {
    Fail(0, std::string(field), "expected an object at the top of the file holding this array");
    return;
  }
  // Number 0 marks the whole file, so a missing array is reported without a row.
  RowReader top(*this, *root_, 0, "");
  const platform::Json* array = top.Find(field);
  if (array == nullptr) return;
  if (!array->is_array()) {
    Fail(0, std::string(field), "expected array");
    return;
  }
  int number = 0;
  for (const auto& item : *array) {
    ++number;
    if (!item.is_object()) {
      Fail(number, "", "expected object");
      return;
    }
    RowReader row(*this, item, number, "");
    read(row);
    // This has to follow read, which fills the list of fields that were asked for. After a fault
    // that list may be incomplete, hence the guard.
    if (!Failed()) row.CheckNoOtherFields();
    if (Failed()) return;
  }
  if (array->empty()) Fail(0, std::string(field), "expected at least one row");
  // Only `field` was asked for here, so any other top-level key is a fault. A file with several
  // arrays has to go through ReadRecord and RowReader::Rows.
  if (!Failed()) top.CheckNoOtherFields();
}

void TableReader::ReadRecord(const std::function<void(RowReader&)>& read) {
  if (Failed()) return;
  if (!root_->is_object()) {
    Fail(0, "", "expected an object");
    return;
  }
  RowReader record(*this, *root_, 0, "");
  read(record);
  if (!Failed()) record.CheckNoOtherFields();
}

// The first key out of place is reported: keys 1, 2, 4 from first = 1 fail at row 3 with "expected
// 3, found 4". This also catches repeated and swapped keys.
void TableReader::CheckSequence(const std::vector<int>& keys, std::string_view field, int first,
                                int last) {
  if (Failed()) return;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int expected = first + static_cast<int>(i);
    if (keys[i] != expected) {
      Fail(static_cast<int>(i) + 1, std::string(field),
           "expected " + std::to_string(expected) + ", found " + std::to_string(keys[i]) +
               " (keys run from " + std::to_string(first) + " without gaps)");
      return;
    }
  }
  // Without keys this is first - 1, so the check below names `first` itself as missing.
  const int reached = first + static_cast<int>(keys.size()) - 1;
  if (last > 0 && reached < last) {
    // With keys 1 to 3 and last = 5, row 4 is reported as missing 4.
    Fail(static_cast<int>(keys.size()) + 1, std::string(field),
         "missing " + std::to_string(reached + 1) + " (the keys must reach " +
             std::to_string(last) + ")");
  } else if (last > 0 && reached > last) {
    // The row of the first surplus key: with first = 1 and last = 5 that is row 6, however many
    // follow.
    Fail(last - first + 2, std::string(field),
         "found " + std::to_string(last + 1) + " (the keys end at " + std::to_string(last) + ")");
  }
}

// Only the first fault is kept. Later ones may just follow from the defaults that reads return
// after it.
void TableReader::Fail(int row, std::string field, std::string problem) {
  if (error_) return;
  error_ = TableError{file_, row, std::move(field), std::move(problem)};
}

// The row is held by reference into the table's document, so a RowReader must not outlive its
// TableReader.
RowReader::RowReader(TableReader& table, const platform::Json& row, int number, std::string prefix)
    : table_(table), row_(row), number_(number), prefix_(std::move(prefix)) {}

std::string RowReader::FieldName(std::string_view field) const {
  return prefix_ + std::string(field);
}

const platform::Json* RowReader::Find(std::string_view field) {
  if (Failed()) return nullptr;
  // Noted before the lookup, so CheckNoOtherFields accepts each field a read asked for.
  used_.emplace_back(field);
  const auto it = row_.find(field);
  if (it == row_.end()) {
    Fail(field, "missing");
    return nullptr;
  }
  return &*it;
}

std::optional<std::string> RowReader::Name(std::string_view field) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    Fail(field, "expected name");
    return std::nullopt;
  }
  return value->get<std::string>();
}

// Unlike a top-level table, an empty nested array is accepted. Nested records keep the number of
// the outer row.
void RowReader::ForEachRecord(std::string_view field, const std::function<void(RowReader&)>& read) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return;
  if (!value->is_array()) {
    Fail(field, "expected array");
    return;
  }
  int index = 0;
  for (const auto& item : *value) {
    ++index;
    // For field "Waves" and the second record this gives "Waves[2].", so a fault in its "Kind" is
    // named "Waves[2].Kind".
    const std::string prefix = FieldName(field) + "[" + std::to_string(index) + "].";
    if (!item.is_object()) {
      // Passed without this reader's own prefix, because Fail adds it.
      Fail(std::string(field) + "[" + std::to_string(index) + "]", "expected object");
      return;
    }
    RowReader nested(table_, item, number_, prefix);
    read(nested);
    if (!Failed()) nested.CheckNoOtherFields();
    if (Failed()) return;
  }
}

void RowReader::Fail(std::string_view field, std::string problem) {
  table_.Fail(number_, FieldName(field), std::move(problem));
}

bool RowReader::Failed() const { return table_.Failed(); }

void RowReader::CheckNoOtherFields() {
  if (Failed()) return;
  for (const auto& [key, value] : row_.items()) {
    if (std::find(used_.begin(), used_.end(), key) == used_.end()) {
      Fail(key, "unknown field");
      return;
    }
  }
}

int RowReader::Int(std::string_view field) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return 0;
  // A value written with a fraction, even 3.0, is not an integer here.
  if (!value->is_number_integer()) {
    Fail(field, "expected integer");
    return 0;
  }
  // Unsigned values are compared in their own type, since one above the int64 range would turn
  // negative if read as signed. 3000000000 is refused here, being above 2147483647.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      Fail(field, "out of range");
      return 0;
    }
    return static_cast<int>(number);
  }
  const auto number = value->get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    Fail(field, "out of range");
    return 0;
  }
  return static_cast<int>(number);
}

// Whole numbers are accepted too, so 2 reads as 2.0.
double RowReader::Double(std::string_view field) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return 0;
  if (!value->is_number()) {
    Fail(field, "expected number");
    return 0;
  }
  return value->get<double>();
}

float RowReader::Float(std::string_view field) {
  const double number = Double(field);
  if (Failed()) return 0;
  // Tested while still a double, because converting a value beyond float's range is undefined.
  if (std::fabs(number) > std::numeric_limits<float>::max()) {
    Fail(field, "out of range");
    return 0;
  }
  return static_cast<float>(number);
}

bool RowReader::Bool(std::string_view field) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return false;
  if (!value->is_boolean()) {
    Fail(field, "expected true or false");
    return false;
  }
  return value->get<bool>();
}

std::string RowReader::String(std::string_view field) {
  const platform::Json* value = Find(field);
  if (value == nullptr) return {};
  if (!value->is_string()) {
    Fail(field, "expected text");
    return {};
  }
  return value->get<std::string>();
}
