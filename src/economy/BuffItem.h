// A card of the HUD's buff offer: the boost it sells, its glow while it is on offer, the video
// badge and the mask that covers it once its boost was taken, with a short pulse at that
// moment.
#pragma once

#include "core/BuffType.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class BuffItem : public platform::Behaviour {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kShrinkSeconds = 0.1f;

  // Scene values.
  BuffType type = BuffType::Box;
  platform::Node* Card = nullptr;
  platform::Node* LightEffect = nullptr;
  platform::Node* Mask = nullptr;
  platform::Button* Button = nullptr;
  platform::Node* VideoButton = nullptr;

  // Taken: the card's boost was granted while it was on offer.
  bool status = false;
  bool isPlayAnimation = false;

  // The card goes on offer: no video badge; a free card also loses its mask.
  void SetStatus(bool isFree);
  // The card's boost was granted: the card pulses and is masked.
  void CliamCompletion();

 protected:
  // A card hidden in the middle of its pulse comes back at its own size.
  void OnEnable() override;

 private:
  platform::Routine Pulse();
  platform::RoutineHandle pulse_;
};
