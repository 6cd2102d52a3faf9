// The saved counter of a timed boost: whole seconds left, kept in a save field together with
// the wall-clock time at which they were written. Time passes on the wall clock, also while
// the game is closed or in the background, so a restart subtracts exactly the time since the
// last save, and a clock set back never gives seconds back.
#pragma once

#include <string>

struct BoostCountdown {
  // The two save fields and their save operations (PlayerData).
  struct Fields {
    int* total;
    std::string* stamp;
    void (*saveTotal)();
    void (*saveStamp)();
  };

  BoostCountdown(Fields fields, int cap) : fields_(fields), cap_(cap) {}

  int Cap() const { return cap_; }
  int Remaining() const { return *fields_.total; }
  bool IsRunning() const { return Remaining() >= 1; }

  // The seconds left now, without writing anything (see Resume).
  int RemainingNow() const;
  // The seconds left now: the saved seconds less the whole seconds of wall-clock time since
  // they were saved (none when that time lies ahead or cannot be read), within 0 and the cap;
  // written back with the current time. An idle counter writes nothing.
  int Resume();
  // Adds `seconds` (whole, not negative) up to the cap and saves what it added; returns that.
  int Grant(int seconds);
  // One second passed while the game ran; true when it ended the countdown, which is saved.
  bool Tick();
  // Writes the seconds left with the current time, in one transaction.
  void Save();
  // The same for a running counter only: an idle one was written when it ended.
  void SaveRunning() {
    if (IsRunning()) Save();
  }

 private:
  Fields fields_;
  int cap_;
};
