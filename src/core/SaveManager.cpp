// The save beat of the balances, and the notice while the store holds writes back.
#include "core/SaveManager.h"

#include "core/GameClock.h"
#include "core/PlayerData.h"
#include "platform/application.h"
#include "platform/settings_store.h"
#include "ui/ApplicationLanguage.h"
#include "ui/MessageManager.h"

namespace {

constexpr float kNoticeSeconds = 3.0f;

}  // namespace

void SaveManager::OnSingletonAwake() {
  pauseListener_ = platform::Application::pauseChanged().AddListener([this](bool paused) {
    if (!paused) return;
    SaveOnLeaving();
    SaveNow();
  });
  StartCoroutine(SaveLoop());
}

void SaveManager::OnSingletonDestroy() {
  platform::Application::pauseChanged().RemoveListener(pauseListener_);
  // The views may be gone already: nothing is shown now.
  SaveOnLeaving();
}

void SaveManager::SaveOnLeaving() {
  platform::SettingsStore::Batch batch;
  PlayerData::FlushBalances();
  GameClock::Save();
}

platform::Routine SaveManager::SaveLoop() {
  for (;;) {
    // Real time: a paused game (clock scale 0) has saved already and changes nothing.
    co_await platform::WaitForSecondsRealtime{kSaveSeconds};
    SaveNow();
  }
}

void SaveManager::SaveNow() {
  SaveBalances();
  TellWhileUnsaved();
}

void SaveManager::SaveBalances() {
  platform::SettingsStore::Batch batch;
  // Each writes only when its balance changed since it was last written. The end of the
  // batch also tries the writes the store holds back.
  PlayerData::SaveCoins();
  PlayerData::SaveCoca();
}

void SaveManager::TellWhileUnsaved() {
  if (!platform::SettingsStore::Current().HasUnsavedChanges()) {
    toldUnsaved_ = false;
    return;
  }
  // A read-only save was told about when it opened.
  if (toldUnsaved_ || !MessageManager::Instance ||
      platform::SettingsStore::Current().IsReadOnly()) {
    return;
  }
  toldUnsaved_ = true;
  MessageManager::Instance->ShowMessage(ApplicationLanguage::Text_description_save_failed,
                                        kNoticeSeconds);
}
