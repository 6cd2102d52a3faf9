// On pooled effects: gives the object back to its pool a fixed time after each enable.
#pragma once

#include "core/PoolEnums.h"
#include "platform/node.h"

class PoolComponent : public platform::Behaviour {
 public:
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
  // Seconds of scaled game time; below 0.01 the object never returns by itself.
  float duration = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // A countdown read each frame rather than a routine, so that an effect taken from the pool
  // allocates nothing.
  bool armed_ = false;
  double returnAt_ = 0.0;
};
