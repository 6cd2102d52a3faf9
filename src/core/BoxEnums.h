// The looks of the gift boxes that bring cars onto the board.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumText.h"

struct BoxEnums {
  enum class BoxId : int { RandomBox = 0, RewardBox = 1, ShopBox = 2, RandomGiftBox = 3 };
};

template <>
struct EnumText<BoxEnums::BoxId> {
  using BoxId = BoxEnums::BoxId;
  static constexpr std::array<std::pair<std::string_view, BoxId>, 4> Names{{
      {"RandomBox", BoxId::RandomBox},
      {"RewardBox", BoxId::RewardBox},
      {"ShopBox", BoxId::ShopBox},
      {"RandomGiftBox", BoxId::RandomGiftBox},
  }};
};
