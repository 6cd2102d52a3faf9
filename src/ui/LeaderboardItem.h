// One row of the leaderboard: the rank, the name, the level and the picture of a player, on
// the background of the local player or of another.
#pragma once

#include <optional>

#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/PlayerInfo.h"

class LeaderboardManager;

class LeaderboardItem : public platform::Component {
 public:
  LeaderboardManager* _manager = nullptr;
  int index = 0;
  platform::Node* BG_Other = nullptr;
  platform::Node* BG_Player = nullptr;
  platform::Node* PVPBtn = nullptr;
  platform::Node* PlayerText = nullptr;
  platform::Text* RankText = nullptr;
  platform::Text* Player_Name = nullptr;
  platform::Text* Player_Level = nullptr;
  platform::Image* Player_Icon = nullptr;
  std::optional<PlayerInfo> current;
  bool isRecommend = false;

  // A ranked row: the rank is `id`.
  void SetLaederboardItem(LeaderboardManager* manager, int id, const PlayerInfo& info);
  // A recommendation: the values are kept, nothing is drawn.
  void SetRecommendItem(LeaderboardManager* manager, int id, const PlayerInfo& info);
  void UpInfo();
  // Challenges and recommendations have no opponent to reach: they do nothing.
  void OnClickPVP() {}
  void OnClickRecommend() {}
};
