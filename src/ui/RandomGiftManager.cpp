// The random gift window: its draw, its tiles, its countdown and its one payment.
#include "ui/RandomGiftManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "platform/json.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "ui/AudioEnums.h"

namespace {

// Runs the gift window from EnableHud to DisableHud. Opening draws the cars and their amount,
// shows that many tiles and starts the countdown that reveals FreeBtn. OnShowadBtn asks for a
// video, and a watched one gives the cars shown and starts a delayed close. The flags isOpen_ and
// paid_ link these paths: a late answer or a second tap finds them changed and gives nothing.
constexpr const char* kBuyCaption = "给我!";
constexpr const char* kCarsPrefix = "车辆+ ";
constexpr float kFreeHiddenScale = 0.7f;
constexpr float kFreeShowSeconds = 0.3f;
constexpr float kTileStepSeconds = 0.12f;

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1.0f);
}

void PopIn(platform::Node& tile) {
  // Starts at zero so the tile does not flash at full size first. The three steps overshoot, dip
  // and settle within 0.36 seconds.
  tile.SetLocalScale({0.0f, 0.0f, 1.0f});
  platform::Tweens::NewSequence()
      .Append(platform::Tweens::Scale(tile, 1.1f, kTileStepSeconds))
      .Append(platform::Tweens::Scale(tile, 0.95f, kTileStepSeconds))
      .Append(platform::Tweens::Scale(tile, 1.0f, kTileStepSeconds))
      .SetTarget(&tile);
}

}  // namespace

std::array<int, 4> RandomGiftManager::DrawCars(int lastLevelUnlocked) {
  // For a last level of 10, c is 6, d is 5, e comes from Range(3, 6) and f from Range(2, 4). For
  // 3, the floors give 2 and 1, and draws below 1 are raised to 1. The amount is at least 2, so
  // the first two are always among the gifts.
  const int c = std::max(2, lastLevelUnlocked - 4);
  const int d = std::max(1, lastLevelUnlocked - 5);
  const int e = std::max(1, platform::Random::Range(c - 3, c));
  const int f = std::max(1, platform::Random::Range(c - 4, c - 2));
  return {c, d, e, f};
}

int RandomGiftManager::DrawAmount() {
  // For an even draw between 0 and 1, two cars come up half the time, three in 40 percent and four
  // in 10 percent. The amount must not exceed the four cars drawn.
  const float r = platform::Random::Value();
  if (r < 0.5f) return 2;
  if (r < 0.9f) return 3;
  return 4;
}

void RandomGiftManager::EnableHud() {
  if (FreeBtn) {
    FreeBtn->SetLocalScale({kFreeHiddenScale, kFreeHiddenScale, 1.0f});
    FreeBtn->SetActive(false);
  }
  if (_TimeText) _TimeText->node().SetActive(true);
  coefficient = 1;
  paid_ = false;
  isOpen_ = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, transform_hub, Transform_Panel);
  }

  _Reward = GameRewardProperty{};
  _Reward.itemType = ClaimRewardType::Car;
  ClearTiles();
  isClickGift = true;

  _randomCars = DrawCars(PlayerData::LastLevelUnlocked);
  amount_ = DrawAmount();
  _Reward.amount = amount_;
  _Reward.desc = kCarsPrefix + std::to_string(amount_);
  const GameData* data = GameData::Instance;
  // Shows the first amount_ cars, the same entries OnShowadBtn pays, so the tiles match the gift.
  for (int i = 0; i < amount_; ++i) {
    if (!_item || !_itemParent) break;
    const std::string* icon =
        data ? data->ItemNodeIdleImage.GetIcon(_randomCars[static_cast<std::size_t>(i)]) : nullptr;
    platform::Node& tile = _item(*_itemParent, icon ? *icon : std::string(), i);
    tile.SetActive(true);
    PopIn(tile);
  }
  if (_BuyDescText) _BuyDescText->text = kBuyCaption;
  if (_DescText) _DescText->text = _Reward.desc;

  _timeClose = kCountdownSeconds;
  ShowTime();
  // An earlier countdown is stopped first, since two would both lower _timeClose and run it down
  // twice as fast. The time is set before the start because the routine tests it on entry.
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
  _VideoOffer.Shown();
}

void RandomGiftManager::ClearTiles() {
  if (!_itemParent) return;
  // The pointers are copied first, so destroying a tile cannot disturb the list being walked.
  std::vector<platform::Node*> tiles;
  for (const auto& child : _itemParent->children()) tiles.push_back(child.get());
  for (platform::Node* tile : tiles) tile->Destroy();
}

void RandomGiftManager::ShowTime() {
  if (_TimeText) _TimeText->text = std::to_string(static_cast<int>(std::max(0.0f, _timeClose)));
}

platform::Routine RandomGiftManager::Countdown() {
  while (_timeClose > 0.0f) {
    co_await platform::WaitForSeconds{1.0f};
    // The player is watching for the gift: the close button waits with them.
    if (_VideoOffer.isWaiting()) continue;
    _timeClose -= 1.0f;
    ShowTime();
  }
  if (_TimeText) _TimeText->node().SetActive(false);
  if (FreeBtn) {
    FreeBtn->SetActive(true);
    // Grows from the reduced scale that EnableHud set.
    platform::Tweens::Scale(*FreeBtn, 1.0f, kFreeShowSeconds);
  }
}

void RandomGiftManager::OnShowadBtn() {
  if (!isOpen_ || paid_) return;
  _VideoOffer.Ask([this](bool watched) {
    // An answer for a window closed meanwhile gives nothing: the offer was withdrawn.
    if (!watched || !isOpen_ || paid_) return;
    // Set before the cars are given, so another answer or tap stops at the guard.
    paid_ = true;
    if (GameManager* board = GameManager::Instance) {
      for (int i = 0; i < amount_; ++i) {
        board->SetBoxReward(_randomCars[static_cast<std::size_t>(i)], true);
      }
    }
    StopCoroutine(closing_);
    closing_ = StartCoroutine(CloseAfterPay());
  });
}

platform::Routine RandomGiftManager::CloseAfterPay() {
  co_await platform::WaitForSeconds{kCloseAfterPaySeconds};
  DisableHud();
}

void RandomGiftManager::OnClose() {
  Tap(this);
  DisableHud();
}

void RandomGiftManager::OnBuyBtn() { Tap(this); }

void RandomGiftManager::DisableHud() {
  if (!isOpen_) return;
  isOpen_ = false;
  StopCoroutine(countdown_);
  // Closing by hand during the delay after a payment must stop that routine, or it would later
  // shut a window opened in the meantime.
  StopCoroutine(closing_);
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, transform_hub, Transform_Panel);
  }
}

platform::Json RandomGiftManager::ToJson() const {
  platform::Json cars = platform::Json::array();
  // The second bound keeps the index inside the array, whatever the amount is.
  for (int i = 0; i < amount_ && i < static_cast<int>(_randomCars.size()); ++i) {
    cars.push_back(_randomCars[static_cast<std::size_t>(i)]);
  }
  return {{"open", isOpen_},
          {"cars", std::move(cars)},
          {"countdown", static_cast<int>(std::max(0.0f, _timeClose))},
          {"FreeBtn", FreeBtn && FreeBtn->activeSelf()},
          {"waitingForVideo", _VideoOffer.isWaiting()},
          {"CarGift_Num", CarGift_Num},
          {"isClickGift", isClickGift}};
}
