// The leaderboard dialog.
#include "ui/LeaderboardManager.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/PlayerData.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/LeaderboardItem.h"

namespace {

constexpr const char* kUnranked = "-";

std::string Text(const char* key, const char* fallback) {
  return ApplicationLanguage::GetTextValue(key).value_or(fallback);
}

// The local player as the leaderboard shows them: the linked WeChat name when there is one.
PlayerInfo LocalPlayer() {
  PlayerInfo info;
  info.isPlayer = true;
  info.playerName = PlayerData::LoadPref("wxName", std::string_view{});
  if (info.playerName.empty()) info.playerName = Text("Text_leaderboard_player", "玩家");
  info.level = "Lv." + std::to_string(PlayerData::Level);
  return info;
}

}  // namespace

void LeaderboardManager::EnableHud() {
  if (IsEnable) return;
  if (PlayerItem) {
    // Without rankings the player's row has no rank number to show.
    PlayerItem->SetLaederboardItem(this, 0, LocalPlayer());
    if (PlayerItem->RankText) PlayerItem->RankText->text = kUnranked;
  }
  if (EmptyText) EmptyText->text = Text("Text_leaderboard_empty", "暂无排行数据");
  IsEnable = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, _TransformHub, Transform_Panel);
  }
}

void LeaderboardManager::DisableHud() {
  if (!IsEnable) return;
  IsEnable = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, _TransformHub, Transform_Panel);
  }
}

void LeaderboardManager::OnClickClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1.0f);
  DisableHud();
}
