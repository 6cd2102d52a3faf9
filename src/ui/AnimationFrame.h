// A sprite flip-book: steps a world sprite through its frames at a number of cycles per
// second. After the first step, frames 1 .. count - 1 repeat; frame 0 shows only at first.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/widgets.h"

class AnimationFrame : public platform::Behaviour {
 public:
  platform::SpriteRenderer* sprite_renderer = nullptr;
  std::vector<std::string> sprite_frames;
  // Cycles per second; 0 or less counts as 1.
  int fps_speed = 1;
  float fps_time = 0.0f;
  float current_fps = 0.0f;
  int index_frame = 0;
  int count = 0;

  void Start() override;
  void LateUpdate() override;
};
