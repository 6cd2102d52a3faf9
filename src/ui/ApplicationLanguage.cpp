// Loading of the text catalogue.
#include "ui/ApplicationLanguage.h"

#include <fstream>
#include <utility>

#include "core/ActionEnums.h"
#include "core/ActionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

// The whole parsed language file of the last successful Read, kept beside the static fields so
// that GetTextValue can look a text up by its key at run time. Read replaces it in one move and
// only after every check has passed, so it belongs to the same language as the fields.
platform::Json& Texts() {
  // Starts as an empty object rather than null, so a lookup before the first load simply finds no
  // key. Being local to the function, it is built on first use and does not depend on the order in
  // which other statics are set up.
  static platform::Json texts = platform::Json::object();
  return texts;
}

// Ties a key of the language file to the static string that receives its text. The pointer does
// not own anything; it refers to a static member, which lives as long as the program.
struct Field {
  const char* key;
  std::string* value;
};

// Read walks this table twice, first to check and then to assign. Every key here is mandatory: one
// that is missing from a language file makes Read refuse that whole file, so a new entry has to be
// added to each language file as well. A static field without an entry here is never filled by
// Read. The keys are compared exactly as spelled, so a key changed here must change in the files
// too.
const Field kFields[] = {
    {"Text_description_no_more_ads", &ApplicationLanguage::Text_description_no_more_ads},
    {"Text_description_no_more_park", &ApplicationLanguage::Text_description_no_more_park},
    {"Text_description_not_enough_diamonds",
     &ApplicationLanguage::Text_description_not_enough_diamonds},
    {"Text_description_not_enough_cash", &ApplicationLanguage::Text_description_not_enough_cash},
    {"Text_description_not_enough_coca", &ApplicationLanguage::Text_description_not_enough_coca},
    {"Text_description_locked", &ApplicationLanguage::Text_description_locked},
    {"Text_completed_mission", &ApplicationLanguage::Text_completed_mission},
    {"Text_description_require_level", &ApplicationLanguage::Text_description_require_level},
    {"Text_description_earning_each_sec", &ApplicationLanguage::Text_description_earning_each_sec},
    {"Text_description_save_failed", &ApplicationLanguage::Text_description_save_failed},
    {"Text_description_here_your_reward", &ApplicationLanguage::Text_description_here_your_reward},
    {"Text_description_revenue_from_ads", &ApplicationLanguage::Text_description_revenue_from_ads},
    {"Text_game_over_title", &ApplicationLanguage::Text_game_over_title},
    {"Text_game_over_description", &ApplicationLanguage::Text_game_over_description},
    {"Text_restart_resume", &ApplicationLanguage::Text_restart_resume},
    {"Text_shooting_score", &ApplicationLanguage::Text_shooting_score},
    {"Text_shooting_best", &ApplicationLanguage::Text_shooting_best},
    {"Text_shooting_hint", &ApplicationLanguage::Text_shooting_hint},
    {"Text_shooting_over_title", &ApplicationLanguage::Text_shooting_over_title},
    {"Text_shooting_final_score", &ApplicationLanguage::Text_shooting_final_score},
    {"Text_shooting_new_best", &ApplicationLanguage::Text_shooting_new_best},
    {"Text_shooting_restart", &ApplicationLanguage::Text_shooting_restart},
    {"Text_revival_title", &ApplicationLanguage::Text_revival_title},
    {"Text_revival_tip", &ApplicationLanguage::Text_revival_tip},
    {"Text_revival_watch", &ApplicationLanguage::Text_revival_watch},
    {"Text_revival_cancel", &ApplicationLanguage::Text_revival_cancel},
    {"Text_level_complete_title", &ApplicationLanguage::Text_level_complete_title},
    {"Text_level_complete_claim", &ApplicationLanguage::Text_level_complete_claim},
    {"Text_level_complete_continue", &ApplicationLanguage::Text_level_complete_continue},
    {"Text_ads_gift_title", &ApplicationLanguage::Text_ads_gift_title},
    {"Text_ads_gift_tap", &ApplicationLanguage::Text_ads_gift_tap},
    {"Text_daily_login_title", &ApplicationLanguage::Text_daily_login_title},
    {"Text_daily_login_claim", &ApplicationLanguage::Text_daily_login_claim},
    {"Text_daily_login_double", &ApplicationLanguage::Text_daily_login_double},
    {"Text_daily_login_close", &ApplicationLanguage::Text_daily_login_close},
    {"Text_key_chest_title", &ApplicationLanguage::Text_key_chest_title},
    {"Text_key_chest_add_key", &ApplicationLanguage::Text_key_chest_add_key},
    {"Text_title_diamond", &ApplicationLanguage::Text_title_diamond},
    {"Text_title_coin", &ApplicationLanguage::Text_title_coin},
    {"Text_daily_login_locked", &ApplicationLanguage::Text_daily_login_locked},
    {"Text_daily_login_claimable", &ApplicationLanguage::Text_daily_login_claimable},
    {"Text_daily_login_claimed", &ApplicationLanguage::Text_daily_login_claimed},
    {"Text_level_up_title", &ApplicationLanguage::Text_level_up_title},
    {"Text_level_up_close", &ApplicationLanguage::Text_level_up_close},
    {"Text_description_damage_each_hit", &ApplicationLanguage::Text_description_damage_each_hit},
    {"Text_description_lv", &ApplicationLanguage::Text_description_lv},
    {"Text_label_max", &ApplicationLanguage::Text_label_max},
    {"Text_item_name", &ApplicationLanguage::Text_item_name},
    {"Text_description_time_jump_1_day", &ApplicationLanguage::Text_description_time_jump_1_day},
    {"Text_description_time_jump_7_day", &ApplicationLanguage::Text_description_time_jump_7_day},
    {"Text_description_time_jump_14_day", &ApplicationLanguage::Text_description_time_jump_14_day},
    {"Text_description_time_jump_30_day", &ApplicationLanguage::Text_description_time_jump_30_day},
    {"Text_label_get", &ApplicationLanguage::Text_label_get},
    {"Text_label_free", &ApplicationLanguage::Text_label_free},
    {"Text_description_speed_in", &ApplicationLanguage::Text_description_speed_in},
    {"Text_description_damage_up", &ApplicationLanguage::Text_description_damage_up},
    {"Text_description_more_cash", &ApplicationLanguage::Text_description_more_cash},
    {"Text_title_speed_up", &ApplicationLanguage::Text_title_speed_up},
    {"Text_title_damage_up", &ApplicationLanguage::Text_title_damage_up},
    {"Text_title_more_cash", &ApplicationLanguage::Text_title_more_cash},
    {"Text_title_boost_shop", &ApplicationLanguage::Text_title_boost_shop},
    {"Text_label_close", &ApplicationLanguage::Text_label_close},
    {"Text_description_discount_shop", &ApplicationLanguage::Text_description_discount_shop},
    {"Text_description_earning_shop", &ApplicationLanguage::Text_description_earning_shop},
    {"Text_label_language", &ApplicationLanguage::Text_label_language},
    {"Text_label_music", &ApplicationLanguage::Text_label_music},
    {"Text_label_restore_purchase", &ApplicationLanguage::Text_label_restore_purchase},
    {"Text_label_settings", &ApplicationLanguage::Text_label_settings},
    {"Text_label_sound", &ApplicationLanguage::Text_label_sound},
    {"Text_description_welcome_racer", &ApplicationLanguage::Text_description_welcome_racer},
    {"Text_description_racing", &ApplicationLanguage::Text_description_racing},
    {"Text_description_racing_II", &ApplicationLanguage::Text_description_racing_II},
    {"Text_description_go_go", &ApplicationLanguage::Text_description_go_go},
    {"Text_description_tutorial_merge", &ApplicationLanguage::Text_description_tutorial_merge},
    {"Text_description_tutorial_touch_box",
     &ApplicationLanguage::Text_description_tutorial_touch_box},
    {"Text_description_tutorial_claim", &ApplicationLanguage::Text_description_tutorial_claim},
    {"Text_description_tutorial_earning", &ApplicationLanguage::Text_description_tutorial_earning},
    {"Text_description_tutorial_upgrade", &ApplicationLanguage::Text_description_tutorial_upgrade},
    {"Text_description_tutorial_start_game",
     &ApplicationLanguage::Text_description_tutorial_start_game},
    {"Text_description_tutorial_speed_up",
     &ApplicationLanguage::Text_description_tutorial_speed_up},
    {"Text_description_tutorial_side_menu",
     &ApplicationLanguage::Text_description_tutorial_side_menu},
    {"Text_description_tutorial_side_menu_btn",
     &ApplicationLanguage::Text_description_tutorial_side_menu_btn},
    {"Text_description_you_earned", &ApplicationLanguage::Text_description_you_earned},
    {"Text_label_offline_earning", &ApplicationLanguage::Text_label_offline_earning},
    {"Text_label_tap_to_close", &ApplicationLanguage::Text_label_tap_to_close},
    {"Text_label_wheel_lucky", &ApplicationLanguage::Text_label_wheel_lucky},
    {"Text_label_speed", &ApplicationLanguage::Text_label_speed},
    {"Text_label_unlocked", &ApplicationLanguage::Text_label_unlocked},
    {"Text_label_earning", &ApplicationLanguage::Text_label_earning},
    {"Text_label_bonus_reward", &ApplicationLanguage::Text_label_bonus_reward},
    {"Text_description_add_seconds", &ApplicationLanguage::Text_description_add_seconds},
    {"Text_label_speed_up", &ApplicationLanguage::Text_label_speed_up},
    {"Text_label_shop", &ApplicationLanguage::Text_label_shop},
    {"Text_label_item", &ApplicationLanguage::Text_label_item},
    {"Text_label_other", &ApplicationLanguage::Text_label_other},
    {"Text_label_exchange", &ApplicationLanguage::Text_label_exchange},
    {"Text_label_currency_exchange", &ApplicationLanguage::Text_label_currency_exchange},
    {"Text_label_min", &ApplicationLanguage::Text_label_min},
    {"Text_label_diamond_shop", &ApplicationLanguage::Text_label_diamond_shop},
    {"Text_label_owned", &ApplicationLanguage::Text_label_owned},
    {"Text_description_mission_merge", &ApplicationLanguage::Text_description_mission_merge},
    {"Text_description_mission_get_bonus",
     &ApplicationLanguage::Text_description_mission_get_bonus},
    {"Text_description_mission_upgrade_item",
     &ApplicationLanguage::Text_description_mission_upgrade_item},
    {"Text_description_mission_buy_item", &ApplicationLanguage::Text_description_mission_buy_item},
    {"Text_description_mission_own_item", &ApplicationLanguage::Text_description_mission_own_item},
    {"Text_description_mission_not_complete",
     &ApplicationLanguage::Text_description_mission_not_complete},
    {"Text_daily_quest_will_back", &ApplicationLanguage::Text_daily_quest_will_back},
    {"Text_out_of_mission", &ApplicationLanguage::Text_out_of_mission},
    {"Text_label_daily_quest", &ApplicationLanguage::Text_label_daily_quest},
    {"Text_label_normal_quest", &ApplicationLanguage::Text_label_normal_quest},
    {"Text_description_revenue_from_diamonds",
     &ApplicationLanguage::Text_description_revenue_from_diamonds},
    {"Text_description_get_revenue_for_times",
     &ApplicationLanguage::Text_description_get_revenue_for_times},
    {"Text_description_will_available_in",
     &ApplicationLanguage::Text_description_will_available_in},
    {"Text_description_thank_you", &ApplicationLanguage::Text_description_thank_you},
    {"Text_label_back", &ApplicationLanguage::Text_label_back},
    {"Text_label_claim", &ApplicationLanguage::Text_label_claim},
    {"Text_label_buy", &ApplicationLanguage::Text_label_buy},
    {"Text_description_reach_level", &ApplicationLanguage::Text_description_reach_level},
    {"Text_description_rate_me", &ApplicationLanguage::Text_description_rate_me},
    {"Text_description_tap_to_open", &ApplicationLanguage::Text_description_tap_to_open},
    {"Text_description_tap_open_chest", &ApplicationLanguage::Text_description_tap_open_chest},
    {"Text_label_follow", &ApplicationLanguage::Text_label_follow},
    {"Text_label_share", &ApplicationLanguage::Text_label_share},
    {"Text_label_rate_now", &ApplicationLanguage::Text_label_rate_now},
    {"Text_label_update_now", &ApplicationLanguage::Text_label_update_now},
    {"Text_label_your_income", &ApplicationLanguage::Text_label_your_income},
    {"Text_label_upgrade", &ApplicationLanguage::Text_label_upgrade},
    {"Text_label_invite_friends", &ApplicationLanguage::Text_label_invite_friends},
    {"Text_label_handful_of_coins", &ApplicationLanguage::Text_label_handful_of_coins},
    {"Text_label_level_up", &ApplicationLanguage::Text_label_level_up},
    {"Text_label_pile_of_coins", &ApplicationLanguage::Text_label_pile_of_coins},
    {"Text_label_next_in", &ApplicationLanguage::Text_label_next_in},
    {"Text_description_more_come_soon", &ApplicationLanguage::Text_description_more_come_soon},
    {"Text_description_connect_facebook_failed",
     &ApplicationLanguage::Text_description_connect_facebook_failed},
    {"Text_description_failed_to_sync_cloud",
     &ApplicationLanguage::Text_description_failed_to_sync_cloud},
    {"Text_description_follow_on_twitter",
     &ApplicationLanguage::Text_description_follow_on_twitter},
    {"Text_description_increase_exp", &ApplicationLanguage::Text_description_increase_exp},
    {"Text_description_invite_friend_get_profit_boost",
     &ApplicationLanguage::Text_description_invite_friend_get_profit_boost},
    {"Text_description_mission_like_facebook",
     &ApplicationLanguage::Text_description_mission_like_facebook},
    {"Text_label_level_up_upgrade", &ApplicationLanguage::Text_label_level_up_upgrade},
    {"Text_label_maxed", &ApplicationLanguage::Text_label_maxed},
    {"Text_label_statistics", &ApplicationLanguage::Text_label_statistics},
    {"Text_label_event_end_in", &ApplicationLanguage::Text_label_event_end_in},
    {"Text_label_give_us_five_stars", &ApplicationLanguage::Text_label_give_us_five_stars},
    {"Text_label_discount_value", &ApplicationLanguage::Text_label_discount_value},
    {"Text_label_daily_event_available", &ApplicationLanguage::Text_label_daily_event_available},
    {"Text_label_discount", &ApplicationLanguage::Text_label_discount},
    {"Text_label_profit_speed", &ApplicationLanguage::Text_label_profit_speed},
    {"Text_label_sale_off", &ApplicationLanguage::Text_label_sale_off},
    {"Text_label_notification", &ApplicationLanguage::Text_label_notification},
    {"Text_label_later", &ApplicationLanguage::Text_label_later},
    {"Text_label_let_spin", &ApplicationLanguage::Text_label_let_spin},
    {"Text_description_you_are_claimed", &ApplicationLanguage::Text_description_you_are_claimed},
    {"Text_description_we_are_collected", &ApplicationLanguage::Text_description_we_are_collected},
    {"Text_descriptuon_profit_speed_x", &ApplicationLanguage::Text_descriptuon_profit_speed_x},
    {"Text_label_booster", &ApplicationLanguage::Text_label_booster},
    {"Text_label_battery_saver", &ApplicationLanguage::Text_label_battery_saver},
    {"Text_label_come_back_later_for_spin",
     &ApplicationLanguage::Text_label_come_back_later_for_spin},
    {"Text_label_completed", &ApplicationLanguage::Text_label_completed},
    {"Text_description_spin_more_and_win",
     &ApplicationLanguage::Text_description_spin_more_and_win},
    {"Text_description_ufo_gift", &ApplicationLanguage::Text_description_ufo_gift},
    {"Text_description_time_jump", &ApplicationLanguage::Text_description_time_jump},
    {"Text_description_follow_and_talk_us",
     &ApplicationLanguage::Text_description_follow_and_talk_us},
    {"Text_label_spin_and_win", &ApplicationLanguage::Text_label_spin_and_win},
    {"Text_label_watch_to_spin", &ApplicationLanguage::Text_label_watch_to_spin},
    {"Text_label_watch_now", &ApplicationLanguage::Text_label_watch_now},
    {"Text_label_yeah", &ApplicationLanguage::Text_label_yeah},
    {"Text_label_gimme_that", &ApplicationLanguage::Text_label_gimme_that},
    {"Text_label_get_x_profit", &ApplicationLanguage::Text_label_get_x_profit},
    {"Text_description_watch_to_get_free",
     &ApplicationLanguage::Text_description_watch_to_get_free},
    {"Text_description_equip_discount_buy",
     &ApplicationLanguage::Text_description_equip_discount_buy},
    {"Text_description_equip_discount_upgrade",
     &ApplicationLanguage::Text_description_equip_discount_upgrade},
    {"Text_description_equip_earning", &ApplicationLanguage::Text_description_equip_earning},
    {"Text_description_mission_tap_item", &ApplicationLanguage::Text_description_mission_tap_item},
    {"Text_description_mission_tap_box", &ApplicationLanguage::Text_description_mission_tap_box},
    {"Text_label_rate_me", &ApplicationLanguage::Text_label_rate_me},
    {"Text_description_new_wave", &ApplicationLanguage::Text_description_new_wave},
    {"Text_description_wave_lost", &ApplicationLanguage::Text_description_wave_lost},
    {"Text_description_wave_failed", &ApplicationLanguage::Text_description_wave_failed},
    {"Text_description_update_ios", &ApplicationLanguage::Text_description_update_ios},
    {"Text_description_update_android", &ApplicationLanguage::Text_description_update_android},
    {"Text_description_equip_crit_amount",
     &ApplicationLanguage::Text_description_equip_crit_amount},
    {"Text_description_equip_crit_rate", &ApplicationLanguage::Text_description_equip_crit_rate},
    {"Text_description_equip_increase_damage",
     &ApplicationLanguage::Text_description_equip_increase_damage},
    {"Text_label_vibration", &ApplicationLanguage::Text_label_vibration},
    {"Text_label_ok", &ApplicationLanguage::Text_label_ok},
};

