// The update check: on each completion of the remote settings it takes the notification
// time and, once per run when the game is ready, shows a forced message leading to the
// store page when a newer build is announced and the player has not skipped it.
#pragma once

#include <optional>

#include "core/Singleton.h"
#include "platform/event.h"
#include "platform/routine.h"

class RemoteManager : public Singleton<RemoteManager> {
 public:
  bool is_check_update = false;

  // Step 3 of the check: compares the announced build with this one and the skipped one.
  void CheckUpdate();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  void OnRemoteSettingsCompleted();
  platform::Routine WaitForGameReady();
  std::optional<platform::Event<>::Id> listener_;
};
