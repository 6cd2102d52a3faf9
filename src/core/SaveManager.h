// Keeps the save in step with the balances. Idle payments raise the coins without saving
// them, so this manager writes the coins and the coca a few seconds after they change, and
// at once when the game pauses or its scene ends; a frame in which nothing changed writes
// nothing. Writes the store had to hold back (its file was busy or full) are tried again on
// the same beat, and the player is told once while they wait.
#pragma once

#include "core/Singleton.h"
#include "platform/event.h"
#include "platform/routine.h"

class SaveManager : public Singleton<SaveManager> {
 public:
  // Seconds of real time between two saves of changed balances.
  static constexpr float kSaveSeconds = 2.0f;

  // Writes the balances that changed since they were last written, and with them whatever
  // the store holds back.
  void SaveNow();

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  platform::Routine SaveLoop();
  static void SaveBalances();
  // The balances and the latest time the game has seen, as the game pauses or ends.
  static void SaveOnLeaving();
  void TellWhileUnsaved();

  platform::Event<bool>::Id pauseListener_ = 0;
  // The player has been told that the save is waiting.
  bool toldUnsaved_ = false;
};
