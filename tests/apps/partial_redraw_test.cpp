// A frame that changes little is drawn again only where it changed, and looks exactly as a
// frame drawn whole would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/offscreen_render_test.h"
#include "damage.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"

namespace {

using frontend::DamagedRects;
using frontend::DrawOp;
using platform::Color;
using platform::Node;

// Rectangles that only share an edge do not overlap: one covering x 0 to 94 and one starting at x
// 95 count as apart, which the edge case below relies on.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

// True when a single rectangle holds all of inner: the intersection must equal inner itself. An
// area covered only by two rectangles together does not count, and an empty inner is never inside.
bool Inside(const SDL_Rect& inner, const std::vector<SDL_Rect>& rects) {
  return std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) {
    SDL_Rect both;
    return SDL_IntersectRect(&inner, &r, &both) && SDL_RectEquals(&both, &inner);
  });
}

TEST(DamagedRectsTest, CoverWhatChangedAndNothingElse) {
  const SDL_Rect view{0, 0, 100, 100};
  // Ops are compared between two lists, so the number stands for what is drawn and how: a moved
  // sprite gets a new one (aMoved is 5, a is 2), while an unchanged op keeps both its number and
  // its bounds.
  const DrawOp ground{1, {0, 0, 100, 100}};
  const DrawOp a{2, {10, 10, 10, 10}};
  const DrawOp b{3, {14, 14, 10, 10}};
  const DrawOp c{4, {70, 70, 10, 10}};
  const DrawOp aMoved{5, {40, 10, 10, 10}};
  const DrawOp offView{6, {120, 0, 10, 10}};
  const DrawOp edge{7, {95, 50, 10, 10}};
  struct Case {
    const char* name;
    std::vector<DrawOp> before, after;
    std::vector<SDL_Rect> damaged;  // each must lie inside the result
    std::vector<SDL_Rect> intact;   // none may meet the result
  };
  // Panels a and b overlap in {14, 14, 6, 6}. Adding or removing b must damage b's bounds but
  // leave a's corner {10, 10, 4, 4} alone, and swapping them must damage at least the overlap. The
  // edge op reaches x 105 in a view 100 wide, so only 5 of its 10 columns count.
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
    // The two loops guard opposite mistakes: damaged areas must not be missed, and intact ones
    // must not be swept in, as they would be if the whole view were returned.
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
  // Each square moves one pixel right, so a change spans 5 pixels and the next begins 9 further
  // on. That leaves 100 separate places, far more than the 32 rectangles allowed, so neighbouring
  // changes have to be merged.
  for (int i = 0; i < 100; ++i) {
    before.push_back({static_cast<unsigned long long>(i), {i * 9, i * 9, 4, 4}});
    after.push_back({static_cast<unsigned long long>(1000 + i), {i * 9 + 1, i * 9, 4, 4}});
  }
  const std::vector<SDL_Rect> rects = DamagedRects(before, after, view);
  EXPECT_LE(rects.size(), 32u);
  for (const DrawOp& op : before) EXPECT_TRUE(Inside(op.bounds, rects));
  for (const DrawOp& op : after) EXPECT_TRUE(Inside(op.bounds, rects));
  // Merged rectangles are larger than the changes they hold and could run into each other, so they
  // are checked for overlap as well.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j]));
  }
}

// A scene of overlapping see-through panels, a text, a turned sprite, a radial fill and world
// sprites on the cached ground and over it, edited between frames.
class PartialRedrawTest : public testing_support::OffscreenRenderTest {
 protected:
  // Half the reference canvas in each direction, so one output pixel covers two canvas points.
  PartialRedrawTest() : OffscreenRenderTest(360, 640) {}

  void TearDown() override {
    // The base drops the renderer first, so none is left over the scene when the frame loop is
    // reset.
    OffscreenRenderTest::TearDown();
    platform::FrameLoop::Reset();
  }

  static Node& Panel(Node& parent, const char* name, platform::Vec2 at, platform::Vec2 size,
                     Color colour) {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetSize(size);
    node.Add<platform::Image>().color = colour;
    return node;
  }

  static Node& WorldSprite(platform::Scene& scene, const char* name, platform::Vec3 at,
                           Color colour, int order) {
    Node& node = scene.world().AddChild(name);
    node.SetLocalPosition(at);
    node.SetSize({1, 1});
    auto& sprite = node.Add<platform::SpriteRenderer>();
    sprite.color = colour;
    sprite.sortingOrder = order;
    return node;
  }

  // The largest difference of a colour channel between the two outputs, over every pixel.
  static int LargestDifference(const frontend::Offscreen& a, const frontend::Offscreen& b) {
    // Channels are bytes promoted to int, so a difference may go negative before abs. Alpha is not
    // compared. The loops follow a's size, so b must be at least as large.
    int largest = 0;
    for (int y = 0; y < a.surface()->h; ++y) {
      for (int x = 0; x < a.surface()->w; ++x) {
        const SDL_Color p = a.PixelAt(x, y);
        const SDL_Color q = b.PixelAt(x, y);
        largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g),
                            std::abs(p.b - q.b)});
      }
    }
    return largest;
  }
};