// The counterpart of Field for numbered texts: `key` is the stem to which ReadList adds "_1", "_2"
// and so on, and `values` is the static vector that Read overwrites.
struct List {
  const char* key;
  std::vector<std::string>* values;
};

// The order matters for the first entry: Read takes lists.front() as the car names and holds it
// against kItemNames, so Text_label_item_name has to stay at the top. The other lists have no
// minimum length and may come out empty, which PickUniform copes with.
const List kLists[] = {
    {"Text_label_item_name", &ApplicationLanguage::Text_label_item_name},
    {"Text_title_notification", &ApplicationLanguage::Text_title_notification},
    {"Text_description_notification", &ApplicationLanguage::Text_description_notification},
    {"Text_tips_game", &ApplicationLanguage::Text_tips_game},
};

// Where the language files are, from the start-up load.
std::filesystem::path& Folder() {
  // Empty until Load sets it. ChangeLanguage before that would look for a bare "<code>.json"
  // relative to the working directory, so Load has to come first.
  static std::filesystem::path folder;
  return folder;
}

// One entry of languages.json: the code that also names the text file, and the name to show for
// it, which LoadAvailable sets to the code when the list gives none.
struct Language {
  std::string code;
  std::string name;
};

// The languages in the order of languages.json. LoadAvailable alone fills it; a change of language
// reads texts only and leaves this list as it is.
std::vector<Language>& Available() {
  static std::vector<Language> languages;
  return languages;
}

