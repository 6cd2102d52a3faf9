// One entry of the leaderboard: a player's rank, id, picture, name and level.
#pragma once

#include <string>

struct PlayerInfo {
  int Rank = 0;
  std::string playerId;
  // The picture's sprite name; empty for none.
  std::string icon;
  std::string playerName;
  std::string level;
  // This entry is the local player.
  bool isPlayer = false;
};
