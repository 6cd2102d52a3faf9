// The red-pack wheel's view: the turning wheel with its eight sector icons and names, the
// spin and close buttons, the reward panel and the double-offer popup. The wheel speeds up
// for two turns, then slows towards its target angle, ticking once per sector.
#pragma once

#include <array>
#include <functional>

#include "core/tables/WheelLuckyData.h"
#include "platform/node.h"
#include "platform/widgets.h"

class UIWheelRedPack : public platform::Behaviour {
 public:
  enum class RollState { None = 0, SpeedUp = 1, SpeedDown = 2, End = 3 };
  static constexpr int kSectors = 8;
  static constexpr float kEndDelaySeconds = 0.5f;

  // Scene values.
  platform::Node* wheel = nullptr;
  std::array<platform::Image*, kSectors> icons{};
  std::array<platform::Text*, kSectors> names{};
  platform::Button* spin_button = nullptr;
  platform::Text* spin_label = nullptr;
  platform::Button* close_button = nullptr;
  platform::Node* _TransformReward = nullptr;
  platform::Image* _SpriteReward = nullptr;
  platform::Image* _PanelImageReward = nullptr;
  platform::Node* _FxTransformReward = nullptr;
  platform::Node* tap_to_close = nullptr;
  platform::Text* _DescriptionReward = nullptr;
  platform::Node* popupTips = nullptr;
  platform::Node* popupTipsPanel = nullptr;
  platform::Node* fx_spin = nullptr;

  // Runs 0.5 s after the wheel stops.
  std::function<void()> onCompletedRotation;

  bool IsReadyRotation = false;
  float _AngleRotation = 0.0f;
  float _TargetAngleRotation = 0.0f;
  float _TargetSpeedRotation = 0.0f;
  RollState _RollState = RollState::None;
  float rotationSpin = 0.0f;
  bool tickSFXPlayed = false;
  float offrotationSpin = 22.5f;
  float itemDegree = 45.0f;

  // Fills icons and names from the sector records.
  void InitIcons(const WheelLuckyData& data);
  // Starts turning to `angle` (degrees); ignored while turning. `speed` is not used.
  void SetRotation(float angle, float speed);
  void SetButtonsInteractable(bool interactable);
  void ReadAngle();

  void Update() override;

 private:
  platform::Routine EndRotation();
  float speed_ = 0.0f;
};
