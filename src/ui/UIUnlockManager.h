// The view of the new-car showcase: two copies of the previous car shake and slide together,
// the new car pops out, its bars, earning and reward slide in. Claims wait for the entrance.
#pragma once

#include <array>
#include <string>

#include "core/tables/ItemNodeGroupData.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class UnlockManager;

class UIUnlockManager : public platform::Behaviour {
 public:
  // Resting places of the parts, in the panel's local points.
  static constexpr float kMergeX = 470.0f;
  static constexpr float kMergeY = 10.70212f;
  static constexpr float kHiddenBarY = -1070.0f;
  static constexpr std::array<float, 4> kBarY{116.4077f, -1.350731f, -93.63468f, -818.0f};
  static constexpr float kRewardHiddenY = -863.0f;
  static constexpr float kRewardY = -606.0f;
  static constexpr float kShareHiddenY = -1606.0f;
  static constexpr float kShareY = -1017.0f;

  // Scene values.
  UnlockManager* manager = nullptr;
  platform::Image* _ProcessBarEarning = nullptr;
  platform::Image* _ProcessBarSpeed = nullptr;
  platform::Image* _ProcessBarDamage = nullptr;
  platform::Text* _NameItem = nullptr;
  platform::Text* label_level = nullptr;
  platform::Text* label_earning_coin_value = nullptr;
  platform::Text* label_damage_value = nullptr;
  platform::Text* label_value_share = nullptr;
  platform::Text* _LabelUnlocked = nullptr;
  platform::Text* _LabelSpeed = nullptr;
  platform::Text* _LabelEarning = nullptr;
  platform::Text* label_share = nullptr;
  platform::Image* image_icon = nullptr;
  platform::Node* TopTransform = nullptr;
  std::array<platform::Node*, 4> ProcessBars{};
  platform::Node* RewardCoin = nullptr;
  platform::Node* ShareBtn = nullptr;
  platform::Image* Merge1 = nullptr;
  platform::Image* Merge2 = nullptr;
  platform::Node* FxParticleSystems = nullptr;
  platform::Node* label_earning_coin_Transform = nullptr;

  bool is_running_unlocked = false;

  // The texts of the current language and the shown report of the video's space.
  void SetLabels();
  // Starts the entrance of a car; ignored while one runs.
  void Init(const std::string& icon, float speed, float earning, float damage,
            const std::string& name, const ItemNodeData* data, const std::string& previousIcon);
  // The claim button: the reward once. The video button: three times after a video.
  void Close();
  void WatchAdsDoubleReward();

 protected:
  // A window closed during the entrance stops it: the next one starts afresh.
  void OnDisable() override { is_running_unlocked = false; }

 private:
  void ResetLayout();
  platform::Routine Entrance();
  void SlideIn(platform::Node* part, float y);

  platform::RoutineHandle entrance_;
};
