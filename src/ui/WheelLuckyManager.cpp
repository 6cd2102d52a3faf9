// The lucky wheel's rules: turns and their regeneration, the two kinds of spin, the draw and
// the payment of the prize.
#include "ui/WheelLuckyManager.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/MailManager.h"
#include "ui/RedDotManager.h"
#include "ui/UIWheelLucky.h"

namespace {

using AbilityId = EquipmentEnums::AbilityId;

constexpr const char* kTurnsText = "免费次数:{0}/{1}";
constexpr int kSpinBadgeAboveLevel = 3;
constexpr float kTickSeconds = 1.0f;
constexpr float kPartScale = 0.8f;
constexpr float kPanelStartScale = 0.9f;
constexpr float kPanelScale = 1.1f;
constexpr float kPopSeconds = 0.5f;
constexpr float kPartDelay = 0.1f;
constexpr float kPunchScale = 0.1f;
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}

long long SecondsBetween(platform::UtcTime from, platform::UtcTime to) {
  return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

}  // namespace

int WheelLuckyManager::GetRandomReward(const WheelLuckyData& data) {
  const auto& rows = data._WheelLuckyProperties;
  if (rows.empty()) return -1;
  long long total = 0;
  for (const WheelLuckyProperty& row : rows) total += std::max(row.Percent, 0);
  const long long r = total > 0 ? platform::Random::Range(0, static_cast<int>(total)) : 0;
  long long sum = 0;
  for (const WheelLuckyProperty& row : rows) {
    sum += std::max(row.Percent, 0);
    if (sum > r) return row.Index;
  }
  // Nothing to weigh by: the heaviest segment, the first of equals.
  const auto heaviest = std::max_element(
      rows.begin(), rows.end(), [](const WheelLuckyProperty& a, const WheelLuckyProperty& b) {
        return a.Percent < b.Percent;
      });
  return heaviest->Index;
}

void WheelLuckyManager::OnSingletonAwake() {
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    if (!paused) RefreshTime();
  });
}

void WheelLuckyManager::Start() {
  savedTurns_ = PlayerData::_LastNumberTurnSpin;
  if (!_WheelLuckyData && GameData::Instance) _WheelLuckyData = &GameData::Instance->WheelLuckyData;
  if (_UiWheelLucky) _UiWheelLucky->onCompletedRotation = [this] { OnCompletedRotation(); };
  RefreshTime();
  IsUpdate = true;
  countdown_ = StartCoroutine(CountdownLoop());
  if (Store().GetInt(kPendingRewardKey, -1) >= 0) reward_ = StartCoroutine(PayPendingReward());
}

void WheelLuckyManager::OnSingletonDestroy() {
  IsUpdate = false;
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  if (_UiWheelLucky) _UiWheelLucky->onCompletedRotation = nullptr;
}

bool WheelLuckyManager::HasSegments() const {
  return _WheelLuckyData && _WheelLuckyData->GetSize() > 0;
}

void WheelLuckyManager::SetPeriodStart(platform::UtcTime start) {
  periodStart_ = start;
  PlayerData::_LastTimeSpinLucky = Helper::UtcNowToString(start);
  PlayerData::SaveLastTimeSpinLucky();
}

void WheelLuckyManager::RefreshTime() {
  const platform::UtcTime now = Helper::GetUtcTime();
  // An unreadable stamp (the first start's "never" among them) counts as long ago.
  periodStart_ = Helper::GetDefaultUTCTime();
  Helper::TryParseUtcTime(PlayerData::_LastTimeSpinLucky, periodStart_);
  long long elapsed = SecondsBetween(periodStart_, now);
  // A period that begins in the future (the clock was set back) begins now instead, so that
  // the turns do not stop coming until the clock has caught up.
  if (elapsed < 0) {
    SetPeriodStart(now);
    elapsed = 0;
  }
  elapsed = std::min<long long>(elapsed, kMaxElapsedSeconds);
  const int max = GameConfig::MaxNumberTurnForSpin;
  const int period = GameConfig::NextTimeWaitingForSpin;
  const int turns =
      std::clamp(PlayerData::_LastNumberTurnSpin + static_cast<int>(elapsed / period), 0, max);
  SaveTurns(turns);
  long long remaining = period - elapsed;
  if (turns == max) {
    remaining = 0;
  } else if (remaining <= 0) {
    SetPeriodStart(now);
    remaining = period;
  }
  _TimeForWaiting = static_cast<int>(remaining);
  _IsReadyUpdate = !(remaining < 1 && turns == max);
  if (_UiWheelLucky)
    _UiWheelLucky->SetNextTime(_IsReadyUpdate, Helper::ConvertToTime(_TimeForWaiting));
  RefreshCount();
}

