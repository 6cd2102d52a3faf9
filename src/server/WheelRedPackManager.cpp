// Opening, spinning, collecting and closing the red-pack wheel.
#include "server/WheelRedPackManager.h"

#include <string>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Ledger.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "platform/tween.h"
#include "server/PendingWheelPrize.h"
#include "server/RedPackText.h"
#include "server/SocketManager.h"
#include "server/Utils.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/UIGameManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

constexpr float kSpinVolume = 0.6f;
constexpr float kPartScale = 0.8f;
constexpr float kPopScale = 1.1f;
constexpr float kPopSeconds = 0.5f;
constexpr float kPartDelay = 0.1f;
constexpr float kPopupSeconds = 0.2f;
constexpr float kFadeSeconds = 0.35f;
constexpr float kRewardSeconds = 0.2f;
constexpr float kHintDelay = 1.0f;
constexpr const char* kSpinLabel = "抽奖";

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

void Play(const void* sender, AudioEnums::SoundId id, float volume = -1.0f) {
  SoundManagerExtension::PlayAudioSound(sender, id, volume);
}

// Null is let through, so callers can pass optional scene nodes unchecked.
void Scale(platform::Node* node, float scale) {
  if (node) node->SetLocalScale({scale, scale, 1.0f});
}

// A prize the player collects: the double sector offers a spin instead, None is nothing.
bool Payable(const WheelLuckyProperty& prize) {
  // DoSpin doubles, saves and counts a draw only when this holds. Landing on the double sector
  // therefore leaves SpinCount at, say, 3, and the bonus spin still looks up round 3, this time in
  // its doubled table.
  return prize.itemType != ClaimRewardType::None && prize.itemType != ClaimRewardType::WheelDouble;
}

}  // namespace

// Until the server answers, the wheel shows the sectors as they were authored; OnWheelTable
// rewrites them later. A failed answer leaves them as they are.
void WheelRedPackManager::Start() {
  if (_UiWheelLucky) _UiWheelLucky->onCompletedRotation = [this] { OnCompletedRotation(); };
  // The record is only tested for here. PayPendingPrize loads it again after its wait, since a
  // spin may have replaced it by then.
  if (PendingWheelPrize::Load()) StartCoroutine(PayPendingPrize());
  // The button comes back when OnWheelTable succeeds or when PayPrize pays the first red pack.
  if (UIGameManager* hud = UIGameManager::Instance) hud->SwitchRedPackCashingBtn(false);
  RefreshView();
  if (SocketManager* socket = SocketManager::instance) {
    socket->RequestRedPackWheel([](bool success, const std::vector<RedPackWheelServerData>& rows) {
      // The answer may outlive this scene: it goes to the wheel of the running one.
      if (WheelRedPackManager* wheel = WheelRedPackManager::Instance) {
        wheel->OnWheelTable(success, rows);
      }
    });
  }
}

// IsBusy is not set until DoSpin turns the wheel, so this is what refuses further taps while an
// offer or the closing ad is still pending.
bool WheelRedPackManager::_isView() const {
  return _SpinOffer.isWaiting() || _DoubleOffer.isWaiting() || _CloseAd.isWaiting();
}

// Opens the wheel once; a second call while it is open does nothing. The entries of _Transforms
// must not be null, because they are switched off here without a check.
void WheelRedPackManager::EnableWheelRedPackManager() {
  if (IsEnable) return;
  for (platform::Node* part : _Transforms) {
    Scale(part, kPartScale);
    part->SetActive(false);
  }
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  // Runs on each opening because SpinCount may have moved on since the last one, which selects
  // another round.
  UpdateWheelData();
  if (_UiWheelLucky) {
    _UiWheelLucky->SetButtonsInteractable(true);
    _UiWheelLucky->ReadAngle();
  }
  // UpdateWheelData refreshes the view only when it found a table. This call draws the sectors
  // also when it found none and left the old ones standing.
  RefreshView();
  if (GameManager* board = GameManager::Instance) board->DisableTouch();
  IsEnable = true;
  StartCoroutine(PopIn());
  _SpinOffer.Shown();
}

// The panel itself pops in through the dialog service; its parts follow it.
platform::Routine WheelRedPackManager::PopIn() {
  // The first part was shrunk to 0.8 and hidden on opening; after 0.1 s it is shown and grows to
  // full size within 0.5 s.
  co_await platform::WaitForSecondsRealtime{kPartDelay};
  if (!_Transforms.empty()) {
    _Transforms.front()->SetActive(true);
    platform::Tweens::Scale(*_Transforms.front(), 1.0f, kPopSeconds);
  }
}

