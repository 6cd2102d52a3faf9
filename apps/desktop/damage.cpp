// Matching two frames' draw operations in order and gathering the bounds of the unmatched ones.
#include "damage.h"

#include <algorithm>
#include <utility>

namespace frontend {
namespace {

// Past this many rectangles a frame is damaged all over: one rectangle around them all.
constexpr std::size_t kMaxRects = 32;

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Adds `rect` (clipped to `view`) to `rects`, merging it with every rectangle it overlaps, so
// that no pixel lies in two of them.
void Add(std::vector<SDL_Rect>& rects, const SDL_Rect& rect, const SDL_Rect& view) {
  SDL_Rect clipped;
  if (!SDL_IntersectRect(&rect, &view, &clipped)) return;
  for (std::size_t i = 0; i < rects.size();) {
    if (SDL_HasIntersection(&rects[i], &clipped)) {
      clipped = Union(clipped, rects[i]);
      rects[i] = rects.back();
      rects.pop_back();
      i = 0;  // the grown rectangle may now overlap one already passed
    } else {
      ++i;
    }
  }
  rects.push_back(clipped);
  if (rects.size() > kMaxRects) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& each : rects) all = Union(all, each);
    rects.assign(1, all);
  }
}

}  // namespace

std::vector<SDL_Rect> DamagedRects(const std::vector<DrawOp>& before,
                                   const std::vector<DrawOp>& after, const SDL_Rect& view) {
  // Each operation of `after` is matched with the first equal one of `before` past the last
  // match, so the matched ones keep their order in both frames: a pixel that only matched
  // operations touch is drawn by the same sequence both times.
  std::vector<std::pair<unsigned long long, std::size_t>> earlier;
  earlier.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) earlier.emplace_back(before[i].key, i);
  std::sort(earlier.begin(), earlier.end());
  std::vector<bool> matched(before.size(), false);
  std::vector<SDL_Rect> rects;
  std::size_t next = 0;  // the first index of `before` a match may take
  for (const DrawOp& op : after) {
    const auto found =
        std::lower_bound(earlier.begin(), earlier.end(), std::make_pair(op.key, next));
    if (found != earlier.end() && found->first == op.key) {
      matched[found->second] = true;
      next = found->second + 1;
    } else {
      Add(rects, op.bounds, view);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!matched[i]) Add(rects, before[i].bounds, view);
  }
  return rects;
}

long long AreaOf(const std::vector<SDL_Rect>& rects) {
  long long area = 0;
  for (const SDL_Rect& rect : rects) area += static_cast<long long>(rect.w) * rect.h;
  return area;
}

}  // namespace frontend
