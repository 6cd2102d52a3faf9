// Icons of reward items looked up by name ("Diamonds Icon", "Coin_ui_hud", ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TableReader;

struct GameItemsIcon {
  struct ItemsIconProperty {
    std::string index;
    std::string itemIcon;
    std::string material;
  };

  std::vector<ItemsIconProperty> _CurrencyProperties;

  // The row whose name equals `index`, or null.
  const ItemsIconProperty* GetIconData(std::string_view index) const;

  void Read(TableReader& reader);
};
