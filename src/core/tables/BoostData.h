// The boost shop's offers: earnings of one to thirty days at once, for diamonds.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumText.h"

class TableReader;

struct BoostData {
  enum class TimeJumpId : int { OneDay = 0, SevenDay = 1, FourteenDay = 2, ThirtyDay = 3 };

  struct TimeJumpProperty {
    TimeJumpId time_jump_id = TimeJumpId::OneDay;
    std::string icon;
    int price_diamonds = 0;
  };

  std::vector<TimeJumpProperty> boost_properties;

  int GetSize() const;
  // The offer at `index`, or null.
  const TimeJumpProperty* GetBoost(int index) const;

  void Read(TableReader& reader);
};

template <>
struct EnumText<BoostData::TimeJumpId> {
  using TimeJumpId = BoostData::TimeJumpId;
  static constexpr std::array<std::pair<std::string_view, TimeJumpId>, 4> Names{{
      {"OneDay", TimeJumpId::OneDay},
      {"SevenDay", TimeJumpId::SevenDay},
      {"FourteenDay", TimeJumpId::FourteenDay},
      {"ThirtyDay", TimeJumpId::ThirtyDay},
  }};
};