// Refuses while a spin or its uncollected prize is pending, so TapToGetReward has to clear IsBusy
// before it calls this. Touch, disabled on opening, is given back to the board here, and its next
// wave starts.
void WheelRedPackManager::DisableWheelRedPackManager() {
  if (IsBusy || !IsEnable) return;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
  ClosePopup();
  // An unused double offer ends with the dialog: the next opening reads an ordinary table again.
  isDouble = false;
  if (GameManager* board = GameManager::Instance) {
    board->EnableTouch();
    board->StartNextWave();
  }
  IsEnable = false;
}

void WheelRedPackManager::ClosePopup() {
  if (_UiWheelLucky && _UiWheelLucky->popupTips) _UiWheelLucky->popupTips->SetActive(false);
}

// The click sounds even when the tap is refused. A watched video leads to DoSpin, any other
// outcome closes the wheel.
void WheelRedPackManager::DoSpinLuckyWheel() {
  Play(this, AudioEnums::SoundId::TapOnButton);
  if (IsBusy || _isView()) return;
  _SpinOffer.Ask([this](bool watched) {
    if (watched) {
      DoSpin();
    } else {
      DisableWheelRedPackManager();
    }
  });
}

// Same path as the first spin. isDouble, set when the wheel stopped on the double sector, is still
// on, and DoSpin uses it to double the prize.
void WheelRedPackManager::DoSpinDouble() {
  Vantor::Utils::Log("点击红包双倍1:" + std::string(_isView() ? "True" : "False"));
  Play(this, AudioEnums::SoundId::TapOnButton);
  if (IsBusy || _isView()) return;
  Vantor::Utils::Log("点击红包双倍2");
  ClosePopup();
  _DoubleOffer.Ask([this](bool watched) {
    if (watched) {
      DoSpin();
    } else {
      DisableWheelRedPackManager();
    }
  });
}

void WheelRedPackManager::DeclineDouble() {
  Play(this, AudioEnums::SoundId::TapOnButton);
  if (IsBusy || _isView()) return;
  DisableWheelRedPackManager();
}

// Draws the prize first and then turns the wheel to it, so the animation has no say in the result.
// OnCompletedRotation takes over when the wheel stops.
void WheelRedPackManager::DoSpin() {
  const platform::RandomStream::Scope draws(random_);
  const WheelLuckyProperty* prize =
      _WheelLuckyData.GetWheelData(WheelLuckyManager::GetRandomReward(_WheelLuckyData));
  // Leaving here keeps IsBusy off, so the wheel can still be closed. The check on _MaxPartItem
  // also protects the division below.
  if (!prize || !_UiWheelLucky || _MaxPartItem <= 0) return;
  // A copy, since the sectors can be rewritten before the prize is collected, for instance by a
  // server answer arriving during the turn.
  _RewardId = *prize;
  if (Payable(_RewardId)) {
    // Only a payable prize uses up the doubling. If the bonus spin stops on an unpayable sector,
    // isDouble stays on.
    if (isDouble) {
      // The prize is a copy of its sector: doubling it leaves the sector as it was.
      DoublePrize(_RewardId);
      isDouble = false;
    }
    // Saved with the spin it ends before the wheel turns: a game closed meanwhile pays it at
    // the next start.
    const platform::SettingsStore::Batch batch;
    PendingWheelPrize::Save(_RewardId);
    Store().SetInt("SpinCount", Store().GetInt("SpinCount", 1) + 1);
  }
  // Whole degrees per sector, and no half-sector offset: the pointer stops on its edge.
  const int sectorDegrees = 360 / _MaxPartItem;
  // Five full rounds plus the sector's start: with eight sectors of 45 degrees, Index 3 gives 5 *
  // 360 + 45 * 3 = 1935.
  const int angle = _MaxRoundRotation * 360 + sectorDegrees * _RewardId.Index;
  _UiWheelLucky->SetRotation(static_cast<float>(angle), 0.0f);
  if (PlayerData::_LastNumberTurnSpin == 3) {
    PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeSpinLucky();
  }
  // Stays on through the reward panel until TapToGetReward, or until the wheel stops on a sector
  // that pays nothing.
  IsBusy = true;
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Spin);
  Play(this, AudioEnums::SoundId::ClickSpin, kSpinVolume);
}

