// Loading of the text catalogue.
#include "ui/ApplicationLanguage.h"

#include <fstream>
#include <utility>

#include "core/TextFormat.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {

platform::Json& Texts() {
  static platform::Json texts = platform::Json::object();
  return texts;
}

struct Field {
  const char* key;
  std::string* value;
};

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
    {"Text_revival_title", &ApplicationLanguage::Text_revival_title},
    {"Text_revival_tip", &ApplicationLanguage::Text_revival_tip},
    {"Text_revival_watch", &ApplicationLanguage::Text_revival_watch},
    {"Text_revival_cancel", &ApplicationLanguage::Text_revival_cancel},
    {"Text_level_complete_title", &ApplicationLanguage::Text_level_complete_title},
    {"Text_level_complete_claim", &ApplicationLanguage::Text_level_complete_claim},
    {"Text_level_complete_continue", &ApplicationLanguage::Text_level_complete_continue},
    {"Text_ads_gift_title", &ApplicationLanguage::Text_ads_gift_title},
    {"Text_ads_gift_tap", &ApplicationLanguage::Text_ads_gift_tap},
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
};

}  // namespace

std::optional<std::string> ApplicationLanguage::Load(const std::filesystem::path& folder,
                                                     std::string_view code) {
  const std::filesystem::path file = folder / (std::string(code) + ".json");
  std::ifstream in(file);
  if (!in) return file.string() + ": cannot be read";
  platform::Json texts = platform::Json::parse(in, nullptr, false);
  if (texts.is_discarded() || !texts.is_object()) return file.string() + ": not a JSON object";
  for (const Field& field : kFields) {
    const auto it = texts.find(field.key);
    if (it == texts.end() || !it->is_string()) {
      return file.string() + ": key \"" + field.key + "\": missing or not a text";
    }
  }
  for (const Field& field : kFields) *field.value = texts[field.key].get<std::string>();
  Texts() = std::move(texts);
  return std::nullopt;
}

std::optional<std::string> ApplicationLanguage::GetTextValue(std::string_view key) {
  const auto it = Texts().find(key);
  if (it == Texts().end() || !it->is_string()) {
    platform::Log::Error("no text for the invalid key " + std::string(key));
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::string ApplicationLanguage::GetItemName(int level) {
  return TextFormat::Format(Text_item_name, level);
}