// Entries "<key>_1", "<key>_2", ... up to the first number the file lacks.
std::vector<std::string> ReadList(const platform::Json& texts, const std::string& key) {
  std::vector<std::string> values;
  // The loop has no upper limit of its own; it ends because the file holds a finite number of
  // keys. Numbering starts at 1 and must have no gaps: with "_1", "_2" and "_4" present, the
  // result has two entries and "_4" is not reached.
  for (int n = 1;; ++n) {
    const auto it = texts.find(key + "_" + std::to_string(n));
    // A value that is not a string ends the list just like a missing key, so the entries after it
    // are dropped too. For the car names this shows up as a list that is too short in Read.
    if (it == texts.end() || !it->is_string()) return values;
    values.push_back(it->get<std::string>());
  }
}

// Rebuilds the language list from languages.json. Failure is only logged and not returned, so Load
// goes on to read the texts even when there is no list to choose from.
void LoadAvailable(const std::filesystem::path& folder) {
  // Cleared before the file is opened, so a failed reload leaves an empty list instead of entries
  // from an earlier folder, and a second Load does not append the same languages again.
  Available().clear();
  std::ifstream in(folder / "languages.json");
  // With exceptions switched off, malformed JSON gives a discarded value, and a file that cannot
  // be opened gives null. Neither is an array, so the one test below catches both, as well as
  // valid JSON of another kind.
  platform::Json list = in ? platform::Json::parse(in, nullptr, false) : platform::Json();
  if (!list.is_array()) {
    platform::Log::Error("Could not load available languages! No such file!");
    return;
  }
  for (const auto& entry : list) {
    // A bad entry costs only itself: it is skipped and the rest of the list is still read. This is
    // more lenient than Read, where one bad text rejects the file.
    if (!entry.is_object()) continue;
    const auto code = entry.find("code");
    const auto name = entry.find("name");
    // The code is required because it forms the file name in Read. The end() test has to come
    // before the dereference.
    if (code == entry.end() || !code->is_string()) continue;
    // A missing name, or one that is not a string, falls back to the code, so an entry with only
    // the code "en" is shown as "en". Duplicate codes are not filtered out; both stay, and
    // GetLanguageName finds the first.
    Available().push_back({code->get<std::string>(), name != entry.end() && name->is_string()
                                                         ? name->get<std::string>()
                                                         : code->get<std::string>()});
  }
}

