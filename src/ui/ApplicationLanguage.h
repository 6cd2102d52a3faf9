// The catalogue of the game's translatable texts: one static field per text, loaded from
// data/lang/<code>.json under keys equal to the field names. The game's texts are Chinese;
// "en" is the one language code the catalogue knows. Changing the language posts
// RefreshLanguage, on which open views read their labels again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/LanguageEnums.h"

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
  // The free-drag shooting mode; "{0}" is a score.
  static inline std::string Text_shooting_score;
  static inline std::string Text_shooting_best;
  static inline std::string Text_shooting_hint;
  static inline std::string Text_shooting_over_title;
  static inline std::string Text_shooting_final_score;
  static inline std::string Text_shooting_new_best;
  static inline std::string Text_shooting_restart;
  static inline std::string Text_revival_title;
  static inline std::string Text_revival_tip;
  static inline std::string Text_revival_watch;
  static inline std::string Text_revival_cancel;
  static inline std::string Text_level_complete_title;
  static inline std::string Text_level_complete_claim;
  static inline std::string Text_level_complete_continue;
  static inline std::string Text_ads_gift_title;
  static inline std::string Text_ads_gift_tap;
  static inline std::string Text_daily_login_title;
  static inline std::string Text_daily_login_claim;
  static inline std::string Text_daily_login_double;
  static inline std::string Text_daily_login_close;
  static inline std::string Text_daily_login_locked;
  static inline std::string Text_daily_login_claimable;
  static inline std::string Text_daily_login_claimed;
  static inline std::string Text_key_chest_title;
  static inline std::string Text_key_chest_add_key;
  static inline std::string Text_title_diamond;
  static inline std::string Text_title_coin;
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

  // Settings, tutorial, missions, shops, wheels and the other panels; "{0}" is the number the
  // text is formatted with.
  static inline std::string Text_description_discount_shop;
  static inline std::string Text_description_earning_shop;
  static inline std::string Text_label_language;
  static inline std::string Text_label_music;
  static inline std::string Text_label_restore_purchase;
  static inline std::string Text_label_settings;
  static inline std::string Text_label_sound;
  static inline std::string Text_description_welcome_racer;
  static inline std::string Text_description_racing;
  static inline std::string Text_description_racing_II;
  static inline std::string Text_description_go_go;
  static inline std::string Text_description_tutorial_merge;
  static inline std::string Text_description_tutorial_touch_box;
  static inline std::string Text_description_tutorial_claim;
  static inline std::string Text_description_tutorial_earning;
  static inline std::string Text_description_tutorial_upgrade;
  static inline std::string Text_description_tutorial_start_game;
  static inline std::string Text_description_tutorial_speed_up;
  static inline std::string Text_description_tutorial_side_menu;
  static inline std::string Text_description_tutorial_side_menu_btn;
  static inline std::string Text_description_you_earned;
  static inline std::string Text_label_offline_earning;
  static inline std::string Text_label_tap_to_close;
  static inline std::string Text_label_wheel_lucky;
  static inline std::string Text_label_speed;
  static inline std::string Text_label_unlocked;
  static inline std::string Text_label_earning;
  static inline std::string Text_label_bonus_reward;
  static inline std::string Text_description_add_seconds;
  static inline std::string Text_label_speed_up;
  static inline std::string Text_label_shop;
  static inline std::string Text_label_item;
  static inline std::string Text_label_other;
  static inline std::string Text_label_exchange;
  static inline std::string Text_label_currency_exchange;
  static inline std::string Text_label_min;
  static inline std::string Text_label_diamond_shop;
  static inline std::string Text_label_owned;
  static inline std::string Text_description_mission_merge;
  static inline std::string Text_description_mission_get_bonus;
  static inline std::string Text_description_mission_upgrade_item;
  static inline std::string Text_description_mission_buy_item;
  static inline std::string Text_description_mission_own_item;
  static inline std::string Text_description_mission_not_complete;
  static inline std::string Text_daily_quest_will_back;
  static inline std::string Text_out_of_mission;
  static inline std::string Text_label_daily_quest;
  static inline std::string Text_label_normal_quest;
  static inline std::string Text_description_revenue_from_diamonds;
  static inline std::string Text_description_get_revenue_for_times;
  static inline std::string Text_description_will_available_in;
  static inline std::string Text_description_thank_you;
  static inline std::string Text_label_back;
  static inline std::string Text_label_claim;
  static inline std::string Text_label_buy;
  static inline std::string Text_description_reach_level;
  static inline std::string Text_description_rate_me;
  static inline std::string Text_description_tap_to_open;
  static inline std::string Text_description_tap_open_chest;
  static inline std::string Text_label_follow;
  static inline std::string Text_label_share;
  static inline std::string Text_label_rate_now;
  static inline std::string Text_label_update_now;
  static inline std::string Text_label_your_income;
  static inline std::string Text_label_upgrade;
  static inline std::string Text_label_invite_friends;
  static inline std::string Text_label_handful_of_coins;
  static inline std::string Text_label_level_up;
  static inline std::string Text_label_pile_of_coins;
  static inline std::string Text_label_next_in;
  static inline std::string Text_description_more_come_soon;
  static inline std::string Text_description_connect_facebook_failed;
  static inline std::string Text_description_failed_to_sync_cloud;
  static inline std::string Text_description_follow_on_twitter;
  static inline std::string Text_description_increase_exp;
  static inline std::string Text_description_invite_friend_get_profit_boost;
  static inline std::string Text_description_mission_like_facebook;
  static inline std::string Text_label_level_up_upgrade;
  static inline std::string Text_label_maxed;
  static inline std::string Text_label_statistics;
  static inline std::string Text_label_event_end_in;
  static inline std::string Text_label_give_us_five_stars;
  static inline std::string Text_label_discount_value;
  static inline std::string Text_label_daily_event_available;
  static inline std::string Text_label_discount;
  static inline std::string Text_label_profit_speed;
  static inline std::string Text_label_sale_off;
  static inline std::string Text_label_notification;
  static inline std::string Text_label_later;
  static inline std::string Text_label_let_spin;
  static inline std::string Text_description_you_are_claimed;
  static inline std::string Text_description_we_are_collected;
  static inline std::string Text_descriptuon_profit_speed_x;
  static inline std::string Text_label_booster;
  static inline std::string Text_label_battery_saver;
  static inline std::string Text_label_come_back_later_for_spin;
  static inline std::string Text_label_completed;
  static inline std::string Text_description_spin_more_and_win;
  static inline std::string Text_description_ufo_gift;
  static inline std::string Text_description_time_jump;
  static inline std::string Text_description_follow_and_talk_us;
  static inline std::string Text_label_spin_and_win;
  static inline std::string Text_label_watch_to_spin;
  static inline std::string Text_label_watch_now;
  static inline std::string Text_label_yeah;
  static inline std::string Text_label_gimme_that;
  static inline std::string Text_label_get_x_profit;
  static inline std::string Text_description_watch_to_get_free;
  static inline std::string Text_description_equip_discount_buy;
  static inline std::string Text_description_equip_discount_upgrade;
  static inline std::string Text_description_equip_earning;
  static inline std::string Text_description_mission_tap_item;
  static inline std::string Text_description_mission_tap_box;
  static inline std::string Text_label_rate_me;
  static inline std::string Text_description_new_wave;
  static inline std::string Text_description_wave_lost;
  static inline std::string Text_description_wave_failed;
  static inline std::string Text_description_update_ios;
  static inline std::string Text_description_update_android;
  static inline std::string Text_description_equip_crit_amount;
  static inline std::string Text_description_equip_crit_rate;
  static inline std::string Text_description_equip_increase_damage;
  static inline std::string Text_label_vibration;
  static inline std::string Text_label_ok;
  // Numbered lists: keys "<field>_1" .. "<field>_n"; the car names run 1..30.
  static inline std::vector<std::string> Text_label_item_name;
  static inline std::vector<std::string> Text_title_notification;
  static inline std::vector<std::string> Text_description_notification;
  static inline std::vector<std::string> Text_tips_game;

  // Car names the file must hold, one per car level.
  static constexpr std::size_t kItemNames = 30;

  // Reads the language list and `folder/<code>.json`; returns the problem (file and key) when
  // it cannot. Later changes of language read from the same folder.
  static std::optional<std::string> Load(const std::filesystem::path& folder,
                                         std::string_view code = "en");
  // Switches to that language, stores it in the save and posts RefreshLanguage; a missing or
  // incomplete file is logged and leaves the old texts (false).
  static void ChangeLanguage(LanguageEnums::LanguageId id);
  static bool ChangeLanguage(std::string_view language_Code);
  // The codes of the available languages (an error is logged when the list was not loaded).
  static std::vector<std::string> GetSupportLanguage();
  static int GetSizeLanguage();
  // The name the picker shows for a language (its code when the list has none).
  static std::string GetLanguageName(std::string_view code);
  // The name of the car of `level`.
  static std::string GetItemName(int level);
  // The text of `key`, or nothing with a logged error naming the key.
  static std::optional<std::string> GetTextValue(std::string_view key);
  // A uniformly drawn entry of the list, or an empty text when it is empty.
  static const std::string& GetRandomTipsGame();
  static const std::string& GetRandomTitleNotification();
  static const std::string& GetRandomDescriptionNotification();

 private:
  static std::optional<std::string> Read(const std::filesystem::path& folder,
                                         std::string_view code);
};