// Branches on the prize DoSpin drew: None just frees the wheel, the double sector opens its offer,
// and anything else shows the reward panel with IsBusy still on.
void WheelRedPackManager::OnCompletedRotation() {
  _newAbilityId = _RewardId.UpEquipment;
  if (_RewardId.itemType == ClaimRewardType::None) {
    IsBusy = false;
    return;
  }
  if (_RewardId.itemType == ClaimRewardType::WheelDouble) {
    isDouble = true;
    if (_UiWheelLucky && _UiWheelLucky->popupTips) {
      _UiWheelLucky->popupTips->SetActive(true);
      if (platform::Node* panel = _UiWheelLucky->popupTipsPanel) {
        // The panel grows from nothing to 1.1 in 0.2 s and settles at 1.0 in another 0.2 s.
        Scale(panel, 0.0f);
        platform::Sequence pop = platform::Tweens::NewSequence();
        pop.Append(platform::Tweens::Scale(*panel, kPopScale, kPopupSeconds));
        pop.Append(platform::Tweens::Scale(*panel, 1.0f, kPopupSeconds));
        pop.SetTarget(panel);
      }
    }
    _DoubleOffer.Shown();
    IsBusy = false;
  } else {
    StartCoroutine(ShowReward());
  }
  // True here only after the double sector, as DoSpin clears the flag for a payable prize. The
  // sectors now take the doubled table of the same round, ready for the bonus spin.
  if (isDouble) UpdateWheelData();
  Vantor::Utils::Log("刷新");
  RefreshView();
}

// Collecting is allowed from the first moment, before the animation ends and even when the scene
// has no reward panel; otherwise IsBusy would never be cleared.
platform::Routine WheelRedPackManager::ShowReward() {
  IsReadyToGetReward = true;
  UIWheelRedPack* view = _UiWheelLucky;
  if (!view || !view->_TransformReward) co_return;
  view->_TransformReward->SetActive(true);
  if (view->_SpriteReward) view->_SpriteReward->sprite = _RewardId.itemIcon;
  if (view->_DescriptionReward) view->_DescriptionReward->text = _RewardId.desc;
  platform::Node* sprite = view->_SpriteReward ? &view->_SpriteReward->node() : nullptr;
  Scale(sprite, 0.0f);
  Scale(view->tap_to_close, 0.0f);
  Scale(view->_FxTransformReward, 0.0f);
  if (view->_PanelImageReward) {
    // The authored alpha is remembered before it is zeroed, because the fade has to end at that
    // value.
    const float alpha = view->_PanelImageReward->color.a;
    view->_PanelImageReward->color.a = 0.0f;
    platform::Tweens::Fade(*view->_PanelImageReward, alpha, kFadeSeconds);
  }
  // The icon and its effect appear after the 0.35 s fade, the closing hint one second later, at
  // about 1.35 s.
  co_await platform::WaitForSecondsRealtime{kFadeSeconds};
  Play(this, AudioEnums::SoundId::LuckyRewardAppear);
  if (sprite)
    platform::Tweens::Scale(*sprite, 1.0f, kRewardSeconds).SetEase(platform::Ease::OutBack);
  if (view->_FxTransformReward) {
    platform::Tweens::Scale(*view->_FxTransformReward, 1.0f, kRewardSeconds)
        .SetEase(platform::Ease::OutBack);
  }
  co_await platform::WaitForSecondsRealtime{kHintDelay};
  if (view->tap_to_close) {
    platform::Tweens::Scale(*view->tap_to_close, 1.0f, kRewardSeconds)
        .SetEase(platform::Ease::OutBack);
  }
}

void WheelRedPackManager::TapToGetReward() {
  if (!IsReadyToGetReward) return;
  // Cleared first: whatever the payment opens, this prize cannot be collected again.
  IsReadyToGetReward = false;
  Play(this, AudioEnums::SoundId::TapOnButton);
  // Payment, closing and report all work on this copy, whatever happens to _RewardId in between.
  const WheelLuckyProperty prize = _RewardId;
  if (prize.itemType != ClaimRewardType::None) PayPrize(prize, _newAbilityId);
  // Must come before DisableWheelRedPackManager, which returns at once while IsBusy is set.
  IsBusy = false;
  _newAbilityId = EquipmentEnums::AbilityId::None;
  DisableWheelRedPackManager();
  if (_UiWheelLucky && _UiWheelLucky->_TransformReward)
    _UiWheelLucky->_TransformReward->SetActive(false);
  if (prize.itemType == ClaimRewardType::RedPack) ReportPrize(prize);
}