// Shared by the three random getters. It returns a reference into the list it is given, so the
// result holds only until that list is replaced, which a successful Read does. Copy the text if it
// must outlive a change of language.
const std::string& PickUniform(const std::vector<std::string>& values) {
  // Static because a reference to it is returned; a local string would be gone by the time the
  // caller looked at it.
  static const std::string kEmpty;
  if (values.empty()) return kEmpty;
  // This relies on Range leaving out its upper bound: for a list of 5, the indexes 0 to 4 are
  // valid and 5 would be past the end, which operator[] does not check. The empty case must be
  // gone by now, as it would leave no valid index at all.
  return values[static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(values.size())))];
}

}  // namespace

// Works in two halves: everything is read and checked in local variables first, and the static
// fields, the lists and Texts() are overwritten only after the last check. An empty optional means
// success; otherwise the string describes the first problem met. It neither logs, saves nor posts
// an event, which leaves those to its callers.
std::optional<std::string> ApplicationLanguage::Read(const std::filesystem::path& folder,
                                                     std::string_view code) {
  // The code goes into the file name unchanged, so "en" gives "en.json" in the folder. It is not
  // compared with the language list; a code that is missing there still loads if its file exists.
  const std::filesystem::path file = folder / (std::string(code) + ".json");
  std::ifstream in(file);
  if (!in) return file.string() + ": cannot be read";
  // Called without exceptions, so a syntax error comes back as a discarded value and is reported
  // through the return value like the other problems.
  platform::Json texts = platform::Json::parse(in, nullptr, false);
  if (texts.is_discarded() || !texts.is_object()) return file.string() + ": not a JSON object";
  // Checking only; nothing is stored yet. The loop stops at the first fault in table order, so a
  // file that lacks several keys reveals them one at a time, one per attempt.
  for (const Field& field : kFields) {
    const auto it = texts.find(field.key);
    if (it == texts.end() || !it->is_string()) {
      return file.string() + ": key \"" + field.key + "\": missing or not a text";
    }
  }
  // Local copies of the lists, filled in the order of kLists so that lists[i] belongs to kLists[i]
  // when they are handed over below.
  std::vector<std::vector<std::string>> lists;
  for (const List& list : kLists) lists.push_back(ReadList(texts, list.key));
  // Too few car names reject the file, while more than kItemNames are accepted and kept. Since
  // ReadList stops at the first gap, the size also tells which number is missing: with 28 names
  // read, the message names "Text_label_item_name_29".
  if (lists.front().size() < kItemNames) {
    return file.string() + ": key \"Text_label_item_name_" +
           std::to_string(lists.front().size() + 1) + "\": missing or not a text";
  }
  // Checked whole before anything changes: a bad file leaves the old texts in place.
  for (const Field& field : kFields) *field.value = texts[field.key].get<std::string>();
  // Replaces each vector whole, so a list that is shorter in the new language keeps no entries of
  // the old one. References handed out earlier by the random getters are invalid from here on.
  for (std::size_t i = 0; i < std::size(kLists); ++i) *kLists[i].values = std::move(lists[i]);
  // Has to come after the loop that fills the fields, since that loop still reads from `texts`,
  // and moving it away earlier would leave nothing to read.
  Texts() = std::move(texts);
  return std::nullopt;
}

