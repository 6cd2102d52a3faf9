// Value rules that several design tables share: positive amounts, unit indices, key runs.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConfig.h"
#include "core/tables/TableReader.h"

struct TableRules {
  template <class T>
  static T Positive(RowReader& row, std::string_view field, T value) {
    if (!row.Failed() && !(value > 0)) row.Fail(field, "must be above 0");
    return value;
  }

  template <class T>
  static T AtLeast(RowReader& row, std::string_view field, T value, T minimum) {
    if (!row.Failed() && value < minimum) {
      row.Fail(field, "must be at least " + std::to_string(minimum));
    }
    return value;
  }

  // An icon id that the front end draws; never empty.
  static std::string Icon(RowReader& row, std::string_view field) {
    std::string icon = row.String(field);
    if (!row.Failed() && icon.empty()) row.Fail(field, "must not be empty");
    return icon;
  }

  template <class T>
  static T Between(RowReader& row, std::string_view field, T value, T low, T high) {
    if (!row.Failed() && (value < low || value > high)) {
      row.Fail(field, "expected " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
  }

  // The last unit index the unit texts name, while the tables that follow them are read; an
  // amount of a higher unit could not be shown.
  static inline int largestUnit = std::numeric_limits<int>::max();

  // A big amount's unit index (a power of 1000): 0 up to the last row of the unit texts.
  static int Unit(RowReader& row, std::string_view field, int value) {
    if (!row.Failed() && value < 0) row.Fail(field, "a unit must be 0 or more");
    if (!row.Failed() && value > largestUnit) {
      row.Fail(field, "a unit must be at most " + std::to_string(largestUnit) +
                          ", the last unit of Unit.json");
    }
    return value;
  }

  // A car level that exists: 1 up to the merge cap.
  static int CarLevel(RowReader& row, std::string_view field, int value) {
    if (!row.Failed() && (value < 1 || value > GameConfig::TotalItem)) {
      row.Fail(field, "expected a car level from 1 to " + std::to_string(GameConfig::TotalItem));
    }
    return value;
  }

  // The keys of a per-car-level table run 1, 2, ... up to the highest car level, once each.
  template <class Row, class Key>
  static void CarLevels(TableReader& reader, const std::vector<Row>& rows, Key key,
                        std::string_view field) {
    Levels(reader, rows, key, field, 1, GameConfig::TotalItem);
  }

  // Lookups by key take the first match, so a repeated key would hide its later rows.
  template <class Row, class Key>
  static void Unique(TableReader& reader, const std::vector<Row>& rows, Key key,
                     std::string_view field) {
    for (std::size_t i = 0; i < rows.size() && !reader.Failed(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (std::invoke(key, rows[i]) == std::invoke(key, rows[j])) {
          reader.Fail(static_cast<int>(i) + 1, std::string(field),
                      "repeats row " + std::to_string(j + 1));
          break;
        }
      }
    }
  }

  // The keys run first, first + 1, ... without gaps (and end at `last` when it is above 0).
  template <class Row, class Key>
  static void Levels(TableReader& reader, const std::vector<Row>& rows, Key key,
                     std::string_view field, int first, int last = 0) {
    std::vector<int> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) keys.push_back(std::invoke(key, row));
    reader.CheckSequence(keys, field, first, last);
  }
};
