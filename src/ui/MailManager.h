// The two badge flags of the run: a mission reward waits, a free wheel turn waits. Both start
// lit, so every badge shows until its writer (the mission panel, the wheel) first runs. Not
// saved; a new game starts them lit again.
#pragma once

namespace RedDot {

class MailManager {
 public:
  static MailManager& Instance();

  bool bMissionRedDot = true;
  bool bSpinRedDot = true;

  bool IsMissionRedDot() const { return bMissionRedDot; }
  void SetMissionRedDot(bool on) { bMissionRedDot = on; }
  bool IsSpinRedDot() const { return bSpinRedDot; }
  void SetSpinRedDot(bool on) { bSpinRedDot = on; }

  // Both lit again (teardown of a game).
  static void Reset();
};

}  // namespace RedDot