void WheelLuckyManager::SaveTurns(int turns) {
  if (turns == savedTurns_ && turns == PlayerData::_LastNumberTurnSpin) return;
  PlayerData::_LastNumberTurnSpin = turns;
  PlayerData::SaveNumberTurnSpin();
  savedTurns_ = turns;
}

int WheelLuckyManager::SecondsToNextTurn() const {
  if (!_IsReadyUpdate) return 0;
  const long long left =
      GameConfig::NextTimeWaitingForSpin - SecondsBetween(periodStart_, Helper::GetUtcTime());
  return static_cast<int>(std::clamp<long long>(left, 0, GameConfig::NextTimeWaitingForSpin));
}

platform::Routine WheelLuckyManager::CountdownLoop() {
  while (IsUpdate) {
    co_await platform::WaitForSeconds{kTickSeconds};
    // The claim path adds a prize's turn without saving it: the wheel saves and shows it.
    if (PlayerData::_LastNumberTurnSpin != savedTurns_) {
      RefreshTime();
      continue;
    }
    if (!_IsReadyUpdate) continue;
    // Read off the wall clock rather than counted down, so a jump of the clock or a stall of
    // the game clock shows at once; a turn also comes back while the panel is shut.
    _TimeForWaiting = SecondsToNextTurn();
    if (_TimeForWaiting < 1) {
      RefreshTime();
    } else if (IsEnable && _UiWheelLucky) {
      _UiWheelLucky->SetNextTime(true, Helper::ConvertToTime(_TimeForWaiting));
    }
  }
}

void WheelLuckyManager::RefreshCount() {
  const int turns = PlayerData::_LastNumberTurnSpin;
  // The spin badges: lit while a free turn waits for a player past level 3.
  RedDot::MailManager::Instance().SetSpinRedDot(turns > 0 &&
                                                PlayerData::Level > kSpinBadgeAboveLevel);
  RedDot::RedDotManager::Instance().NotifyAll(RedDot::RedDotType::Spin);
  if (!_UiWheelLucky) return;
  _UiWheelLucky->SetTurns(
      TextFormat::Format(kTurnsText,
                         {std::to_string(turns), std::to_string(GameConfig::MaxNumberTurnForSpin)}),
      turns > 0);
  if (_UiWheelLucky->label_free_spin) {
    _UiWheelLucky->label_free_spin->text = PlayerData::IsWatchAdsForSpin
                                               ? ApplicationLanguage::Text_label_let_spin
                                               : ApplicationLanguage::Text_label_watch_to_spin;
  }
}

void WheelLuckyManager::EnableWheelLuckyManager() {
  if (IsEnable) return;
  for (platform::Node* part : _Transforms) {
    if (!part) continue;
    part->SetLocalScale({kPartScale, kPartScale, 1});
    part->SetActive(false);
  }
  if (Transform_Panel) {
    Transform_Panel->SetActive(false);
    Transform_Panel->SetLocalScale({kPanelStartScale, kPanelStartScale, 1});
  }
  // The panel pops in by its own sequence, not the dialog service's.
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, nullptr);
  }
  if (_UiWheelLucky && _WheelLuckyData) {
    for (int i = 0; i < _WheelLuckyData->GetSize(); ++i) {
      if (!_UiWheelLucky->SetSegment(i, _WheelLuckyData->GetIcon(i), _WheelLuckyData->GetName(i))) {
        platform::Log::Error("The Icons size Is smaller than data size");
        break;
      }
    }
    _UiWheelLucky->TakeAngleFromWheel();
    if (_UiWheelLucky->label_title) {
      _UiWheelLucky->label_title->text = ApplicationLanguage::Text_label_spin_and_win;
    }
    if (_UiWheelLucky->label_tap_to_close) {
      _UiWheelLucky->label_tap_to_close->text = ApplicationLanguage::Text_label_tap_to_close;
    }
  }
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
  RefreshTime();
  IsEnable = true;
  PopIn();
  _VideoOffer.Shown();
}

