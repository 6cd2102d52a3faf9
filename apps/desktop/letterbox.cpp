// Letterbox fitting of the reference canvas.
#include "letterbox.h"

#include <algorithm>

#include "platform/input.h"

namespace frontend {

using platform::Input;
using platform::Vec2;

// Fits the reference canvas into an output and maps points both ways. The smaller axis ratio wins,
// so a 1280 x 1280 output gives scale 1, width 720 and side bars of 280. An empty output returns
// the zero box, whose scale ToCanvas tests before dividing.
Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  Letterbox box;
  if (outputWidth <= 0 || outputHeight <= 0) return box;
  const Vec2 ref = Input::kReferenceSize;
  box.scale =
      std::min(static_cast<float>(outputWidth) / ref.x, static_cast<float>(outputHeight) / ref.y);
  box.width = ref.x * box.scale;
  box.height = ref.y * box.scale;
  box.x = (static_cast<float>(outputWidth) - box.width) * 0.5f;
  box.y = (static_cast<float>(outputHeight) - box.height) * 0.5f;
  return box;
}

Vec2 Letterbox::ToOutput(Vec2 canvas) const {
  // Canvas y runs up and output y runs down, hence the subtraction.
  return {x + canvas.x * scale, y + (Input::kReferenceSize.y - canvas.y) * scale};
}

Vec2 Letterbox::ToCanvas(Vec2 output) const {
  if (scale <= 0.0f) return {};
  const Vec2 ref = Input::kReferenceSize;
  return {std::clamp((output.x - x) / scale, 0.0f, ref.x),
          std::clamp(ref.y - (output.y - y) / scale, 0.0f, ref.y)};
}

}  // namespace frontend
