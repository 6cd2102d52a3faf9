// The main screen overlay of the game scene: balances, player level and experience, income
// per second, the car-purchase button with its price, the battle's hearts, bars and overlays,
// the entry buttons of the other features, the side menu, the sliding side buttons and the
// timer that drops a free box on the board every 30 seconds. UIGameManager.cpp holds the
// counters, the purchase and the timer; the other parts are named at their sections below.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>

#include "battle/GameLevelSwitch.h"
#include "core/ActionEnums.h"
#include "core/BuffType.h"
#include "core/EventCallback.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"
#include "ui/SlidingElement.h"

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
  platform::Text* _TextCoca = nullptr;
  platform::Node* _TransformHubCoca = nullptr;
  // The red-pack cash in yuan.
  platform::Text* _TextRedPack = nullptr;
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
  void RefreshCoca();
  void RefreshRedPack();

  // ---- Battle elements (UIGameManagerBattle.cpp) ----

  // Local x of the level banner shown and slid out.
  static constexpr float kBannerShownX = -10.7f;
  static constexpr float kBannerHiddenX = 205.5f;

  // The boss's hit-point bar and its remaining-percentage label.
  platform::Image* LevelProgress = nullptr;
  platform::Text* LevelProgressText = nullptr;
  // The dark track under the boss bar, shown with it, so that its length reads as a share.
  platform::Node* LevelProgressTrack = nullptr;
  // The banner naming the battle level and wave; it slides in from the right edge.
  platform::Node* GamelLevelSideBanner = nullptr;
  platform::Text* GamelLevelSideBannerText = nullptr;
  bool _isShowGamelLevelSideBanner = false;

  // Shows the boss bar filling up to full, or hides it.
  void SetLevelProgressVisible(bool visible);
  // Moves the boss bar to `value` (0..1).
  void SetLevelProgress(float value);
  // Slides the banner in (its text "关卡 {0}-{1}" with the battle level and `level`) or out.
  void SetGamelLevelSideBanner(bool show, const std::string& level);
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
  // The restart panel: the backdrop of a battle pause, its tip panel, title, tip and resume
  // button.
  platform::Node* PauseBackdrop = nullptr;
  platform::Node* PauseTips = nullptr;
  platform::Text* PausePanelOver_Title = nullptr;
  platform::Text* PausePanelOver_Text = nullptr;
  platform::Node* ResumeTransform = nullptr;

  // Adds `value` hearts (negative to lose them), at most total_heart and at least none; the
  // loss of the last one restarts the level in wave levels 1 and 2 and ends it later.
  void SetHeart(int value);
  // The new-wave overlay: the level and its ribbon for 2.2 s.
  platform::Routine EnableNewWave(int value);
  // The game-over overlay: the level, `description` and a tip for about 4 s.
  platform::Routine EnableGameOver(int value, std::string description);
  void StartGameOver(int value, std::string description);
  // Ends the game-over overlay and its ribbon.
  void HideGameOver();
  // Opens the restart panel, or (open) starts the level again from its resume button.
  void InteractEnemyPause();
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

  // ---- Side menu, entry buttons, sliding elements and pause (UIGameManagerMenu.cpp) ----

  // The side menu, its open button and the red point on it; the backdrop behind the open
  // menu takes the taps meant for the board, which close the menu instead.
  platform::Node* SideMenu = nullptr;
  platform::Node* SideMenuBackdrop = nullptr;
  platform::Node* MenuBtn = nullptr;
  platform::Node* TipsRedPoint = nullptr;
  // Entry buttons of the main screen.
  platform::Node* gameobject_icon_lucky_wheel = nullptr;
  platform::Node* SpinBtn = nullptr;
  platform::Node* _RedPackCashingBtn = nullptr;
  platform::Node* button_mission = nullptr;
  platform::Node* _FxMissionAura = nullptr;
  platform::Node* icon_new_mission = nullptr;
  // Sliding side buttons and banners; BuffTransform shows one of its two offers.
  platform::Node* RewardADButton = nullptr;
  platform::Node* VideoButton = nullptr;
  // The black screen under the demo video; a tap on it stops the video.
  platform::Node* VideoPanel = nullptr;
  platform::Node* BuffTransform = nullptr;
  std::array<platform::Node*, 2> BuffItemTransform{};
  platform::Node* Mission_Banner = nullptr;
  platform::Image* Mission_Banner_icon = nullptr;
  // The pause button and where the resume button shows.
  platform::Node* PauseTransform = nullptr;
  platform::Node* ResumeBtnTransform = nullptr;
  platform::Text* ResumeLabel = nullptr;
  // Requested states of the sliding elements.
  bool RewardADBtnStatus = false;
  bool VideoBtnStatus = false;
  bool buffBtnStatus = false;
  bool MissionBtnStatus = false;

  // Buttons that open another feature's panel, each after its tap sound (the food shop has
  // no panel: its button only plays the sound).
  void OpenShop();
  void OpenTradeCoca();
  void OpenDiamondsShop();
  void OpenMoreCoin();
  void OpenCoinReward();
  void OpenAutom();
  void OpenWheelLucky();
  void OpenWheelRedPack();
  void OpenRedPackCashing();
  void OpenSettings();
  void OpenMission();
  void InteractLeaderBoard();
  // The mail panel.
  void OpenEmail();
  void InteractFoodShop();
  // Pauses the battle with a tip, or resumes it; forwards to the restart panel while it is up.
  void InteractPauseButton();
  // The demo video: not open at this level yet.
  void OnClickVideo();

  void SwitchSidePanel(bool open);
  bool IsSidePanelOpen() const { return sideMenu_.isShown(); }
  void ShowTipsRedPoint(bool show);
  // Shows the cash-out button only once a red pack has been claimed.
  void SwitchRedPackCashingBtn(bool show);
  // The lucky wheel from player level 2 on.
  void ReloadWheel();
  // The lucky wheel is open to the player (its HUD button shows).
  static bool IsWheelUnlocked();
  void UpdateRewardADButton(bool show);
  void UpdateVideoButton(bool show);
  // The buff offer; it slides away by itself after 10 s.
  void UpdateBuffBtn(bool show);
  // The mission banner with `icon`; it slides away after 10 s unless the mission panel is open.
  void UpdateMissionBtn(bool show, const std::string& icon);
  // The outside-tap watcher of the side menu.
  void Update() override;

  // World positions of the fly-to targets: coin text, diamond hub, coca hub, red-pack text,
  // level text, purchase icon.
  platform::Vec3 GetPositionHubCoins() const;
  // The world point under an interface widget (where a world effect shows over it).
  static platform::Vec3 WorldPositionOf(const platform::Node* widget);
  platform::Vec3 GetPositionHubDiamonds() const;
  platform::Vec3 GetPositionHubCoca() const;
  platform::Vec3 GetPositionHubRedPack() const;
  platform::Vec3 GetPositionHubExp() const;
  platform::Vec3 GetPositionTouchBox() const;

  // The texts of the widgets by widget name, the buttons shown and the timer, for the dump.
  platform::Json HudToJson() const;

  // Builds the view under `canvas`; the manager starts with the scene.
  static UIGameManager& Create(platform::Node& canvas);
  // The shop's entry buttons beside the purchase button, with their badges.
  void BuildShopButtons(platform::Node& root);
  // The side menu, the entry buttons in the side margins, the sliding elements and the pause
  // button.
  void BuildMenu(platform::Node& root);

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
  void HandleRefreshCompleteMission();
  // The damage boost has no effect of its own on the HUD; it completes the buff offer's card.
  void HandleAddDamage(const std::any& param);
  // A boost granted while its card of the buff offer shows masks the card.
  void CompleteBuffCard(BuffType type);
  struct ActionHandler {
    ActionEnums::ActionID id;
    EventCallback (*bind)(UIGameManager*);
  };
  static const std::array<ActionHandler, 10>& ActionHandlers();
  void RegisterHandlers();
  void RemoveHandlers();

  void ResumeFromEnemyPause();
  // The pause panel with `title`, its tip and the resume button; the resume slide that ends
  // with `onResumed`.
  void OpenPausePanel(const char* title, const std::string& resumeLabel, bool holdsHud);
  void SlideResume(std::function<void()> onResumed);
  void AttachSlidingElements();
  platform::Routine HideOfferAfter(std::function<void()> hide);
  platform::Routine ShowVideoNotOpen();
  void RefreshOverTexts();

  TimeManager::ActionId timeUpdate_ = 0;
  platform::Sequence resume_;
  // Local x, seconds and ease of each sliding element, shown and hidden.
  using Stop = SlidingElement::Stop;
  static constexpr platform::Ease kOutBack = platform::Ease::OutBack;
  static constexpr platform::Ease kInBack = platform::Ease::InBack;
  SlidingElement sideMenu_{Stop{0.0f, 0.5f}, Stop{-158.9f, 0.3f}};
  SlidingElement rewardAd_{Stop{15.4f, 1.0f}, Stop{181.34f, 0.5f}};
  SlidingElement video_{Stop{13.2f, 0.6f}, Stop{208.34f, 0.3f}};
  SlidingElement buff_{Stop{13.2f, 0.6f, kOutBack}, Stop{181.34f, 0.5f, kInBack}};
  SlidingElement missionBanner_{Stop{-57.4f, 0.6f, kOutBack}, Stop{250.2f, 0.5f, kInBack}};
  SlidingElement levelBanner_{Stop{kBannerShownX, 0.6f}, Stop{kBannerHiddenX, 0.6f}};
  platform::RoutineHandle buffTimeout_;
  platform::RoutineHandle missionTimeout_;
  platform::RoutineHandle videoNotice_;
  // The demo video plays (its completion belongs to this HUD).
  bool playingDemo_ = false;
  void OnDemoVideoEnded();
  platform::RoutineHandle gameOver_;
  platform::Tween unlimitedTween_;
  // The seconds last written into the price label in free-purchase mode.
  int shownUnlimitedTime_ = -1;
};
