// Camera effects: a short shake on hits and a stronger one on demand; both only with the
// vibration switch on. The camera goes back to where it stood at start after a shake.
#pragma once

#include "core/Singleton.h"
#include "platform/math.h"

class CameraManager : public Singleton<CameraManager> {
 public:
  void Start() override;

  // The short built-in shake, restarted from the beginning on every call.
  void FxShakeCamera();
  void DOShakeCamera(float strength);

 private:
  void Shake(float duration, float strength);
  platform::Vec3 restPosition_;
};
