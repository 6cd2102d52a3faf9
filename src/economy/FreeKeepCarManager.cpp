// The keep-car window.
#include "economy/FreeKeepCarManager.h"

#include <string>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/CurrencyEnums.h"
#include "core/GameData.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "ui/AudioEnums.h"

namespace {

// Brings an offer to keep a car to one decision, which the board gets through ActivationKeepCar. A
// video's result, a diamond payment or a closing all lead to Settle, and _isView marks an offer
// still undecided. Settle and DisableHud call each other, so that flag decides which of them acts.
constexpr float kOwnVolume = -1.0f;

void PlayTap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, kOwnVolume);
}

}  // namespace

void FreeKeepCarManager::SetCarIcon(int level) {
  // Stored before the image test, so ToJson reports the level even without an image.
  level_ = level;
  if (!_CarImage) return;
  const GameData* data = GameData::Instance;
  const std::string* sprite = data ? data->ItemNodeIdleImage.GetIcon(level) : nullptr;
  // Without a table or an icon for the level, the name is built from the number: level 7 gives
  // "car_7".
  _CarImage->sprite = sprite ? *sprite : "car_" + std::to_string(level);
}

void FreeKeepCarManager::EnableHud() {
  _isView = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  videoOffer_.Shown();
}

void FreeKeepCarManager::DisableHud() {
  // Closed by any way without a decision (another window opening over it): the offer ends.
  if (_isView) {
    // Settle clears _isView and calls DisableHud again, and that second pass removes the dialog.
    Settle(false);
    return;
  }
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
}

void FreeKeepCarManager::Settle(bool keep) {
  // Must come before DisableHud, which would otherwise call Settle again without end.
  _isView = false;
  if (GameManager* board = GameManager::Instance) board->ActivationKeepCar(keep);
  DisableHud();
}

void FreeKeepCarManager::OnClickShowAd() {
  PlayTap(this);
  if (!_isView) return;
  videoOffer_.Ask([this](bool watched) {
    // An answer that comes after the offer was settled is dropped, so the board gets one decision
    // per offer.
    if (_isView) Settle(watched);
  });
}

void FreeKeepCarManager::OnClickBuy() {
  PlayTap(this);
  ApplicationManager* application = ApplicationManager::Instance;
  GameManager* board = GameManager::Instance;
  if (!_isView || !application || !board) return;
  // The cell may have filled since the offer: then nothing is sold.
  if (!board->IsKeepCarPlaceable()) {
    Settle(false);
    return;
  }
  // Lives until the method returns, so it spans both the payment and the placing of the car.
  platform::SettingsStore::Batch batch;
  if (!application->IsMinusCurrency(kDiamondPrice, 0, CurrencyEnums::CurrencyId::Diamonds,
                                    LedgerEnums::Source::Shop)) {
    // The offer stays open after a failed payment, so the video can still be chosen.
    application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  Settle(true);
}

void FreeKeepCarManager::OnClickClose() {
  PlayTap(this);
  if (_isView) Settle(false);
}

platform::Json FreeKeepCarManager::ToJson() const {
  return {{"open", _isView},
          {"level", level_},
          {"car", _CarImage ? platform::Json(_CarImage->sprite) : nullptr},
          {"_isView", videoOffer_.isWaiting()}};
}
