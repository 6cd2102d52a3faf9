// Ids of the game's sounds and music, and the one call every feature plays a sound through.
#pragma once

#include <string_view>

struct AudioEnums {
  enum class SoundId : int {
    None = 0,
    ExploseGold = 1,
    MergeCompleted = 2,
    TapOnCraft = 3,
    BoxOpen = 4,
    BoxAppear = 5,
    TapOnButton = 6,
    Backward = 7,
    Diamonds = 8,
    Coins = 9,
    Stars = 10,
    LuckyRewardAppear = 11,
    PopUpAppear = 12,
    ChatBoxAppear = 13,
    TapOnItem = 14,
    PutItemsEarning = 15,
    PutItemsBack = 16,
    ItemTouchTalk = 17,
    DialogAppear = 18,
    WelcomeBackDialog = 19,
    BalloonClick = 20,
    UpgradeLevelUp = 21,
    PlayerLevelUp = 22,
    ClickSpin = 23,
    OfflineGetCoins = 24,
    NoticeMissionCompleted = 25,
    ClaimReward = 26,
    NewItems = 27,
    FxHitEnemy = 28,
    FxVirusEnemyExplode = 29,
    Shoot = 30,
    FxRockEnemyExplode = 31,
    FxTrapEnemyExplode = 32,
    FxBossEnemyExplode = 33,
    FxRocketExplode = 34,
    LastwaveWarning = 35,
    UpgradeKnife = 36,
    RedPackWheel = 37,
  };
  static constexpr int SoundIdCount = 38;

  enum class MusicId : int { None = 0, Background = 1, Background_SpeedUp = 2 };
  static constexpr int MusicIdCount = 3;

  // The id's name, as written above ("TapOnButton"); empty for a value out of range.
  static std::string_view GetSoundName(SoundId id);
  static std::string_view GetMusicName(MusicId id);
};

struct SoundManagerExtension {
  // Plays the sound once on the effects channel; a volume of -1 means the channel's own.
  // Every call does nothing while the game has no sound player.
  static void PlayAudioSound(const void* sender, AudioEnums::SoundId soundId, float _volume);
  static void PlayAudioMusic(const void* sender, AudioEnums::MusicId musicId, bool IsLoop,
                             bool IsReset);
  // On: unmute and fade to the channel's level; off: fade to 0, then mute.
  static void SetStateSound(bool on);
  static void SetStateMusic(bool on);
};