// The start-up entry point, needed before the other methods have anything to give. Unlike
// ChangeLanguage it does not touch the saved language and posts no RefreshLanguage, and it hands
// the problem back to the caller instead of logging it. The result concerns the texts alone;
// trouble with the language list appears only in the log.
std::optional<std::string> ApplicationLanguage::Load(const std::filesystem::path& folder,
                                                     std::string_view code) {
  // Stored before anything is read and kept even if reading fails, so a later ChangeLanguage can
  // still try another language from the same folder.
  Folder() = folder;
  LoadAvailable(folder);
  return Read(folder, code);
}

// Turns the id into its language code and passes it to the overload below. The outcome is dropped
// here, so a caller that has to know whether the switch worked should use the overload that
// returns bool.
void ApplicationLanguage::ChangeLanguage(LanguageEnums::LanguageId id) {
  ChangeLanguage(LanguageEnums::GetLanguageKey(id));
}

// By the time Read returns without a fault, the new texts are already in place; what follows
// records the choice and announces it. There is no shortcut for the language already in use:
// choosing it again reads the file, saves and posts the event once more.
bool ApplicationLanguage::ChangeLanguage(std::string_view language_Code) {
  // The optional holds a value only on failure, so entering this branch means that something went
  // wrong. Leaving here keeps the saved language in step with the texts still shown, and no view
  // is told to refresh.
  if (const auto fault = Read(Folder(), language_Code)) {
    platform::Log::Error("Failed to load language: " + std::string(language_Code) + " (" + *fault +
                         ")");
    return false;
  }
  // Set before the save call and only after a successful read, so a language whose file is broken
  // is not recorded as the player's choice.
  PlayerData::DefaultLanguage = std::string(language_Code);
  PlayerData::SaveDefaultLanguage();
  // Posted last, because views answer it by reading their labels again; sent before Read had
  // replaced the fields, it would make them pick up the old language.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshLanguage);
  return true;
}

