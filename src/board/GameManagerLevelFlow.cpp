// The board controller's part of the level flow: starting the battle, the death line and its
// hearts, the restart of a level lost early, the game over with its one-time revival, the
// victory and the start of the next level.
//
// For a player past the first tutorial the battle starts when the offline-earnings window
// is collected, or at once when it does not open (OfferOfflineEarnings); for a new player the
// tutorial's end starts it.
#include "ads/AdsGiftManager.h"
#include "battle/EnemyBehaviour.h"
#include "battle/EnemyManager.h"
#include "battle/LevelCompletion.h"
#include "battle/MaskManager.h"
#include "battle/RevivalManager.h"
#include "board/EarningManager.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/CameraManager.h"
#include "core/PlayerData.h"
#include "core/PoolExtension.h"
#include "economy/GiftRewardManager.h"
#include "economy/LackCoinManager.h"
#include "economy/OfflineManager.h"
#include "platform/tween.h"
#include "server/SocketManager.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/MessageManager.h"
#include "ui/RandomGiftManager.h"
#include "ui/TutorialEnums.h"
#include "ui/UIGameManager.h"

namespace {

constexpr const char* kLevelWon = "闯关成功!";
constexpr float kLevelWonSeconds = 2.0f;
constexpr float kMaskSeconds = 1.0f;
constexpr float kRestartSeconds = 2.6f;
constexpr float kEndGameSeconds = 2.0f;
constexpr float kBossShake = 0.6f;
constexpr float kExplodeVolume = 0.8f;
constexpr PoolEnums::PoolId kTrapExplode = static_cast<PoolEnums::PoolId>(114);

void StartBattle() {
  if (EnemyManager* enemies = EnemyManager::Instance) enemies->RefreshData_Delay();
}

void ClearBattle() {
  if (EnemyManager* enemies = EnemyManager::Instance) {
    enemies->RemoveLevel();
    enemies->RefreshSateGame(false);
  }
}

void HideBossBar() {
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetLevelProgressVisible(false);
}

void ReportLost() {
  if (SocketManager::instance) SocketManager::instance->PostProgress(PlayerData::LevelRound, false);
}

}  // namespace

void GameManager::OfferOfflineEarnings() {
  OfflineManager* offline = OfflineManager::Instance;
  if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) {
    OfflineManager::MarkOnline();
    return;
  }
  const EarningManager* earnings = EarningManager::Instance;
  if (offline && earnings) {
    offline->onCollected = [] { StartBattle(); };
    // The share of what the board would really have earned: the top row's cars earn nothing.
    double perSecond = 0.0;
    int perSecondUnit = 0;
    earnings->EarningRate(perSecond, perSecondUnit);
    if (offline->EnableOfflineProfit(perSecond, perSecondUnit)) return;
  } else {
    OfflineManager::MarkOnline();
  }
  StartBattle();
}

void GameManager::RegisterDeathLine() {
  if (!trigger_collider_box_death) return;
  auto* box = trigger_collider_box_death->Get<platform::Collider2D>();
  if (!box) return;
  box->onTriggerEnter = [this](platform::Collider2D& other) { OnDeathBoxContact(other); };
}

void GameManager::OnDeathBoxContact(platform::Collider2D& other) {
  if (other.node().tag() != tag_enemy) return;
  auto* enemy = other.node().Get<EnemyBehaviour>();
  if (!enemy || !enemy->IsUpdate) return;
  CameraManager* camera = CameraManager::Instance;
  // The heart goes first: the break below may clear the wave level, and the loss belongs
  // to the wave the enemy came in.
  if (!isInvincible()) {
    if (UIGameManager* hud = UIGameManager::Instance) hud->SetHeart(-1);
  }
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::FxTrapEnemyExplode,
                                        kExplodeVolume);
  if (enemy->GetEnemyId() == EnemyEnums::EnemyId::Boss) {
    if (camera) camera->DOShakeCamera(kBossShake);
    return;
  }
  const platform::Vec3 at = enemy->position;
  enemy->AlterDestroy();
  if (camera) camera->FxShakeCamera();
  if (platform::Node* effect = PoolExtension::GetPool(kTrapExplode, true)) effect->SetPosition(at);
}

void GameManager::RestartNow() {
  if (Is_game_over_loading) return;
  RefreshStateShooter(false);
  Is_game_over_loading = true;
  PlayerData::SaveLevelRound();
  // A timer tween: tweens come from a pool, so losing a level early allocates nothing.
  platform::Tweens::NewSequence().AppendInterval(kRestartSeconds).AppendCallback([] {
    ClearBattle();
    if (UIGameManager* hud = UIGameManager::Instance) hud->InteractEnemyPause();
  });
}

