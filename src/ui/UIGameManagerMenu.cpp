// The HUD's entry buttons of other features' panels, the side menu with its outside-tap
// watcher, and the sliding side buttons and banners.
#include <string>
#include <utility>

#include "board/AutomManager.h"
#include "core/ApplicationManager.h"
#include "core/GameCommonVariable.h"
#include "core/PlayerData.h"
#include "economy/BuffItem.h"
#include "economy/CocaManager.h"
#include "economy/DiamondManager.h"
#include "economy/FreeCoinRewardManager.h"
#include "economy/MoreCoinManager.h"
#include "economy/ShopManager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/movie.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/ui_events.h"
#include "server/RedPackCashingManager.h"
#include "server/WheelRedPackManager.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/LeaderboardManager.h"
#include "ui/MessageManager.h"
#include "ui/SettingManager.h"
#include "ui/TutorialEnums.h"
#include "ui/TutorialManager.h"
#include "ui/UIEmail.h"
#include "ui/UIGameManager.h"
#include "ui/UIMissionManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

constexpr float kOwnVolume = -1.0f;
// Widgets of the open side menu carry this tag; a press anywhere else closes the menu.
constexpr const char* kSideTag = "side";
constexpr float kOfferSeconds = 10.0f;
// Both limits are compared with a strict greater-than: the wheel shows from level 2, the spin
// button from level 4.
constexpr int kWheelAboveLevel = 1;
constexpr int kSpinAboveLevel = 3;
constexpr const char* kDemoVideo = "GameVideo.mp4";
constexpr const char* kVideoNotOpen = "级别不够暂未开放";
constexpr float kVideoDelay = 0.3f;
constexpr float kVideoMessageSeconds = 3.0f;

void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, kOwnVolume);
}

// Climbs from the pressed node to the root, so a tag on the menu's panel covers all the widgets
// inside it. A press on nothing arrives as null and counts as outside.
bool OnSideMenu(const platform::Node* node) {
  for (; node; node = node->parent()) {
    if (node->tag() == kSideTag) return true;
  }
  return false;
}

// Without an application manager no dialog counts as open.
bool DialogOpen() {
  const ApplicationManager* application = ApplicationManager::Instance;
  return application && application->IsDialogEnable;
}

// Accepts a missing node and touches the node only when its state really changes, so it can be
// called repeatedly.
void SetShown(platform::Node* node, bool shown) {
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

}  // namespace

// Like the other entry buttons here, it sounds the tap even when the manager behind it does not
// exist; only the opening is skipped.
void UIGameManager::OpenShop() {
  PlayTap(this);
  if (ShopManager* shop = ShopManager::Instance) shop->EnableHud();
}

void UIGameManager::OpenTradeCoca() {
  PlayTap(this);
  if (CocaManager* exchange = CocaManager::Instance) exchange->EnableHud();
}

void UIGameManager::OpenDiamondsShop() {
  PlayTap(this);
  if (DiamondManager* shop = DiamondManager::Instance) shop->EnableHud();
}

void UIGameManager::OpenMoreCoin() {
  PlayTap(this);
  // Opening this window also reports the HowToPlayGame step as completed, as several other entries
  // do.
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (MoreCoinManager* window = MoreCoinManager::Instance) window->EnableHud();
}

void UIGameManager::OpenCoinReward() {
  PlayTap(this);
  if (FreeCoinRewardManager* window = FreeCoinRewardManager::Instance) window->EnableHud();
}

void UIGameManager::OpenAutom() {
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (AutomManager* autom = AutomManager::Instance) autom->OpenHud();
}

void UIGameManager::InteractLeaderBoard() {
  PlayTap(this);
  if (LeaderboardManager* leaderboard = LeaderboardManager::Instance) leaderboard->EnableHud();
}

void UIGameManager::OpenEmail() {
  PlayTap(this);
  if (UIEmail* email = UIEmail::Instance) email->EnableHud();
}

void UIGameManager::OpenWheelRedPack() {
  PlayTap(this);
  if (WheelRedPackManager* wheel = WheelRedPackManager::Instance) {
    wheel->EnableWheelRedPackManager();
  }
}