void WheelLuckyManager::PopIn() {
  if (!Transform_Panel) return;
  platform::Node* panel = Transform_Panel;
  platform::Tweens::Kill(panel);
  platform::Sequence pop = platform::Tweens::NewSequence();
  pop.AppendCallback([panel] { panel->SetActive(true); });
  pop.Append(platform::Tweens::Scale(*panel, kPanelScale, kPopSeconds));
  float at = 0.0f;
  for (platform::Node* part : _Transforms) {
    if (!part) continue;
    at += kPartDelay;
    // The part shows as its pop begins.
    pop.Insert(at, platform::Tweens::Value(kPartScale, 1.0f, kPopSeconds, [part](float scale) {
                 if (!part->activeSelf()) part->SetActive(true);
                 part->SetLocalScale({scale, scale, 1});
               }));
  }
  pop.SetTarget(panel);
}

void WheelLuckyManager::DisableWheelLuckyManager() {
  if (IsBusy || !IsEnable) return;
  Tap(this);
  IsEnable = false;
  if (Transform_Panel) platform::Tweens::Complete(Transform_Panel);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
  if (GameManager* board = GameManager::Instance) board->EnableTouch();
}

void WheelLuckyManager::DoSpinLuckyWheel() {
  if (_isView() || IsBusy || !IsEnable) return;
  Tap(this);
  if (PlayerData::_LastNumberTurnSpin < 1 || !HasSegments()) return;
  if (_UiWheelLucky && _UiWheelLucky->spin_button) {
    platform::Node& button = _UiWheelLucky->spin_button->node();
    platform::Tweens::Complete(&button);
    platform::Tweens::PunchScale(button, {kPunchScale, kPunchScale, kPunchScale}, kPunchSeconds,
                                 kPunchVibrato)
        .SetTarget(&button);
  }
  // A failed or skipped video spends nothing; a watched one spends its turn and spins, unless
  // the panel was closed or another spin began meanwhile.
  _VideoOffer.Ask([this](bool watched) {
    if (!watched || !IsEnable || IsBusy || PlayerData::_LastNumberTurnSpin < 1) return;
    platform::SettingsStore::Batch batch;
    // A spin from a full stock starts the period of the next turn.
    if (PlayerData::_LastNumberTurnSpin == GameConfig::MaxNumberTurnForSpin) {
      SetPeriodStart(Helper::GetUtcTime());
    }
    SaveTurns(PlayerData::_LastNumberTurnSpin - 1);
    DoSpin();
  });
}

void WheelLuckyManager::DoSpinLuckyGem() {
  // Also refused while a video is awaited: its answer would start a second spin over this one.
  if (IsBusy || _isView() || !IsEnable) return;
  Tap(this);
  if (!HasSegments()) return;
  ApplicationManager* application = ApplicationManager::Instance;
  if (!application) return;
  // The diamonds and the prize they drew reach the save together.
  platform::SettingsStore::Batch batch;
  if (!application->IsMinusCurrency(GameConfig::DiamondsForSpin, 0,
                                    CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::LuckyWheel)) {
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  DoSpin();
}

void WheelLuckyManager::DoSpin() {
  const WheelLuckyProperty* prize = nullptr;
  {
    const platform::RandomStream::Scope draws(random_);
    _RewardId = GetRandomReward(*_WheelLuckyData);
    prize = _WheelLuckyData->GetWheelData(_RewardId);
    _newAbilityId = prize->UpEquipment;
    if (prize->itemType == ClaimRewardType::Upgrade) {
      // The picture shows the ability the claim path will raise.
      _newAbilityId = GameManager::UpgradableAbility(AbilityId_index[static_cast<std::size_t>(
          platform::Random::Range(0, static_cast<int>(AbilityId_index.size())))]);
    }
  }
  Store().SetInt(kPendingRewardKey, _RewardId);
  Store().SetInt(kPendingAbilityKey, static_cast<int>(_newAbilityId));

  // Whole degrees: the middle of the prize's segment, so many full turns on.
  const int segment = 360 / std::max(_MaxPartItem, 1);
  const int middle = segment / 2;
  const int target = prize->Index * segment + _MaxRoundRotation * 360 + middle;
  IsBusy = true;
  if (_UiWheelLucky) {
    _UiWheelLucky->SetRotation(static_cast<float>(target), _SpeedRotation);
  }
  RefreshTime();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Spin);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::ClickSpin, kSpinVolume);
  // Without a view there is nothing to watch turning: the prize is paid at once.
  if (!_UiWheelLucky) OnCompletedRotation();
}

