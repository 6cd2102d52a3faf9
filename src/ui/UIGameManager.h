// The main screen overlay of the game scene: balances, player level and experience, income
// per second, the car-purchase button with its price, and the timer that drops a free box
// on the board every 30 seconds.
#pragma once

#include <any>
#include <array>
#include <string>

#include "battle/GameLevelSwitch.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class UIGameManager : public Singleton<UIGameManager> {
 public:
  // Seconds between two free boxes.
  static constexpr float kMaxTimeGetReward = 30.0f;
  // Seconds of the free-purchase mode.
  static constexpr int kUnlimitedSeconds = 10;

  // Scene references; each widget's node is named after its field.
  platform::Text* _TextCoins = nullptr;
  platform::Text* _TextProfitPerSec = nullptr;
  platform::Text* _TextDiamonds = nullptr;
  platform::Text* _TextLevel = nullptr;
  platform::Text* _TextExp = nullptr;
  platform::Image* _LevelProcess = nullptr;
  platform::Node* transform_diamonds = nullptr;
  platform::Node* transform_box = nullptr;
  platform::Node* _TransformHubDiamonds = nullptr;
  platform::Node* _TransformHubLevel = nullptr;
  platform::Text* item_price_buy = nullptr;
  platform::Image* item_icon = nullptr;
  platform::Button* buyCarButton = nullptr;
  platform::Button* GetCoinButton = nullptr;
  platform::Text* UnlimitedDesc = nullptr;
  // The shop's entry buttons and their badges (UIGameManagerShop.cpp).
  platform::Node* transform_shop_button = nullptr;
  platform::Node* transform_equipments_button = nullptr;
  platform::Node* transform_notice_shop = nullptr;
  platform::Node* transform_notice_equipments = nullptr;

  // Run-time state.
  int UnlimitedTime = kUnlimitedSeconds;
  int ClickLackCoinCount = 1;
  float _CurrentProcessTimeGetReward = kMaxTimeGetReward;
  float _MaxTimeGetReward = kMaxTimeGetReward;
  // The free-box timer waits for a free cell.
  bool is_max_time_touch = false;
  bool _IsInteractReady = false;
  // The car level the purchase button offers and its price.
  int level_buying = 0;
  double price = 0.0;
  int price_unit = 0;
  double price_data = 0.0;
  int price_unit_data = 0;
  float price_buy_coefficient = 1.0f;
  double discount_prices = 0.0;
  int number_buy_times = 0;
  platform::Vec3 position_box;
  // Free-purchase mode: granted; its countdown started; granted once since launch.
  bool UnlimitedBuy = false;
  bool ClickUnlimitedBuy = false;
  bool isGetUnlimited = false;

  void Start() override;

  // Chooses the offered car level (the cheapest per level-1 car among the candidates) and
  // shows its icon, price and the matching button.
  void SetBuyItem_Icon();
  void InitDataBuy(int level);
  // The current price of the offered level.
  void RefreshPriceBuy();
  // One more car of the offered level bought: its counter and price grow and are saved.
  void OnIncreaseNumberTimeBuy();

  // Buttons.
  void InteractBuyItems();
  void InteractLackCoinManager();

  // The shop's entry buttons: the car page and the equipment panel.
  void OpenKittyShop();
  // The settings window (SettingManager).
  void OpenSettings();
  void OpenUpgradeShop();
  // The badges that say something in the shop has come within reach.
  void SetStateNoticeShop(bool state);
  void SetStateNoticeEquipments(bool state);
  platform::Vec3 GetPositionShopButton() const;
  platform::Vec3 GetPositionEquipmentsButton() const;

  // Resumes a halted free-box timer when a cell is free.
  void RefreshRandomRewardCondition();
  // The purchase button (not the lack-of-coins button) is shown.
  bool isBuyCar() const;
  // The price label in free-purchase mode: the seconds left.
  void SetPriceBuy();

  // Counter texts.
  void RefreshCoins();
  void RefreshDiamonds();
  void RefreshLevel();
  void RefreshExp();
  void RefreshProfitPerSec();

  // ---- Battle elements (UIGameManagerBattle.cpp) ----

  // Local x of the level banner shown and slid out.
  static constexpr float kBannerShownX = -10.7f;
  static constexpr float kBannerHiddenX = 205.5f;

  // The boss's hit-point bar and its remaining-percentage label.
  platform::Image* LevelProgress = nullptr;
  platform::Text* LevelProgressText = nullptr;
  // The banner naming the battle level and wave; it slides in from the right edge.
  platform::Node* GamelLevelSideBanner = nullptr;
  platform::Text* GamelLevelSideBannerText = nullptr;
  // Requested states of the sliding elements. The reward-video button is only requested
  // for now: its window comes with the currency windows.
  bool RewardADBtnStatus = false;
  bool _isShowGamelLevelSideBanner = false;

  // Shows the boss bar filling up to full, or hides it.
  void SetLevelProgressVisible(bool visible);
  // Moves the boss bar to `value` (0..1).
  void SetLevelProgress(float value);
  // Slides the banner in (its text "关卡 {0}-{1}" with the battle level and `level`) or out.
  void SetGamelLevelSideBanner(bool show, const std::string& level);
  void UpdateRewardADButton(bool show);
  // The boss bar's world position (the boss climbs back to its height).
  platform::Vec3 GetPositionLevelProgress() const;
  // {"boss_bar": null or its value, "level_banner": null or its text, "reward_video_button"}.
  platform::Json BattleHudToJson() const;

  // ---- Level-flow elements (UIGameManagerFlow.cpp) ----

  static constexpr int kTotalHeart = 4;

  // One toggle per heart, on while the heart is left.
  std::array<platform::Toggle*, kTotalHeart> heartToggle{};
  int total_heart = kTotalHeart;
  int heart = 0;
  // The game-over overlay and the new-wave overlay, each with its level ribbon.
  platform::Node* transform_game_over = nullptr;
  platform::Text* text_game_over = nullptr;
  platform::Text* text_description_game_over = nullptr;
  platform::Text* text_description_tips_game = nullptr;
  platform::Text* text_over_diamond = nullptr;
  platform::Text* text_over_coin = nullptr;
  GameLevelSwitch* switchLevel = nullptr;
  platform::Node* transform_new_wave = nullptr;
  platform::Text* text_new_wave = nullptr;
  GameLevelSwitch* NewSwitchLevel = nullptr;
  // The restart panel: its tip panel, title, tip and resume button.
  platform::Node* PauseTips = nullptr;
  platform::Text* PausePanelOver_Title = nullptr;
  platform::Text* PausePanelOver_Text = nullptr;
  platform::Node* ResumeTransform = nullptr;
  // Requested state of the demo-video button, which comes with the side buttons.
  bool VideoBtnStatus = false;

  // Adds `value` hearts (negative to lose them), at most total_heart and at least none; the
  // loss of the last one restarts the level in wave levels 1 and 2 and ends it later.
  void SetHeart(int value);
  // The new-wave overlay: the level and its ribbon for 2.2 s.
  platform::Routine EnableNewWave(int value);
  // The game-over overlay: the level, `description` and a tip for about 4 s.
  platform::Routine EnableGameOver(int value, std::string description);
  void StartGameOver(int value, std::string description);
  // Opens the restart panel, or (open) starts the level again from its resume button.
  void InteractEnemyPause();
  void UpdateVideoButton(bool show) { VideoBtnStatus = show; }
  // {"game_over", "new_wave" (overlays shown), "restart_panel" (its title or null)}.
  platform::Json FlowHudToJson() const;
  // ---- Boost buttons and timers (UIGameManagerBoosts.cpp) ----

  // The HUD's entries of the speed-up, damage-up and more-cash dialogs and the boost shop.
  platform::Node* transform_speed_up_button = nullptr;
  platform::Button* button_damage_up = nullptr;
  platform::Button* button_more_cash = nullptr;
  platform::Button* button_boost_shop = nullptr;
  // Shown while the boosts and the x5-coins reward run.
  platform::Node* FxSpeedUp = nullptr;
  platform::Node* FxMultiCoins = nullptr;
  platform::Node* FxX5Coins = nullptr;

  void OpenSpeedUp();
  void InteractDamageUp();
  void InteractMoreCash();
  void InteractBoostShop();
  // The x5-coins effect on or off.
  void SetStateFxXCoins(bool state);
  // World position of the speed-up button, where the tutorial's hand points.
  platform::Vec3 GetPositionSpeedUpButton() const;
  // {"speed_up", "damage_up", "more_cash", "x5_coins"}: seconds left of each.
  static platform::Json BoostsToJson();

  // Scale shakes of the purchase icon and the diamond icon.
  void FxShakeBox();
  void FxShakeDiamonds();

  // World positions of the fly-to targets: coin text, diamond hub, level text, purchase icon.
  platform::Vec3 GetPositionHubCoins() const;
  platform::Vec3 GetPositionHubDiamonds() const;
  platform::Vec3 GetPositionHubExp() const;
  platform::Vec3 GetPositionTouchBox() const;

  // The texts of the widgets by widget name, the buttons shown and the timer, for the dump.
  platform::Json HudToJson() const;

  // Builds the view under `canvas`; the manager starts with the scene.
  static UIGameManager& Create(platform::Node& canvas);
  // The shop's entry buttons beside the purchase button, with their badges.
  void BuildShopButtons(platform::Node& root);

 protected:
  void OnSingletonDestroy() override;

 private:
  void UpdateTime();
  void OnBuyCompleted();
  void StartUnlimitedCountdown();
  void EndUnlimitedBuy();
  // The price label and which of the two purchase buttons shows.
  void ShowPrice();
  void ShowBuyButton(bool affordable);
  void RestartFreeBoxTimer();

  void HandleRefreshCoins();
  void HandleRefreshDiamonds();
  void HandleStateInteractUI(const std::any& param);
  void HandleRefreshLanguage();
  // The boost effects of boosts that started before the HUD listened.
  void ShowRunningBoosts();
  void HandleSpeedUp(const std::any& param);
  void HandleMoreCash(const std::any& param);
  void RegisterHandlers();
  void RemoveHandlers();

  void ResumeFromEnemyPause();
  void RefreshOverTexts();

  TimeManager::ActionId timeUpdate_ = 0;
  platform::Sequence resume_;
  platform::RoutineHandle gameOver_;
  platform::Tween unlimitedTween_;
  // The seconds last written into the price label in free-purchase mode.
  int shownUnlimitedTime_ = -1;
};
