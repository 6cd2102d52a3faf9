// Which parts of the output a frame changes: the frame as a list of draw operations (what each
// copies and where), compared with the last frame's list. Pixels outside the damaged rectangles
// are covered by the same operations in the same order, so they look as they did.
#pragma once

#include <SDL.h>

#include <vector>

namespace frontend {

struct DrawOp {
  unsigned long long key;  // what it draws: texture, source, target, turn, tint
  SDL_Rect bounds;         // the output pixels it may touch
};

// The rectangles (inside `view`, none overlapping another) where the frame `after` may differ
// from the frame `before`.
std::vector<SDL_Rect> DamagedRects(const std::vector<DrawOp>& before,
                                   const std::vector<DrawOp>& after, const SDL_Rect& view);

// The pixels the rectangles cover (they do not overlap).
long long AreaOf(const std::vector<SDL_Rect>& rects);

}  // namespace frontend
