// One day of the login calendar: its reward's icon and text, its day label and the state
// objects that show it locked, claimable or claimed.
#pragma once

#include <string>

#include "platform/node.h"
#include "platform/widgets.h"

class DailyLoginManager;

enum class ClaimStatus { Lock = 0, Unlock = 1, Claim = 2 };
const char* ClaimStatusName(ClaimStatus status);

class DayItem : public platform::Component {
 public:
  static constexpr float kShakeSeconds = 1.0f;
  static constexpr float kShakeStrength = 12.0f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90.0f;
  static constexpr float kTintSeconds = 1.0f;

  int Index = 0;
  platform::Image* icon = nullptr;
  platform::Text* rewardDesc = nullptr;
  platform::Text* dayNum = nullptr;
  platform::Node* defaultIcon = nullptr;
  platform::Node* unlockIcon = nullptr;
  platform::Node* claimIcon = nullptr;
  platform::Node* claimTip = nullptr;
  ClaimStatus status = ClaimStatus::Lock;
  platform::Image* gridBG = nullptr;
  DailyLoginManager* manager = nullptr;

  void SetReward(const std::string& itemIcon, const std::string& desc);
  // "第 N 天" for day N (1-based); the item's index becomes N - 1.
  void SetDay(int day);
  void SetStatus(ClaimStatus value);
  void OnClick();
  // The answer to a tap on a day that cannot be claimed.
  void Shake();
};
