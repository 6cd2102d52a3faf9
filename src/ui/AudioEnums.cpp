// Names of the sound and music ids, and the sound calls that forward to the sound player.
#include "ui/AudioEnums.h"

#include <array>

#include "ui/SoundManager.h"

namespace {

// Turns audio ids into names and passes play and on/off requests on to the sound player. Both name
// lookups go through NameAt, which uses the id's number as an index, so a table must keep its
// enum's order. The forwarding calls test SoundManager::Instance first and do nothing when it is
// null. The sender argument of the two play calls is not used here.
constexpr std::array<std::string_view, AudioEnums::SoundIdCount> kSoundNames = {
    "None",
    "ExploseGold",
    "MergeCompleted",
    "TapOnCraft",
    "BoxOpen",
    "BoxAppear",
    "TapOnButton",
    "Backward",
    "Diamonds",
    "Coins",
    "Stars",
    "LuckyRewardAppear",
    "PopUpAppear",
    "ChatBoxAppear",
    "TapOnItem",
    "PutItemsEarning",
    "PutItemsBack",
    "ItemTouchTalk",
    "DialogAppear",
    "WelcomeBackDialog",
    "BalloonClick",
    "UpgradeLevelUp",
    "PlayerLevelUp",
    "ClickSpin",
    "OfflineGetCoins",
    "NoticeMissionCompleted",
    "ClaimReward",
    "NewItems",
    "FxHitEnemy",
    "FxVirusEnemyExplode",
    "Shoot",
    "FxRockEnemyExplode",
    "FxTrapEnemyExplode",
    "FxBossEnemyExplode",
    "FxRocketExplode",
    "LastwaveWarning",
    "UpgradeKnife",
    "RedPackWheel",
};
// Position is the id: MusicId 2 reads "Background_SpeedUp". An id inserted in the middle of the
// enum needs its name at the same place here.
constexpr std::array<std::string_view, AudioEnums::MusicIdCount> kMusicNames = {
    "None", "Background", "Background_SpeedUp"};

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
  // The sign is tested before the cast, since -1 as a size_t would be a huge index. With N = 3,
  // indexes 0 to 2 give a name, while -1 and 3 give an empty view.
  return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)]
                                                   : std::string_view{};
}

}  // namespace

std::string_view AudioEnums::GetSoundName(SoundId id) {
  return NameAt(kSoundNames, static_cast<int>(id));
}

std::string_view AudioEnums::GetMusicName(MusicId id) {
  return NameAt(kMusicNames, static_cast<int>(id));
}

void SoundManagerExtension::PlayAudioSound(const void*, AudioEnums::SoundId soundId,
                                           float _volume) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(soundId, _volume);
}

void SoundManagerExtension::PlayAudioMusic(const void*, AudioEnums::MusicId musicId, bool IsLoop,
                                           bool IsReset) {
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic(musicId, IsLoop, IsReset);
}

void SoundManagerExtension::SetStateSound(bool on) {
  if (!SoundManager::Instance) return;
  if (on) {
    SoundManager::Instance->EnableSound(true);
  } else {
    SoundManager::Instance->DisableSound(true);
  }
}

void SoundManagerExtension::SetStateMusic(bool on) {
  if (!SoundManager::Instance) return;
  if (on) {
    SoundManager::Instance->EnableMusic(true);
  } else {
    SoundManager::Instance->DisableMusic(true);
  }
}
