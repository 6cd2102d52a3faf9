// The catalogue of the game's translatable texts: one static field per text, loaded from
// data/lang/<code>.json under keys equal to the field names. The game's texts are Chinese;
// "en" is the one language code the catalogue knows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ApplicationLanguage {
  static inline std::string Text_description_no_more_ads;
  static inline std::string Text_description_no_more_park;
  static inline std::string Text_description_not_enough_diamonds;
  static inline std::string Text_description_not_enough_cash;
  static inline std::string Text_description_not_enough_coca;
  static inline std::string Text_description_locked;
  static inline std::string Text_completed_mission;
  static inline std::string Text_description_require_level;
  // "{0}" is the income per second.
  static inline std::string Text_description_earning_each_sec;
  // "{0}" is the damage of one hit.
  static inline std::string Text_description_damage_each_hit;
  // "{0}" is an upgrade level.
  static inline std::string Text_description_lv;
  static inline std::string Text_label_max;
  // "{0}" is a car level.
  static inline std::string Text_item_name;
  // The save cannot be written for now; the game keeps the progress and tries again.
  static inline std::string Text_description_save_failed;
  // The level flow's windows.
  static inline std::string Text_description_here_your_reward;
  // "{0}" is the factor of the doubled reward.
  static inline std::string Text_description_revenue_from_ads;
  static inline std::string Text_game_over_title;
  static inline std::string Text_game_over_description;
  static inline std::string Text_restart_resume;
  static inline std::string Text_revival_title;
  static inline std::string Text_revival_tip;
  static inline std::string Text_revival_watch;
  static inline std::string Text_revival_cancel;
  static inline std::string Text_level_complete_title;
  static inline std::string Text_level_complete_claim;
  static inline std::string Text_level_complete_continue;
  static inline std::string Text_ads_gift_title;
  static inline std::string Text_ads_gift_tap;
  static inline std::string Text_level_up_title;
  static inline std::string Text_level_up_close;
  // The timed boosts and the boost shop; "{0}" of Text_label_get is an amount of coins, of
  // Text_description_speed_in the speed-up share.
  static inline std::string Text_description_time_jump_1_day;
  static inline std::string Text_description_time_jump_7_day;
  static inline std::string Text_description_time_jump_14_day;
  static inline std::string Text_description_time_jump_30_day;
  static inline std::string Text_label_get;
  static inline std::string Text_label_free;
  static inline std::string Text_description_speed_in;
  static inline std::string Text_description_damage_up;
  static inline std::string Text_description_more_cash;
  static inline std::string Text_title_speed_up;
  static inline std::string Text_title_damage_up;
  static inline std::string Text_title_more_cash;
  static inline std::string Text_title_boost_shop;
  static inline std::string Text_label_close;

  // Reads `folder/<code>.json`; returns the problem (file and key) when it cannot.
  static std::optional<std::string> Load(const std::filesystem::path& folder,
                                         std::string_view code = "en");
  // The name of the car of `level`.
  static std::string GetItemName(int level);
  // The text of `key`, or nothing with a logged error naming the key.
  static std::optional<std::string> GetTextValue(std::string_view key);
};