void WheelLuckyManager::OnCompletedRotation() {
  IsReadyToGetReward = false;
  RefreshCount();
  const WheelLuckyProperty* prize =
      _WheelLuckyData ? _WheelLuckyData->GetWheelData(_RewardId) : nullptr;
  if (!prize || prize->itemType == ClaimRewardType::None) {
    Store().SetInt(kPendingRewardKey, -1);
    IsBusy = false;
    return;
  }
  std::string icon = prize->itemIcon;
  if (prize->itemType == ClaimRewardType::Upgrade && GameData::Instance) {
    if (const std::string* equipment = GameData::Instance->EquipmentImage.GetIcon(_newAbilityId)) {
      icon = *equipment;
    }
  }
  if (!_UiWheelLucky) {
    IsReadyToGetReward = true;
    TapToGetReward();
    return;
  }
  StopCoroutine(reward_);
  reward_ = StartCoroutine(_UiWheelLucky->ShowReward(icon, prize->desc, [this] {
    IsReadyToGetReward = true;
    TapToGetReward();
  }));
}

void WheelLuckyManager::TapToGetReward() {
  if (!IsReadyToGetReward) return;
  IsReadyToGetReward = false;
  Tap(this);
  DoCompletedRotation();
  if (_UiWheelLucky) _UiWheelLucky->HideReward();
}

void WheelLuckyManager::DoCompletedRotation() {
  const WheelLuckyProperty* prize =
      _WheelLuckyData ? _WheelLuckyData->GetWheelData(_RewardId) : nullptr;
  IsBusy = false;
  _newAbilityId = AbilityId::None;
  // The pending mark goes with the prize in one save: a kill leaves the prize pending (paid
  // at the next start) or paid, never neither. Marked first, so that whatever the payment
  // opens cannot pay it twice.
  platform::SettingsStore::Batch batch;
  const auto ability = static_cast<AbilityId>(Store().GetInt(kPendingAbilityKey, 0));
  Store().SetInt(kPendingRewardKey, -1);
  PlayerData::IsWatchAdsForSpin = false;
  PlayerData::SaveSateWatchAdsForSpin();
  if (!prize) return;
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(prize->itemType, prize->amount, prize->amountunin, ability, prize->buffType,
                       LedgerEnums::Source::LuckyWheel);
  }
  if (prize->itemType == ClaimRewardType::Wheel) RefreshTime();
}

platform::Routine WheelLuckyManager::PayPendingReward() {
  // After the board's own start, which a car prize needs.
  co_await platform::NextFrame{};
  const int pending = Store().GetInt(kPendingRewardKey, -1);
  if (pending < 0 || IsBusy || !HasSegments()) co_return;
  if (!_WheelLuckyData->GetWheelData(pending)) {
    platform::Log::Error("WheelLuckyData: no segment " + std::to_string(pending) +
                         " for the prize drawn before the last exit");
    Store().SetInt(kPendingRewardKey, -1);
    co_return;
  }
  _RewardId = pending;
  DoCompletedRotation();
}

platform::Json WheelLuckyManager::ToJson() const {
  return {{"open", IsEnable},
          {"turns", PlayerData::_LastNumberTurnSpin},
          {"max_turns", GameConfig::MaxNumberTurnForSpin},
          {"next_turn_in", SecondsToNextTurn()},
          {"next_turn_text", _IsReadyUpdate ? Helper::ConvertToTime(SecondsToNextTurn()) : ""},
          {"busy", IsBusy},
          {"waitingForVideo", _isView()},
          {"prize", IsBusy ? _RewardId : -1},
          {"angle", _UiWheelLucky ? _UiWheelLucky->_AngleRotation : 0.0f}};
}