void UIGameManager::OpenRedPackCashing() {
  PlayTap(this);
  if (RedPackCashingManager* cashing = RedPackCashingManager::Instance) cashing->EnableHud();
}

void UIGameManager::OpenWheelLucky() {
  PlayTap(this);
  if (WheelLuckyManager* wheel = WheelLuckyManager::Instance) wheel->EnableWheelLuckyManager();
}

void UIGameManager::OpenSettings() {
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (SettingManager* settings = SettingManager::Instance) settings->EnableHud();
}

void UIGameManager::OpenMission() {
  // Checked before the sound, so a tap that comes too early is silent as well as without effect.
  if (!_IsInteractReady) return;
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  if (UIMissionManager* missions = UIMissionManager::Instance) missions->EnableHud();
}

// The food shop has nothing to sell yet: the button says so, so that a tap is never lost.
void UIGameManager::InteractFoodShop() {
  if (!_IsInteractReady) return;
  PlayTap(this);
  MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_more_come_soon);
}

// Whether the clip plays, fails to open or fails to start, the path ends in ShowVideoNotOpen. Only
// an opened clip pauses the game and raises the video panel.
void UIGameManager::OnClickVideo() {
  // Once however often it is tapped meanwhile.
  if (playingDemo_ || platform::Routines::IsRunning(videoNotice_)) return;
  std::string error;
  if (!platform::Movie::Open(kDemoVideo, error)) {
    // Without its clip the button says at once that it is not open yet.
    platform::Log::Debug("demo video: " + error);
    videoNotice_ = StartCoroutine(ShowVideoNotOpen());
    return;
  }
  // The game stands still under the video, as under a window.
  GameCommonVariable::isPause = true;
  SetShown(VideoPanel, true);
  playingDemo_ = platform::Movie::Play([this](bool) { OnDemoVideoEnded(); });
  // If playback did not start, the end is handled by hand, or the game would stay paused under a
  // black panel.
  if (!playingDemo_) OnDemoVideoEnded();
}

void UIGameManager::OnDemoVideoEnded() {
  playingDemo_ = false;
  SetShown(VideoPanel, false);
  // Recomputed instead of simply cleared: a dialog that is open when the video ends keeps the game
  // paused.
  GameCommonVariable::isPause = DialogOpen();
  videoNotice_ = StartCoroutine(ShowVideoNotOpen());
}

// Waits 0.3 seconds, shows the message for 3 seconds and withdraws the video button. The button
// goes even when there is no message manager.
platform::Routine UIGameManager::ShowVideoNotOpen() {
  co_await platform::WaitForSeconds{kVideoDelay};
  if (MessageManager* messages = MessageManager::Instance) {
    messages->ShowMessage(kVideoNotOpen, kVideoMessageSeconds);
  }
  UpdateVideoButton(false);
}

void UIGameManager::SwitchSidePanel(bool open) {
  // A request for the state the menu is already in is ignored, so it neither sounds a tap nor
  // reports tutorial steps twice. An open dialog blocks both directions.
  if (!SideMenu || DialogOpen() || open == sideMenu_.isShown()) return;
  PlayTap(this);
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  // The side-menu-button step waits for its own id.
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::SideMenuBtn);
  if (open) {
    // The menu button gives way while the menu is open and returns only in the closing callback
    // below.
    SetShown(MenuBtn, false);
    SetShown(SideMenuBackdrop, true);
    sideMenu_.Request(true, [] {
      if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->ClickSideMenuBtn();
    });
    return;
  }
  // The backdrop stays until the menu is out, so the press that closed it reaches no cell.
  sideMenu_.Request(false, [this] {
    SetShown(SideMenuBackdrop, false);
    SetShown(MenuBtn, true);
  });
}

void UIGameManager::Update() {
  // Presses matter only while the menu is open and no dialog lies over it; the cheap checks come
  // before the raycast.
  if (!sideMenu_.isShown() || !platform::Input::GetPointerDown() || DialogOpen()) return;
  if (OnSideMenu(platform::UiEvents::RaycastTarget(platform::Input::pointerPosition()))) return;
  SwitchSidePanel(false);
}

void UIGameManager::ShowTipsRedPoint(bool show) { SetShown(TipsRedPoint, show); }

