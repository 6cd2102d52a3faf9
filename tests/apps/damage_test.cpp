// The rectangles a frame changes, from two frames' lists of draw operations.
#include "damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using frontend::DamagedRects;
using frontend::DrawOp;

// The tests hand DamagedRects two frames' operation lists and check its answer from three sides:
// changed areas are covered, unchanged areas are left alone, and no two returned rectangles
// overlap. The first test uses small hand-made frames with exact expectations, the second a
// hundred scattered changes that have to be merged.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

// True only if a single rectangle holds all of `inner`; several that cover it jointly do not
// count. The intersection equals `inner` exactly when nothing sticks out: {14, 14, 10, 10} against
// {14, 14, 6, 6} leaves a 6 x 6 overlap and fails.
bool Inside(const SDL_Rect& inner, const std::vector<SDL_Rect>& rects) {
  return std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
    SDL_Rect both;
    return SDL_IntersectRect(&inner, &r, &both) && SDL_RectEquals(&both, &inner);
  });
}

TEST(DamagedRectsTest, CoverWhatChangedAndNothingElse) {
  const SDL_Rect view{0, 0, 100, 100};
  const DrawOp ground{1, {0, 0, 100, 100}};
  const DrawOp a{2, {10, 10, 10, 10}};
  // Shares {14, 14, 6, 6} with `a`, the area the swapped-order case expects, and leaves {10, 10,
  // 4, 4} of `a` untouched for the added and removed cases.
  const DrawOp b{3, {14, 14, 10, 10}};
  const DrawOp c{4, {70, 70, 10, 10}};
  const DrawOp aMoved{5, {40, 10, 10, 10}};
  const DrawOp offView{6, {120, 0, 10, 10}};
  // Reaches x 105 in a view 100 wide, so only its first five columns can be damaged.
  const DrawOp edge{7, {95, 50, 10, 10}};
  struct Case {
    const char* name;
    std::vector<DrawOp> before, after;
    std::vector<SDL_Rect> damaged;  // each must lie inside the result
    std::vector<SDL_Rect> intact;   // none may meet the result
  };
  // Where the whole view is listed as intact, no returned rectangle may touch the view at all.
  const Case cases[] = {
      {"same frame", {ground, a, b, c}, {ground, a, b, c}, {}, {{0, 0, 100, 100}}},
      {"moved", {ground, a, c}, {ground, aMoved, c}, {a.bounds, aMoved.bounds}, {c.bounds}},
      {"added between", {ground, a, c}, {ground, a, b, c}, {b.bounds}, {{10, 10, 4, 4}, c.bounds}},
      {"removed", {ground, a, b, c}, {ground, a, c}, {b.bounds}, {{10, 10, 4, 4}, c.bounds}},
      // Only where both are drawn does the order show: inside the one that moved past the other.
      {"order swapped", {ground, a, b, c}, {ground, b, a, c}, {{14, 14, 6, 6}}, {c.bounds}},
      {"off the view", {ground, a}, {ground, a, offView}, {}, {{0, 0, 100, 100}}},
      {"cut at the edge", {ground}, {ground, edge}, {{95, 50, 5, 10}}, {{0, 0, 95, 100}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<SDL_Rect> rects = DamagedRects(test.before, test.after, view);
    for (const SDL_Rect& r : test.damaged) EXPECT_TRUE(Inside(r, rects));
    for (const SDL_Rect& r : test.intact) {
      for (const SDL_Rect& got : rects) EXPECT_FALSE(Overlap(r, got));
    }
    // Drawn once per rectangle, a pixel in two would be blended twice.
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j]));
    }
  }
}

TEST(DamagedRectsTest, ManyScatteredChangesStayAFewRectangles) {
  const SDL_Rect view{0, 0, 1000, 1000};
  std::vector<DrawOp> before, after;
  for (int i = 0; i < 100; ++i) {
    // The 4 x 4 boxes step by 9 along the diagonal, so neighbours never touch, and each moves one
    // pixel to the right in the second frame.
    before.push_back({static_cast<unsigned long long>(i), {i * 9, i * 9, 4, 4}});
    after.push_back({static_cast<unsigned long long>(1000 + i), {i * 9 + 1, i * 9, 4, 4}});
  }
  const std::vector<SDL_Rect> rects = DamagedRects(before, after, view);
  // A hundred separate changes fit this limit only if some are merged, and the merged rectangles
  // must still be disjoint below.
  EXPECT_LE(rects.size(), 32u);
  for (const DrawOp& op : before) EXPECT_TRUE(Inside(op.bounds, rects));
  for (const DrawOp& op : after) EXPECT_TRUE(Inside(op.bounds, rects));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j]));
  }
}

}  // namespace