// Returns copies of the codes in the order of languages.json, as many as GetSizeLanguage counts.
// Each code can be passed to ChangeLanguage or GetLanguageName.
std::vector<std::string> ApplicationLanguage::GetSupportLanguage() {
  // Only logged, not treated as a failure: the caller then receives an empty vector. The same
  // message appears when languages.json was read but held no usable entry.
  if (Available().empty()) platform::Log::Error("the language list is not loaded");
  std::vector<std::string> codes;
  for (const Language& language : Available()) codes.push_back(language.code);
  return codes;
}

// A linear search that takes the first entry with this code. The name is returned by value, so it
// stays valid when the language list is rebuilt.
std::string ApplicationLanguage::GetLanguageName(std::string_view code) {
  for (const Language& language : Available()) {
    if (language.code == code) return language.name;
  }
  // Also the answer for every code while the list is empty, so the caller has something to show in
  // any case.
  return std::string(code);
}

// Does not log when the list is empty, unlike GetSupportLanguage; it just returns 0.
int ApplicationLanguage::GetSizeLanguage() { return static_cast<int>(Available().size()); }

// Searches the parsed file and not the static fields, so it also finds keys that kFields lacks,
// and single list entries under their numbered key, such as "Text_tips_game_1". The stem
// "Text_tips_game" alone does not stand for the list.
std::optional<std::string> ApplicationLanguage::GetTextValue(std::string_view key) {
  const auto it = Texts().find(key);
  // A key whose value is a number or an object counts as missing, because get<std::string>() would
  // throw on it.
  if (it == Texts().end() || !it->is_string()) {
    platform::Log::Error("no text for the invalid key " + std::string(key));
    return std::nullopt;
  }
  // A copy, so the caller's text survives the next change of language, which replaces the whole
  // parsed file.
  return it->get<std::string>();
}

