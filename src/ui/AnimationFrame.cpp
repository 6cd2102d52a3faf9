// The sprite flip-book.
#include "ui/AnimationFrame.h"

#include "platform/time.h"

void AnimationFrame::Start() {
  if (fps_speed <= 0) fps_speed = 1;
  count = static_cast<int>(sprite_frames.size());
  // Seconds each frame stays up: one second shared over all cycles and their frames, so fps_speed
  // 2 with 5 frames gives 1 / 10 = 0.1; without frames the division by zero is skipped.
  fps_time = count > 0 ? 1.0f / (static_cast<float>(fps_speed) * static_cast<float>(count)) : 0.0f;
  current_fps = 0.0f;
  index_frame = 0;
}

void AnimationFrame::LateUpdate() {
  if (count < 2 || !sprite_renderer) return;
  current_fps += platform::Time::deltaTime();
  if (current_fps < fps_time) return;
  ++index_frame;
  sprite_renderer->sprite = sprite_frames[static_cast<std::size_t>(index_frame)];
  if (index_frame == count - 1) index_frame = 0;
  current_fps = 0.0f;
}