// Shared by a collected prize and one left from the last game. The batch stays open to the end of
// the function, so it also covers what the board stores while paying.
void WheelRedPackManager::PayPrize(const WheelLuckyProperty& prize,
                                   EquipmentEnums::AbilityId ability) {
  // The record goes with the payment in one save: the prize is owed or paid, never neither.
  const platform::SettingsStore::Batch batch;
  PendingWheelPrize::Clear();
  double amount = prize.amount;
  int unit = prize.amountunin;
  // Adjusts the local pair only; the callers go on to report the prize as it was drawn.
  Helper::FixUnit(amount, unit);
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(prize.itemType, amount, unit, ability, prize.buffType,
                       LedgerEnums::Source::RedPackWheel);
  }
  // The stored flag makes this happen once, at the first red pack paid.
  if (prize.itemType == ClaimRewardType::RedPack && Store().GetInt("CliamRedPack", 0) <= 0) {
    Store().SetInt("CliamRedPack", 1);
    if (UIGameManager* hud = UIGameManager::Instance) hud->SwitchRedPackCashingBtn(true);
  }
}

void WheelRedPackManager::ReportPrize(const WheelLuckyProperty& prize) {
  if (SocketManager* socket = SocketManager::instance) {
    // DoSpin has already raised SpinCount, so the first paid spin sends 2. Index counts from 0 and
    // the server's locations from 1; 188 fen go out as 1.88. Both callers pay first, so the ledger
    // is read after the payment.
    socket->PostAdRedPackWhell(Store().GetInt("SpinCount", 1), prize.Index + 1,
                               static_cast<float>(prize.amount / 100.0),
                               RedPackText::YuanText(Ledger::RedPackFen()));
  }
}

// Red packs double in whole fen: 188 becomes 376, shown as 3.76. Coins go through SetCoinPrize
// again because twice the amount may belong to a higher unit. Other types stay unchanged.
void WheelRedPackManager::DoublePrize(WheelLuckyProperty& prize) {
  if (prize.itemType == ClaimRewardType::RedPack) {
    prize.amount *= 2;
    prize.desc = "红包+" + RedPackText::YuanText(prize.amount) + "元";
  } else if (prize.itemType == ClaimRewardType::Coin) {
    SetCoinPrize(prize, prize.amount * 2.0, prize.amountunin);
  }
}

platform::Routine WheelRedPackManager::PayPendingPrize() {
  // After the board's own start, which pays coins through its effects.
  co_await platform::NextFrame{};
  // A spin begun during the wait has saved its own prize over the record; paying now would pay
  // that prize before it is collected.
  if (IsBusy) co_return;
  const std::optional<WheelLuckyProperty> prize = PendingWheelPrize::Load();
  if (!prize) co_return;
  PayPrize(*prize, EquipmentEnums::AbilityId::None);
  if (prize->itemType == ClaimRewardType::RedPack) ReportPrize(*prize);
}

void WheelRedPackManager::ClickCloseWheelRedPackManager() {
  if (IsBusy || _isView()) return;
  // The ad's result is ignored: the wheel closes whether or not it was shown.
  _CloseAd.Ask([this](bool) { DisableWheelRedPackManager(); });
}

void WheelRedPackManager::RefreshView() {
  if (!_UiWheelLucky) return;
  _UiWheelLucky->InitIcons(_WheelLuckyData);
  if (_UiWheelLucky->spin_label) _UiWheelLucky->spin_label->text = kSpinLabel;
}

platform::Json WheelRedPackManager::ToJson() const {
  platform::Json sectors = platform::Json::array();
  for (const WheelLuckyProperty& sector : _WheelLuckyData._WheelLuckyProperties) {
    sectors.push_back({{"Index", sector.Index},
                       {"type", static_cast<int>(sector.itemType)},
                       {"name", sector._name},
                       {"amount", sector.amount},
                       {"Percent", sector.Percent}});
  }
  // The prize text is given only while it can be collected, otherwise null. SpinCount falls back
  // to 1, as it does in DoSpin.
  return {{"open", IsEnable},
          {"IsBusy", IsBusy},
          {"turning", _UiWheelLucky && _UiWheelLucky->IsReadyRotation},
          {"IsReadyToGetReward", IsReadyToGetReward},
          {"isDouble", isDouble},
          {"waitingForVideo", _isView()},
          {"SpinCount", Store().GetInt("SpinCount", 1)},
          {"currectSpinIndex", currectSpinIndex},
          {"fixed_rounds", WhellDatasCommon.size()},
          {"random_rounds", WhellDatasRandom.size()},
          {"prize", IsReadyToGetReward ? platform::Json(_RewardId.desc) : platform::Json(nullptr)},
          {"sectors", sectors}};
}
