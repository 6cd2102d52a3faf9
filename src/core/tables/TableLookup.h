// The lookups the design tables share. Every lookup is a scan in table order where the first
// match wins; what a failed lookup gives differs by table and is decided by the caller.
#pragma once

#include <functional>
#include <vector>

// The first row whose key (taken by `key`) equals `wanted`, or null.
template <class Row, class Wanted, class Key>
const Row* FindRow(const std::vector<Row>& rows, const Wanted& wanted, Key key) {
  for (const Row& row : rows) {
    if (std::invoke(key, row) == wanted) return &row;
  }
  return nullptr;
}

// The battle tables' rule: the first row whose key equals `wanted`; failing that the last row
// when the last key is below `wanted`, else the first row. Null only for a table without rows.
template <class Row, class Key>
const Row* FindLevelKeyed(const std::vector<Row>& rows, int wanted, Key key) {
  if (rows.empty()) return nullptr;
  if (const Row* row = FindRow(rows, wanted, key)) return row;
  if (std::invoke(key, rows.back()) < wanted) return &rows.back();
  return &rows.front();
}
