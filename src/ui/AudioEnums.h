// Ids of the game's sounds and music, and the one call every feature plays a sound through.
#pragma once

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
};

struct SoundManagerExtension {
  // Plays the sound once on the effects channel; a volume of -1 means the channel's own.
  // The sound player comes with the settings and sound work; until then each call is only
  // counted, so that the game's sound cues can be checked headless.
  static void PlayAudioSound(const void* sender, AudioEnums::SoundId soundId, float _volume);

  // Calls per id since the last reset, and the volume of the last call of each id.
  static int PlayedCount(AudioEnums::SoundId soundId);
  static float LastVolume(AudioEnums::SoundId soundId);
  static void ResetPlayed();
};