void UIGameManager::SwitchRedPackCashingBtn(bool show) {
  // Showing takes both the request and a saved "CliamRedPack" value above 0; hiding needs only the
  // request.
  SetShown(_RedPackCashingBtn, show && PlayerData::LoadPref("CliamRedPack", 0) > 0);
}

bool UIGameManager::IsWheelUnlocked() { return PlayerData::Level > kWheelAboveLevel; }

// At level 1 both buttons are hidden, at 2 and 3 only the wheel shows, from 4 on both do. The
// level is read at the call, so it has to run again after a level change.
void UIGameManager::ReloadWheel() {
  SetShown(gameobject_icon_lucky_wheel, IsWheelUnlocked());
  SetShown(SpinBtn, PlayerData::Level > kSpinAboveLevel);
}

// Hands over the node pointers as they are now, so it must run after BuildMenu has set them.
void UIGameManager::AttachSlidingElements() {
  sideMenu_.Attach(SideMenu);
  rewardAd_.Attach(RewardADButton);
  video_.Attach(VideoButton);
  buff_.Attach(BuffTransform);
  missionBanner_.Attach(Mission_Banner);
  levelBanner_.Attach(GamelLevelSideBanner);
  // The cards start hidden because UpdateBuffBtn turns on just the one it draws.
  for (platform::Node* item : BuffItemTransform) SetShown(item, false);
}

void UIGameManager::UpdateRewardADButton(bool show) {
  // Keeps what was last asked for; BattleHudToJson reports this value rather than the button's
  // position.
  RewardADBtnStatus = show;
  rewardAd_.Request(show);
}

void UIGameManager::UpdateVideoButton(bool show) {
  VideoBtnStatus = show;
  video_.Request(show);
}

// Showing draws one card at random and starts a ten-second timeout that hides the offer again
// through this same method.
void UIGameManager::UpdateBuffBtn(bool show) {
  buffBtnStatus = show;
  // When the request is turned down, the card on offer and its running timeout stay as they are;
  // only the status above has changed.
  if (!buff_.Request(show)) return;
  // Ends the timeout of the earlier offer, which could otherwise hide a newer one too soon. The
  // exchange empties the handle in the same step, so no stale one remains.
  StopCoroutine(std::exchange(buffTimeout_, {}));
  if (show) {
    // The upper bound is exclusive: two cards give index 0 or 1.
    const int chosen = platform::Random::Range(0, static_cast<int>(BuffItemTransform.size()));
    SetShown(BuffItemTransform[chosen], true);
    if (BuffItem* card =
            BuffItemTransform[chosen] ? BuffItemTransform[chosen]->Get<BuffItem>() : nullptr) {
      card->SetStatus(true);
    }
    buffTimeout_ = StartCoroutine(HideOfferAfter([this] {
      // The handle is emptied first, because this runs inside the timeout routine itself and
      // UpdateBuffBtn would otherwise try to stop the routine it is being called from.
      buffTimeout_ = {};
      UpdateBuffBtn(false);
    }));
    return;
  }
  // The drawn card is not remembered, so all of them are hidden.
  for (platform::Node* item : BuffItemTransform) SetShown(item, false);
}

// Follows the same pattern as UpdateBuffBtn. The icon is used only on showing, which is why the
// timeout can pass an empty one.
void UIGameManager::UpdateMissionBtn(bool show, const std::string& icon) {
  MissionBtnStatus = show;
  if (!missionBanner_.Request(show)) return;
  StopCoroutine(std::exchange(missionTimeout_, {}));
  if (!show) return;
  if (Mission_Banner_icon) Mission_Banner_icon->sprite = icon;
  missionTimeout_ = StartCoroutine(HideOfferAfter([this] {
    // Cleared before the call for the same reason as the buff timeout.
    missionTimeout_ = {};
    UpdateMissionBtn(false, {});
  }));
}

// The callback is taken by value so that it lives in the routine through the ten-second wait,
// after the caller's temporary is gone.
platform::Routine UIGameManager::HideOfferAfter(std::function<void()> hide) {
  co_await platform::WaitForSeconds{kOfferSeconds};
  hide();
}
