// Fitting the 720 x 1280 reference canvas into a window of any size: the largest centred
// rectangle of the canvas' proportions, bars elsewhere, and the point mappings both ways.
#pragma once

#include "platform/math.h"

namespace frontend {

struct Letterbox {
  // The canvas area inside an output of `width` x `height` pixels (top-left origin, y down).
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float scale = 0.0f;  // output pixels per reference point

  static Letterbox Fit(int outputWidth, int outputHeight);

  // A reference-canvas point (origin bottom-left, y up) to output pixels.
  platform::Vec2 ToOutput(platform::Vec2 canvas) const;
  // Output pixels to the reference canvas; points on the bars are clamped to the canvas edge,
  // so a release over a bar still lands on the canvas.
  platform::Vec2 ToCanvas(platform::Vec2 output) const;
};

}  // namespace frontend