void GameManager::EnableGameOver() {
  if (Is_game_over_loading) return;
  Is_game_over_loading = true;
  ReportLost();
  if (UIGameManager* hud = UIGameManager::Instance) {
    hud->UpdateRewardADButton(false);
    hud->UpdateVideoButton(false);
  }
  RevivalManager* revival = RevivalManager::Instance;
  if (onShowRevival || !revival) {
    RevivalResult(false);
    return;
  }
  onShowRevival = true;
  revival->EnableHud();
}

void GameManager::RevivalResult(bool isResult) {
  if (!isResult) {
    StartCoroutine(Enumerator_EndGame());
    return;
  }
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetHeart(hud->total_heart);
  invincibleTime = kRevivalInvincibleSeconds;
  Is_game_over_loading = false;
}

platform::Routine GameManager::Enumerator_EndGame() {
  RefreshStateShooter(false);
  UIGameManager* hud = UIGameManager::Instance;
  if (hud) {
    hud->SetGamelLevelSideBanner(false, "1");
    hud->StartGameOver(PlayerData::LevelRound, ApplicationLanguage::Text_game_over_description);
  }
  if (MaskManager* mask = MaskManager::Instance) mask->EnableHud();
  HideBossBar();
  co_await platform::WaitForSeconds{kEndGameSeconds};

  RefreshStateShooter(false);
  ClearBattle();
  if (PlayerData::LevelRound <= 0) PlayerData::LevelRound = 1;
  // The level is not lowered: the next attempt replays it.
  PlayerData::SaveLevelRound();
  // Set first: below battle level 11 the answer comes inside Ask.
  isEndGameAD = true;
  _EndGameAD.Ask([this](bool shown) { OnEndGameAd(shown); });
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
}

void GameManager::OnEndGameAd(bool shown) {
  if (!isEndGameAD) return;
  isEndGameAD = false;
  if (MaskManager* mask = MaskManager::Instance) mask->DisableHud();
  if (shown) {
    if (AdsGiftManager* gift = AdsGiftManager::Instance) {
      gift->EnableHud();
      return;
    }
  }
  if (UIGameManager* hud = UIGameManager::Instance) hud->InteractEnemyPause();
}

void GameManager::EnableNextGame() {
  if (Is_game_over_loading) return;
  Is_game_over_loading = true;
  ResetParameter();
  StartCoroutine(Enumerator_NextGame());
}

void GameManager::ResetParameter() {
  UIGameManager* hud = UIGameManager::Instance;
  if (!hud) return;
  hud->isGetUnlimited = false;
  if (LackCoinManager* lackCoin = LackCoinManager::Instance) lackCoin->showCount = 0;
  hud->UpdateVideoButton(false);
  hud->UpdateRewardADButton(false);
  hud->SetGamelLevelSideBanner(false, "1");
}

platform::Routine GameManager::Enumerator_NextGame() {
  HideBossBar();
  if (MessageManager* messages = MessageManager::Instance) {
    messages->ShowMessage(kLevelWon, kLevelWonSeconds);
  }
  co_await platform::WaitForSeconds{kLevelWonSeconds};
  MaskManager* mask = MaskManager::Instance;
  if (mask) mask->EnableHud();
  co_await platform::WaitForSeconds{kMaskSeconds};
  if (mask) mask->DisableHud();
  // The victory earns a key; a full row of them opens the key chest first, and closing it
  // goes on to the popup.
  GiftRewardManager* chest = GiftRewardManager::Instance;
  if (chest) chest->onClosed = [this] { ShowLevelCompletion(); };
  if (!chest || !chest->OfferAfterVictory()) {
    if (chest) chest->onClosed = {};
    ShowLevelCompletion();
  }
}

void GameManager::ShowLevelCompletion() {
  if (LevelCompletion* popup = LevelCompletion::Instance) {
    popup->EnableHud();
  } else {
    StartNextWave();
  }
}

// One level start at a time: a second request (the victory popup closing as the restart panel
// resumes) starts it over instead of running it twice.
void GameManager::StartNextWave() {
  StopCoroutine(nextWave_);
  nextWave_ = StartCoroutine(Enumerator_Animation_NextWave());
}

platform::Routine GameManager::Enumerator_Animation_NextWave() {
  onShowRevival = false;
  if (MaskManager* mask = MaskManager::Instance) mask->DisableHud();
  co_await platform::NextFrame{};
  if (UIGameManager* hud = UIGameManager::Instance)
    co_await hud->EnableNewWave(PlayerData::LevelRound);
  if (EnemyManager* enemies = EnemyManager::Instance) {
    enemies->ReloadLevel(PlayerData::LevelRound);
    enemies->RefreshSateGame(true);
  }
  RefreshStateShooter(true);
  if (RandomGiftManager::isClickGift) {
    RandomGiftManager::isClickGift = false;
    RandomGiftManager::CarGift_Num = 0;
  }
  if (UIGameManager* hud = UIGameManager::Instance) hud->SetHeart(hud->total_heart);
  Is_game_over_loading = false;
}