// A level beyond the list (a damaged save, a longer car table) gets the generic name rather
// than a read outside the list.
std::string ApplicationLanguage::GetItemName(int level) {
  // Levels count from 1 and the vector from 0: with 30 names, level 1 reads index 0 and level 30
  // reads index 29, while 0, negative levels and 31 fall through to the generic name. The size is
  // cast to int so that both sides of the comparison are signed.
  if (level >= 1 && level <= static_cast<int>(Text_label_item_name.size())) {
    return Text_label_item_name[static_cast<std::size_t>(level - 1)];
  }
  // Text_item_name carries a "{0}" for the level, so different levels beyond the list still get
  // names that can be told apart.
  return TextFormat::Format(Text_item_name, level);
}

// The reference points into Text_tips_game itself, so it should be used or copied before the
// language changes.
const std::string& ApplicationLanguage::GetRandomTipsGame() { return PickUniform(Text_tips_game); }

// Read sets no minimum for this list, so a language file without notification titles still loads,
// and the result here is then an empty text.
const std::string& ApplicationLanguage::GetRandomTitleNotification() {
  return PickUniform(Text_title_notification);
}

// Drawn independently of the title: calling both getters can combine the first title with the
// third description. Texts that only make sense as a pair therefore cannot rely on sharing a
// number in the two lists.
const std::string& ApplicationLanguage::GetRandomDescriptionNotification() {
  return PickUniform(Text_description_notification);
}