TEST_F(PartialRedrawTest, LooksAsAFrameDrawnWhole) {
  Node* moving = nullptr;
  Node* lower = nullptr;
  Node* turned = nullptr;
  Node* ground = nullptr;
  Node* enemy = nullptr;
  platform::Text* label = nullptr;
  platform::Image* clock = nullptr;
  platform::Image* backdrop = nullptr;
  // The builder sets the pointers declared above, and the edits dereference them, so the scene
  // must be loaded before the first edit runs.
  platform::SceneManager::Register("Test", [&](platform::Scene& scene) {
    auto& camera = scene.world().AddChild("Main Camera").Add<platform::Camera>();
    platform::Camera::SetMain(&camera);
    // The cell lies on the cached ground and the enemy is drawn over it, so the later edits to
    // each exercise both ways of drawing world sprites.
    ground = &WorldSprite(scene, "cell", {-1, 1, 0}, Color::Hex(0x336633), 0);
    enemy = &WorldSprite(scene, "enemy", {1, 1, 0}, Color::Hex(0xcc3333, 0.8f), 5);
    Node& canvas = scene.canvas();
    // The backdrop spans the full 720 x 1280 canvas, so a change to its opacity alters the whole
    // frame; the later edits use this to force a whole redraw.
    backdrop = Panel(canvas, "backdrop", {0, 0}, {720, 1280}, Color::Hex(0x000000, 0.35f))
                   .Get<platform::Image>();
    lower = &Panel(canvas, "lower", {-100, -200}, {200, 120}, Color::Hex(0x2255ff, 0.6f));
    // This panel and the one before share x -120 to 0 and y -260 to -190, which is 60 x 35 output
    // pixels. Both are see-through, so a wrong order or an area blended twice shows in the colours
    // there.
    moving = &Panel(canvas, "moving", {-40, -240}, {160, 100}, Color::Hex(0xff5522, 0.5f));
    moving->Get<platform::Image>()->sprite = "button_green";
    turned = &Panel(canvas, "turned", {200, 300}, {120, 60}, Color::Hex(0xffee00));
    clock = Panel(canvas, "clock", {-200, 300}, {100, 100}, Color::Hex(0x33ddff))
                .Get<platform::Image>();
    clock->filled = true;
    clock->fillMethod = platform::FillMethod::Radial360;
    clock->fillAmount = 0.3f;
    Node& text = canvas.AddChild("coins");
    text.SetLocalPosition({0, 500, 0});
    text.SetSize({300, 60});
    label = &text.Add<platform::Text>();
    label->text = "+1.5K";
    label->fontSize = 40;
  });
  platform::SceneManager::LoadScene("Test");

  struct Edit {
    const char* name;
    std::function<void()> apply;
    bool small;  // only a small part of the frame changes, else the whole is drawn again
  };
  // The edits build on each other and their order matters: each starts from the scene and the
  // canvas the previous one left. Moving the camera still counts as small because it shifts only
  // the two world sprites, not the interface.
  const Edit edits[] = {
      {"nothing", [] {}, true},
      {"a see-through panel slides over another", [&] { moving->SetLocalPosition({-30, -236, 0}); },
       true},
      {"their order is swapped", [&] { lower->SetAsLastSibling(); }, true},
      {"a text rises and fades", [&] {
         // Position and opacity change in one frame, so both the old and the new place of the text
         // need drawing. Seven points are three and a half output pixels, so the move does not
         // land on whole pixels.
         label->node().SetLocalPosition({0, 507, 0});
         label->color.a = 0.6f;
       }, true},
      {"a sprite turns", [&] { turned->SetLocalRotation(17.0f); }, true},
      {"a clock runs", [&] { clock->fillAmount = 0.55f; }, true},
      {"an enemy walks", [&] { enemy->SetLocalPosition({1, 0.9f, 0}); }, true},
      {"a ground cell changes", [&] { ground->Get<platform::SpriteRenderer>()->color = Color::Hex(0x663333); },
       true},
      {"a panel goes", [&] { moving->SetActive(false); }, true},
      {"the view moves", [&] { platform::Camera::main()->node().SetLocalPosition({0.5f, 0, 0}); },
       true},
      // Busy frames are drawn whole.
      {"the backdrop darkens", [&] { backdrop->color.a = 0.5f; }, false},
      {"and lightens", [&] { backdrop->color.a = 0.35f; }, false},
      // The canvas missed the busy frames: painted whole once, then in part again.
      {"a small change after them", [&] { label->text = "+1.6K"; }, false},
      {"and one more", [&] { label->text = "+1.7K"; }, true},
  };
  // The first frame is drawn whole onto the output, the second paints the canvas whole.
  renderer_->Draw();
  renderer_->Draw();
  // That is 230400 pixels. A small edit must redraw fewer than 115200 of them, any other exactly
  // all.
  const long long whole = 360LL * 640;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply();
    renderer_->Draw();
    // A new target and renderer for each edit have no earlier frame to reuse, so their first Draw
    // is a whole one of the same scene. The fonts are shared with the renderer under test.
    frontend::Offscreen reference(360, 640);
    frontend::Renderer fresh(reference.renderer(), *fonts_);
    fresh.Draw();
    EXPECT_LE(LargestDifference(*screen_, reference), 2);
    // Matching pixels alone would also pass if every frame were drawn whole, so the count of
    // redrawn pixels shows which way was taken.
    if (edit.small) {
      EXPECT_LT(renderer_->stats().redrawnPixels, whole / 2);
    } else {
      EXPECT_EQ(renderer_->stats().redrawnPixels, whole);
    }
  }
}

}  // namespace
