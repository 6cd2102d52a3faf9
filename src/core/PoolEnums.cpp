// Key texts of the pool template ids.
#include "core/PoolEnums.h"

#include "core/ArgumentOutOfRangeException.h"

namespace {

// Static texts, so a lookup on the hot path of taking a pooled object allocates nothing.
constexpr std::array<std::string_view, 126> kKeys = {
    "0",   "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",
    "13",  "14",  "15",  "16",  "17",  "18",  "19",  "20",  "21",  "22",  "23",  "24",  "25",
    "26",  "27",  "28",  "29",  "30",  "31",  "32",  "33",  "34",  "35",  "36",  "37",  "38",
    "39",  "40",  "41",  "42",  "43",  "44",  "45",  "46",  "47",  "48",  "49",  "50",  "51",
    "52",  "53",  "54",  "55",  "56",  "57",  "58",  "59",  "60",  "61",  "62",  "63",  "64",
    "65",  "66",  "67",  "68",  "69",  "70",  "71",  "72",  "73",  "74",  "75",  "76",  "77",
    "78",  "79",  "80",  "81",  "82",  "83",  "84",  "85",  "86",  "87",  "88",  "89",  "90",
    "91",  "92",  "93",  "94",  "95",  "96",  "97",  "98",  "99",  "100", "101", "102", "103",
    "104", "105", "106", "107", "108", "109", "110", "111", "112", "113", "114", "115", "116",
    "117", "118", "119", "120", "121", "122", "123", "124", "125"};

}  // namespace

// The id's numeric value is the position in the table, so entry n must hold the text of n: id 12
// gives "12". The returned view points at a string literal, so it stays valid for the whole run.
std::string_view PoolEnums::GetPoolKey(PoolId id) {
  const auto index = static_cast<int>(id);
  // The index is signed so that a negative id is caught here instead of wrapping to a huge
  // position; 125 is the last value accepted, 126 throws.
  if (index < 0 || index >= static_cast<int>(kKeys.size())) {
    throw ArgumentOutOfRangeException("id");
  }
  return kKeys[static_cast<std::size_t>(index)];
}

// Taken from the table itself, so it is one more than the highest id GetPoolKey accepts.
int PoolEnums::GetSize() { return static_cast<int>(kKeys.size()); }
