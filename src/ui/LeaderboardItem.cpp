// One row of the leaderboard.
#include "ui/LeaderboardItem.h"

#include <string>

namespace {
// Fills a leaderboard row from a copy of the player's data. A ranked row is drawn at once through
// UpInfo, while a recommended one only stores its values.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

void LeaderboardItem::SetLaederboardItem(LeaderboardManager* manager, int id,
                                         const PlayerInfo& info) {
  _manager = manager;
  index = id;
  // Set before UpInfo, which reads it to decide whether the backgrounds, button and level are
  // touched.
  isRecommend = false;
  if (RankText) RankText->text = std::to_string(id);
  current = info;
  UpInfo();
}

void LeaderboardItem::SetRecommendItem(LeaderboardManager* manager, int id,
                                       const PlayerInfo& info) {
  _manager = manager;
  index = id;
  isRecommend = true;
  current = info;
}

void LeaderboardItem::UpInfo() {
  // Nothing is drawn until one of the setters has supplied a player.
  if (!current) return;
  if (!isRecommend) {
    SetShown(BG_Player, current->isPlayer);
    SetShown(PlayerText, current->isPlayer);
    SetShown(PVPBtn, !current->isPlayer);
    SetShown(BG_Other, !current->isPlayer);
    if (Player_Level) Player_Level->text = current->level;
  }
  // A player without a picture keeps the sprite the row already has.
  if (Player_Icon && !current->icon.empty()) Player_Icon->sprite = current->icon;
  if (Player_Name) Player_Name->text = current->playerName;
}
