// The lucky wheel's view: the wheel and its segments, the turn count and the time to the next
// free turn, the spin buttons, the turning of the wheel to a drawn segment and the panel that
// presents the prize.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class UIWheelLucky : public platform::Behaviour {
 public:
  static constexpr float kFramesPerSecond = 60.0f;
  static constexpr float kBackgroundFadeSeconds = 0.35f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kShowPrizeSeconds = 1.0f;

  // Scene values.
  platform::Node* wheel = nullptr;
  std::vector<platform::Image*> icons;
  std::vector<platform::Text*> names;
  platform::Text* text_next_time = nullptr;
  platform::Text* text_turns = nullptr;
  platform::Button* spin_button = nullptr;
  platform::Text* label_free_spin = nullptr;
  platform::Text* label_title = nullptr;
  platform::Text* label_tap_to_close = nullptr;
  platform::Node* _TransformReward = nullptr;
  platform::Image* _SpriteReward = nullptr;
  platform::Node* _SpriteTransformReward = nullptr;
  platform::Image* _PanelImageReward = nullptr;
  platform::Node* _FxTransformReward = nullptr;
  platform::Node* _TapToClose = nullptr;
  platform::Text* _DescriptionReward = nullptr;
  platform::Node* _FxSpin = nullptr;

  // Rotation state: turning, the angle (degrees about z), its target and the starting speed.
  bool IsReadyRotation = false;
  bool IsReadyRenderer = false;
  float _AngleRotation = 0.0f;
  float _TargetAngleRotation = 0.0f;
  float _TargetSpeedRotation = 0.0f;

  // Runs when the wheel has come to rest on its target; the spin button stays locked until the
  // turn count is shown again.
  std::function<void()> onCompletedRotation;

  // Turns the wheel forward to `target` degrees, starting at `speed` degrees a frame (at 60
  // frames a second) and slowing to rest on it; the spin button is locked meanwhile.
  void SetRotation(float target, float speed);
  // The angle the wheel stands at now.
  void TakeAngleFromWheel();

  // Fills segment `index` (past the icon list: false).
  bool SetSegment(int index, const std::string& icon, const std::string& name);
  void SetTurns(const std::string& text, bool canSpin);
  void SetNextTime(bool shown, const std::string& text);

  // The prize's presentation: the background fades in, the prize pops up with its effect and
  // then the tap hint; `ready` runs when it all stands.
  platform::Routine ShowReward(std::string icon, std::string description,
                               std::function<void()> ready);
  void HideReward();

  void OnDestroy() override;

 private:
  platform::Tween turning_;
};
