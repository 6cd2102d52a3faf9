// The leaderboard dialog. The game has no ranking source: the dialog shows the local
// player's own row, unranked, over a plain "no rankings yet" line.
#pragma once

#include "core/IDialog.h"
#include "core/Singleton.h"
#include "platform/node.h"
#include "platform/widgets.h"

class LeaderboardItem;

class LeaderboardManager : public Singleton<LeaderboardManager>, public IDialog {
 public:
  platform::Node* _TransformHub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  // The local player's row and the line that says no ranking exists yet.
  LeaderboardItem* PlayerItem = nullptr;
  platform::Text* EmptyText = nullptr;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  // The close button.
  void OnClickClose();
};
