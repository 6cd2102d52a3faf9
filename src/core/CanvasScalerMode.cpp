// Screen fitting.
#include "core/CanvasScalerMode.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/widgets.h"

// Fits the interface to the screen once, at start: one behaviour picks the side the canvas scales
// by, the other lowers its node by the height of the unsafe strip at the top.
void CanvasScalerMode::Start() {
  auto* scaler = node().Get<platform::CanvasScaler>();
  if (!scaler) scaler = &node().Add<platform::CanvasScaler>();
  const float ratio = static_cast<float>(platform::Screen::width()) /
                      static_cast<float>(std::max(1, platform::Screen::height()));
  // A 1080 x 2400 screen gives 0.45 and matches the width; 1080 x 1920 gives 0.5625, just over the
  // limit, and matches the height.
  scaler->matchWidthOrHeight = ratio < kWidthMatchRatio ? 0.0f : 1.0f;
}

void TopSafeArea::Start() {
  const float height = static_cast<float>(std::max(1, platform::Screen::height()));
  const platform::Rect safe = platform::Screen::safeArea();
  // With a height of 2400 and a safe area centred at 1150 and 2300 high, the safe top is 2300 and
  // 100 pixels remain.
  const float unsafeTopPixels = height - (safe.center.y + safe.size.y * 0.5f);
  // Pixels to reference-canvas points.
  const float points = unsafeTopPixels * platform::Input::kReferenceSize.y / height;
  platform::Vec3 p = node().localPosition();
  p.y -= points;
  node().SetLocalPosition(p);
}
