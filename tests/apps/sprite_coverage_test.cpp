// Every sprite id the game names has art: the ids of every widget and world sprite of the
// running game scene (windows not yet opened included), of the flip-book frames and of the
// icon columns of the design tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "art.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/game_session.h"
#include "ui/AnimationFrame.h"

namespace {

void CollectTree(const platform::Node& node, std::set<std::string>& ids) {
  if (const auto* image = node.Get<platform::Image>()) ids.insert(image->sprite);
  if (const auto* sprite = node.Get<platform::SpriteRenderer>()) ids.insert(sprite->sprite);
  if (const auto* frames = node.Get<AnimationFrame>()) {
    ids.insert(frames->sprite_frames.begin(), frames->sprite_frames.end());
  }
  for (const auto& child : node.children()) CollectTree(*child, ids);
}

// Strings of the tables' icon columns ("Icon", "itemIcon", "IconCurrency", ...).
void CollectIcons(const platform::Json& json, bool iconField, std::set<std::string>& ids) {
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) {
      const bool icon =
          key.find("con") != std::string::npos || key.find("prite") != std::string::npos;
      CollectIcons(value, icon, ids);
    }
  } else if (json.is_array()) {
    for (const auto& value : json) CollectIcons(value, iconField, ids);
  } else if (iconField && json.is_string()) {
    ids.insert(json.get<std::string>());
  }
}

TEST(SpriteCoverageTest, EverySpriteTheGameNamesHasArt) {
  std::set<std::string> ids;
  {
    testing_support::GameSession session;
    if (platform::Scene* scene = platform::SceneManager::active()) {
      CollectTree(scene->world(), ids);
      CollectTree(scene->canvas(), ids);
    }
    CollectTree(platform::SceneManager::persistentWorld(), ids);
    CollectTree(platform::SceneManager::persistentCanvas(), ids);
  }
  const std::size_t fromScene = ids.size();
  EXPECT_GT(fromScene, 40u) << "the game scene named few sprites: is it running?";

  const std::filesystem::path tables = std::filesystem::path(ZORVIK_SOURCE_DATA_DIR) / "tables";
  for (const auto& entry : std::filesystem::directory_iterator(tables)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    CollectIcons(platform::Json::parse(in, nullptr, false), false, ids);
  }
  for (const std::string& id : ids) {
    // An empty id is a widget with no picture of its own (a plain tinted rectangle).
    if (id.empty()) continue;
    EXPECT_NE(frontend::ParseSpriteId(id).kind, frontend::SpriteKind::Plain)
        << "no art for sprite id \"" << id << "\"";
  }
}

}  // namespace
