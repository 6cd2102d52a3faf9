// What each coin reward is worth, in seconds of what the board really earns
// (EarningManager::EarningsFor): a reward keeps its worth at every stage of the game, and no
// single one pays more than about ten minutes of play.
#pragma once

struct RewardSeconds {
  // The HUD's free-coin window: the claim, and 20 times as much after its video.
  static constexpr double FreeCoins = 30.0;
  // The more-coins window, for 10 diamonds or a video.
  static constexpr double MoreCoins = 300.0;
  // The victory popup's video reward (with its cars).
  static constexpr double Victory = 300.0;
  // The revival's video.
  static constexpr double Revival = 120.0;
  // The video gift window.
  static constexpr double VideoGift = 300.0;
  // The lack-of-coins window's video: the first after a victory, and the ones after it.
  static constexpr double LackCoinsFirst = 240.0;
  static constexpr double LackCoinsAgain = 120.0;
  // The most a one-off reward of the design tables pays before its video: the level-up coins
  // (doubled by the video) and the new-car showcase (tripled), so about ten minutes at most.
  static constexpr double LevelUpCap = 300.0;
  static constexpr double ShowcaseCap = 200.0;
};
