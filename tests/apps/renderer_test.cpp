// The renderer draws a test scene off-screen; pixels of the result show what was drawn.
#include "renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "apps/offscreen_render_test.h"
#include "art.h"
#include "letterbox.h"
#include "offscreen.h"
#include "platform/application.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "support/temp_folder.h"

namespace {

using frontend::Letterbox;
using frontend::Offscreen;
using frontend::Renderer;
using platform::Color;
using platform::Node;
using platform::Vec2;

constexpr Color kRed = Color::Hex(0xff0000);
constexpr Color kBlue = Color::Hex(0x0000ff);
constexpr Color kGreen = Color::Hex(0x00ff00);

// Compares red, green and blue only; alpha is ignored. The float channel is scaled and rounded
// first, so 0.5 becomes 128 and passes for 125 to 131 at the default tolerance. The bytes are
// widened to int so that the difference can go negative before its absolute value is taken.
bool Same(SDL_Color a, Color b, int tolerance = 3) {
  const auto near = [tolerance](Uint8 x, float y) {
    return std::abs(static_cast<int>(x) - static_cast<int>(std::lround(y * 255.0f))) <= tolerance;
  };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

// Writes a pixel as text for failure messages, since SDL_Color has no stream output of its own.
std::string Show(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A scene with a camera, built by the test body through `build`.
class RendererTest : public testing_support::OffscreenRenderTest {
 protected:
  // Half the reference canvas: one output pixel per two points.
  RendererTest() : OffscreenRenderTest(360, 640) {}

  void TearDown() override {
    // The base part releases the renderer before the frame loop is reset.
    OffscreenRenderTest::TearDown();
    platform::FrameLoop::Reset();
  }

  // Loads a scene whose world has a camera at the origin, then lets `build` fill it.
  void Build(const std::function<void(platform::Scene&)>& build) {
    // The registered callback keeps its own copy of `build`, so it does not depend on the caller's
    // function object after Build returns.
    platform::SceneManager::Register("Test", [build](platform::Scene& scene) {
      auto& camera = scene.world().AddChild("Main Camera").Add<platform::Camera>();
      // The new camera has to be made the main one, because the tests reach it through
      // Camera::main().
      platform::Camera::SetMain(&camera);
      build(scene);
    });
    platform::SceneManager::LoadScene("Test");
  }

  // The output pixel over a reference-canvas point.
  SDL_Color At(Vec2 canvas) {
    // Canvas y grows upwards and output y downwards, so the letterbox flips it. At this fixture's
    // scale of 0.5, canvas (160, 1040) lands on pixel (80, 120).
    const Vec2 p = renderer_->letterbox().ToOutput(canvas);
    return screen_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // How many output pixels inside a canvas rectangle differ from the background.
  int Drawn(Vec2 centre, Vec2 size) {
    const Letterbox& box = renderer_->letterbox();
    // The top edge is the larger canvas y, hence plus half the height here and minus for the
    // bottom. A centre of (360, 440) with size (400, 80) covers output x 80 to 280 and y 400 to
    // 440, the far edges excluded.
    const Vec2 topLeft = box.ToOutput({centre.x - size.x / 2, centre.y + size.y / 2});
    const Vec2 bottomRight = box.ToOutput({centre.x + size.x / 2, centre.y - size.y / 2});
    int count = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y) {
      for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
        // With zero tolerance even a faint blend counts, so a result of 0 means the area is
        // exactly the background colour.
        if (!Same(screen_->PixelAt(x, y), Renderer::kBackground, 0)) ++count;
      }
    }
    return count;
  }

  // `at` is an offset from the parent's position with y up. Directly under the canvas it starts
  // from the centre (360, 640), so {-200, 400} puts the panel's middle at canvas point (160,
  // 1040). The node is returned so that callers can nest panels in it or change its image.
  static Node& Panel(Node& parent, const char* name, Vec2 at, Vec2 size, Color colour) {
    Node& node = parent.AddChild(name);
    node.SetLocalPosition({at.x, at.y, 0});
    node.SetSize(size);
    node.Add<platform::Image>().color = colour;
    return node;
  }

  // A world sprite of one unit square.
  static Node& Sprite(Node& world, const char* name, platform::Vec3 at, Color colour, int order) {
    Node& node = world.AddChild(name);
    node.SetLocalPosition(at);
    node.SetSize({1, 1});
    auto& sprite = node.Add<platform::SpriteRenderer>();
    sprite.color = colour;
    sprite.sortingOrder = order;
    return node;
  }
};

TEST_F(RendererTest, DrawsChineseTextInsideItsRectangleOnly) {
  Build([](platform::Scene& scene) {
    Node& label = scene.canvas().AddChild("_TextLoading");
    label.SetLocalPosition({0, -200, 0});  // canvas point (360, 440)
    label.SetSize({400, 80});
    auto& text = label.Add<platform::Text>();
    text.text = "加载中...";
    text.fontSize = 48;
  });
  renderer_->Draw();
  // The label covers canvas y 400 to 480. The next two checks look at bands at 540 to 740 and 220
  // to 380, both wider than the label, so text spilling above or below it would be counted.
  EXPECT_GT(Drawn({360, 440}, {400, 80}), 200);
  EXPECT_EQ(Drawn({360, 640}, {700, 200}), 0);
  EXPECT_EQ(Drawn({360, 300}, {700, 160}), 0);
}

TEST_F(RendererTest, SteadyFrameRendersNoTextAgainAndChangedTextOnce) {
  // Points into the scene once Build has run, so that the test can change the same label between
  // frames.
  platform::Text* text = nullptr;
  Build([&text](platform::Scene& scene) {
    Node& label = scene.canvas().AddChild("_TextCoins");
    label.SetSize({300, 60});
    text = &label.Add<platform::Text>();
    text->text = "1.5K";
  });
  renderer_->Draw();
  // The render count only grows, so later checks compare it with this first value. The cache size
  // checked further down is the number of textures held at that moment.
  const std::size_t first = renderer_->texts().renders();
  EXPECT_EQ(first, 1u);
  renderer_->Draw();
  renderer_->Draw();
  EXPECT_EQ(renderer_->texts().renders(), first);
  // A fade changes only the opacity, which is not rendered into the texture.
  text->color.a = 0.5f;
  renderer_->Draw();
  EXPECT_EQ(renderer_->texts().renders(), first);
  text->text = "1.6K";
  renderer_->Draw();
  renderer_->Draw();
  EXPECT_EQ(renderer_->texts().renders(), first + 1);
  // The old counter text is freed once it has gone unused for a while, or at once when
  // the game asks to unload unused resources.
  EXPECT_EQ(renderer_->texts().size(), 2u);
  // The last frame used "1.6K", so only the texture for "1.5K" is unused and goes.
  platform::Application::UnloadUnusedResources();
  EXPECT_EQ(renderer_->texts().size(), 1u);
  text->text = "1.7K";
  renderer_->Draw();
  // These kKeepFrames + 1 draws come on top of the one above. None of them uses "1.6K", which
  // therefore outstays the time it is kept, while "1.7K" is used in each frame and remains.
  for (int i = 0; i <= frontend::TextCache::kKeepFrames; ++i) renderer_->Draw();
  EXPECT_EQ(renderer_->texts().size(), 1u);
  // One render for "1.6K" and one for "1.7K"; dropping old entries must not cause the text in use
  // to be rendered again.
  EXPECT_EQ(renderer_->texts().renders(), first + 2);
}

// An idle window draws nothing: the frame counts as changed only when a sprite or a text
// would be drawn elsewhere, in another colour or with other words.
TEST_F(RendererTest, ChangedOnlyWhenTheFrameWouldLookDifferent) {
  Node* panel = nullptr;
  platform::Text* text = nullptr;
  Build([&](platform::Scene& scene) {
    panel = &Panel(scene.canvas(), "p", {0, 0}, {200, 100}, kRed);
    panel->Get<platform::Image>()->sprite = "button_green";
    Node& label = scene.canvas().AddChild("label");
    label.SetSize({300, 60});
    text = &label.Add<platform::Text>();
    text->text = "暂停";
  });
  EXPECT_TRUE(renderer_->Changed()) << "nothing was drawn yet";
  renderer_->Draw();
  EXPECT_FALSE(renderer_->Changed());
  EXPECT_FALSE(renderer_->Changed());
  const std::function<void()> edits[] = {
      [&] {
        panel->SetLocalPosition({0, 10, 0});
      },
      [&] { panel->Get<platform::Image>()->color.a = 0.5f; },
      [&] {
        panel->SetLocalScale({1.1f, 1.1f, 1.0f});
      },
      [&] { text->text = "继续"; },
      [&] { panel->SetActive(false); },
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    edits[i]();
    EXPECT_TRUE(renderer_->Changed()) << "edit " << i;
    renderer_->Draw();
    EXPECT_FALSE(renderer_->Changed());
  }
}

TEST_F(RendererTest, HonoursActiveFlagsGroupAlphaAndDrawingOrder) {
  Build([](platform::Scene& scene) {
    Panel(scene.canvas(), "shown", {-200, 400}, {100, 100}, kRed);
    Panel(scene.canvas(), "hidden", {0, 400}, {100, 100}, kRed).SetActive(false);
    Node& group = scene.canvas().AddChild("group");
    Panel(group, "faded", {200, 400}, {100, 100}, kRed);
    // The opacity is set on the parent alone and the panel's own colour stays opaque, so a
    // half-faded pixel shows that the group's alpha reaches its children.
    group.Add<platform::CanvasGroup>().alpha = 0.5f;
    // Later siblings and children draw over earlier ones.
    Node& under = Panel(scene.canvas(), "under", {-200, 0}, {100, 100}, kRed);
    Panel(under, "child", {0, 0}, {50, 50}, kBlue);
    Panel(scene.canvas(), "over", {0, 0}, {100, 100}, kRed);
    Panel(scene.canvas(), "overlapping", {40, 0}, {60, 60}, kBlue);
    // The persistent canvas is drawn over the scene.
    Panel(platform::SceneManager::persistentCanvas(), "overlay", {200, 0}, {50, 50}, kBlue);
    Panel(scene.canvas(), "covered", {200, 0}, {100, 100}, kRed);
  });
  renderer_->Draw();
  EXPECT_TRUE(Same(At({160, 1040}), kRed)) << Show(At({160, 1040}));
  EXPECT_TRUE(Same(At({360, 1040}), Renderer::kBackground));
  // Red at half opacity over the background: each channel is the mean of the two, and red adds
  // nothing to green and blue. The check allows one step more than usual for rounding in the
  // blend.
  const Color half{(1.0f + Renderer::kBackground.r) / 2, Renderer::kBackground.g / 2,
                   Renderer::kBackground.b / 2};
  EXPECT_TRUE(Same(At({560, 1040}), half, 4)) << Show(At({560, 1040}));
  // The child reaches 25 points from the centre (160, 640) and its parent 50. The centre therefore
  // shows the child's blue, and (130, 610), 30 points off both ways, shows the parent's red.
  EXPECT_TRUE(Same(At({160, 640}), kBlue));
  EXPECT_TRUE(Same(At({130, 610}), kRed));
  // "over" spans x 310 to 410 and "overlapping" 370 to 430. Both cover x 400, where the later
  // sibling wins, while x 330 belongs to "over" alone.
  EXPECT_TRUE(Same(At({400, 640}), kBlue));
  EXPECT_TRUE(Same(At({330, 640}), kRed));
  // "covered" was added after "overlay" and still lies beneath it, so the canvas decides here and
  // not the order of creation. The point (530, 610) is outside the smaller overlay and shows the
  // red below.
  EXPECT_TRUE(Same(At({560, 640}), kBlue));
  EXPECT_TRUE(Same(At({530, 610}), kRed));
}

TEST_F(RendererTest, FillsHorizontallyVerticallyAndRadially) {
  // Turns an existing panel into a partly filled one. The node must already have an Image, as the
  // pointer is used unchecked.
  const auto filled = [](Node& node, platform::FillMethod method, float amount) {
    auto* image = node.Get<platform::Image>();
    image->filled = true;
    image->fillMethod = method;
    image->fillAmount = amount;
  };
  Build([&](platform::Scene& scene) {
    filled(Panel(scene.canvas(), "h", {-200, 300}, {200, 200}, kRed),
           platform::FillMethod::Horizontal, 0.25f);
    filled(Panel(scene.canvas(), "v", {200, 300}, {200, 200}, kRed), platform::FillMethod::Vertical,
           0.75f);
    filled(Panel(scene.canvas(), "r", {-200, -200}, {200, 200}, kRed),
           platform::FillMethod::Radial360, 0.3f);
    filled(Panel(scene.canvas(), "empty", {200, -200}, {200, 200}, kRed),
           platform::FillMethod::Radial360, 0.0f);
    // A sliced bar is cut, not squeezed: its filled half keeps the rounded left end.
    Node& bar = Panel(scene.canvas(), "bar", {0, -500}, {400, 60}, kRed);
    bar.Get<platform::Image>()->sprite = "bar";
    filled(bar, platform::FillMethod::Horizontal, 0.5f);
  });
  renderer_->Draw();
  const auto red = [this](Vec2 p) { return Same(At(p), kRed); };
  // Horizontal from the left: the first quarter of [60, 260].
  EXPECT_TRUE(red({80, 940}));
  // A quarter of 200 points ends at x 110, so 80 is inside the fill and 140 is past it.
  EXPECT_FALSE(red({140, 940}));
  // Vertical from the bottom: three quarters of [840, 1040].
  EXPECT_TRUE(red({560, 980}));
  // Three quarters of 200 points end at y 990, so 980 is filled and 1030 is not.
  EXPECT_FALSE(red({560, 1030}));
  // Radial, clockwise from the top, 108 degrees: the top-right quarter and a bit below it.
  const Vec2 c{160, 440};
  // Measured clockwise from the top, this point lies at 45 degrees and the next at about 97, both
  // within 108. The three unfilled points lie at 135, 315 and 225 degrees.
  EXPECT_TRUE(red({c.x + 50, c.y + 50}));
  EXPECT_TRUE(red({c.x + 80, c.y - 10}));
  EXPECT_FALSE(red({c.x + 50, c.y - 50}));
  EXPECT_FALSE(red({c.x - 50, c.y + 50}));
  EXPECT_FALSE(red({c.x - 50, c.y - 50}));
  // A fill of zero must leave no pixel at all, not even a thin line at the starting angle.
  EXPECT_EQ(Drawn({560, 440}, {200, 200}), 0);
  // The bar spans x 160 to 560 and y 110 to 170, and its filled half ends at x 360. So 170 and 340
  // are red and 380 is not.
  EXPECT_TRUE(red({170, 140}));
  EXPECT_TRUE(red({340, 140}));
  EXPECT_FALSE(red({380, 140}));
  // Two points in from the bar's top-left corner. A plain rectangle would be red here; the
  // background shows through because the corner is round.
  EXPECT_TRUE(Same(At({162, 168}), Renderer::kBackground));
}

TEST_F(RendererTest, WorldSpritesGoThroughTheCameraInSortingOrder) {
  Build([](platform::Scene& scene) {
    const auto sprite = [&](const char* name, platform::Vec3 at, Color colour, int order) {
      return &Sprite(scene.world(), name, at, colour, order);
    };
    sprite("front", {1, 2, 0}, kRed, 5);
    sprite("back", {1.3f, 2, 0}, kBlue, 0);
    sprite("off", {-2, -2, 0}, kBlue, 0)->SetActive(false);
  });
  renderer_->Draw();
  // World (1, 2) is 100 points right of and 200 points above the canvas centre.
  EXPECT_TRUE(Same(At({460, 840}), kRed));
  EXPECT_TRUE(Same(At({530, 840}), kBlue));
  EXPECT_TRUE(Same(At({460, 905}), Renderer::kBackground));
  EXPECT_EQ(Drawn({160, 440}, {100, 100}), 0);

  // Moving the camera moves the view.
  platform::Camera::main()->node().SetLocalPosition({1, 2, 0});
  renderer_->Draw();
  EXPECT_TRUE(Same(At({360, 640}), kRed));
}

// World sprites draw under the scene's interface unless a sorting group puts their subtree
// on the overlay layer, which lies over the scene's canvas and under the persistent one.
// A label in the world (a flying bonus's amount) goes through the camera, at a size in world
// units, over the world's sprites and under the interface.
TEST_F(RendererTest, WorldTextsAreDrawnThroughTheCamera) {
  Build([](platform::Scene& scene) {
    Node& under = scene.world().AddChild("under");
    under.SetLocalPosition({-2, -2, 0});
    under.SetSize({3, 1});
    under.Add<platform::SpriteRenderer>().color = kBlue;
    Node& label = scene.world().AddChild("label");
    label.SetLocalPosition({-2, -2, 0});  // 200 points left of and below the centre
    label.SetSize({3, 1});
    auto& text = label.Add<platform::Text>();
    text.text = "+1.5K";
    text.fontSize = 0.6f;
    text.color = platform::Color::White();
  });
  renderer_->Draw();
  int white = 0;
  for (int x = 60; x < 260; ++x) {
    for (int y = 415; y < 465; ++y)
      white += Same(At({static_cast<float>(x), static_cast<float>(y)}), Color::White(), 30);
  }
  EXPECT_GT(white, 150) << "the world label is not drawn";
  EXPECT_EQ(Drawn({360, 900}, {700, 300}), 0);
}

// World sprites draw under the scene's interface unless a sorting group puts their subtree
// on the overlay layer, which lies over the scene's canvas and under the persistent one.
TEST_F(RendererTest, TheOverlayLayerDrawsOverTheSceneCanvas) {
  Node* car = nullptr;
  Build([&car](platform::Scene& scene) {
    // The car node draws nothing itself; its child does. Setting the layer on the car must
    // therefore carry down to its descendants.
    car = &scene.world().AddChild("car");
    Node& body = car->AddChild("body");
    body.SetSize({2, 2});
    body.Add<platform::SpriteRenderer>().color = kRed;
    Node& other = scene.world().AddChild("other");
    other.SetLocalPosition({3, 0, 0});
    other.SetSize({2, 2});
    other.Add<platform::SpriteRenderer>().color = kRed;
    // A button over both sprites, and a loading fade over the car's middle.
    Panel(scene.canvas(), "button", {150, 0}, {600, 100}, kBlue);
    // The fade covers only x 350 to 370, so (360, 640) tests the persistent canvas, and (330, 640)
    // tests the car against the button without the fade in the way.
    Panel(platform::SceneManager::persistentCanvas(), "fade", {0, 0}, {20, 20}, kGreen);
  });
  renderer_->Draw();
  EXPECT_TRUE(Same(At({330, 640}), kBlue)) << Show(At({330, 640}));

  // The layer is changed between two draws of the same scene, so the renderer has to pick it up
  // without a reload.
  platform::SetSortingLayer(*car, platform::SortingLayer::Overlay);
  renderer_->Draw();
  EXPECT_TRUE(Same(At({330, 640}), kRed)) << Show(At({330, 640}));
  EXPECT_TRUE(Same(At({360, 640}), kGreen)) << Show(At({360, 640}));
  EXPECT_TRUE(Same(At({660, 640}), kBlue)) << "only the group's subtree is lifted";

  // Putting the car back on the world layer must return it beneath the button, as when it is let
  // go.
  platform::SetSortingLayer(*car, platform::SortingLayer::World);
  renderer_->Draw();
  EXPECT_TRUE(Same(At({330, 640}), kBlue)) << Show(At({330, 640}));
}

TEST_F(RendererTest, SlicedButtonsKeepRoundCornersAndUnknownSpritesArePlainRectangles) {
  Build([](platform::Scene& scene) {
    Panel(scene.canvas(), "buyCarButton", {0, 300}, {400, 120}, Color::White())
        .Get<platform::Image>()
        ->sprite = "button_green";
    Panel(scene.canvas(), "mystery", {0, -300}, {100, 100}, Color::White())
        .Get<platform::Image>()
        ->sprite = "no_such_sprite";
  });
  renderer_->Draw();
  EXPECT_TRUE(Same(At({161, 1001}), Renderer::kBackground)) << Show(At({161, 1001}));
  // The panel is tinted white, so the green here comes from the sprite and not from the tint.
  const SDL_Color middle = At({360, 940});
  EXPECT_GT(middle.g, middle.r + 40) << Show(middle);
  // The panel's bottom-left corner is (310, 290). White only two points inside it shows a square
  // corner, unlike that of a button.
  EXPECT_TRUE(Same(At({312, 292}), Color::White()));
}

// The largest difference of a colour channel between two outputs of one size, over every pixel.
int LargestDifference(const Offscreen& a, const Offscreen& b) {
  int largest = 0;
  for (int y = 0; y < a.surface()->h; ++y) {
    for (int x = 0; x < a.surface()->w; ++x) {
      const SDL_Color p = a.PixelAt(x, y);
      const SDL_Color q = b.PixelAt(x, y);
      largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return largest;
}

// A frame that changes little is drawn again only where it changed, into the canvas that keeps
// the last frame, and looks as a frame drawn whole would.
TEST_F(RendererTest, AFrameDrawnAgainInPartLooksAsOneDrawnWhole) {
  Node* moving = nullptr;
  Node* lower = nullptr;
  Node* turned = nullptr;
  Node* ground = nullptr;
  Node* enemy = nullptr;
  platform::Text* label = nullptr;
  platform::Image* clock = nullptr;
  platform::Image* backdrop = nullptr;
  Build([&](platform::Scene& scene) {
    const auto sprite = [&](const char* name, platform::Vec3 at, Color colour, int order) {
      return &Sprite(scene.world(), name, at, colour, order);
    };
    // One on the cached ground, one over it.
    ground = sprite("cell", {-1, 1, 0}, Color::Hex(0x336633), 0);
    enemy = sprite("enemy", {1, 1, 0}, Color::Hex(0xcc3333, 0.8f), 5);
    Node& canvas = scene.canvas();
    backdrop = Panel(canvas, "backdrop", {0, 0}, {720, 1280}, Color::Hex(0x000000, 0.35f))
                   .Get<platform::Image>();
    lower = &Panel(canvas, "lower", {-100, -200}, {200, 120}, Color::Hex(0x2255ff, 0.6f));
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

  struct Edit {
    const char* name;
    std::function<void()> apply;
    bool small;  // only a small part of the frame changes, else the whole is drawn again
  };
  const Edit edits[] = {
      {"nothing", [] {}, true},
      {"a see-through panel slides over another",
       [&] {
         moving->SetLocalPosition({-30, -236, 0});
       },
       true},
      {"their order is swapped", [&] { lower->SetAsLastSibling(); }, true},
      {"a text rises and fades",
       [&] {
         label->node().SetLocalPosition({0, 507, 0});
         label->color.a = 0.6f;
       },
       true},
      {"a sprite turns", [&] { turned->SetLocalRotation(17.0f); }, true},
      {"a clock runs", [&] { clock->fillAmount = 0.55f; }, true},
      {"an enemy walks",
       [&] {
         enemy->SetLocalPosition({1, 0.9f, 0});
       },
       true},
      {"a ground cell changes",
       [&] { ground->Get<platform::SpriteRenderer>()->color = Color::Hex(0x663333); }, true},
      {"a panel goes", [&] { moving->SetActive(false); }, true},
      // A lost canvas, ground and sized copies are painted again.
      {"the render targets are reset", [&] { renderer_->Invalidate(); }, false},
      {"the view moves",
       [&] {
         platform::Camera::main()->node().SetLocalPosition({0.5f, 0, 0});
       },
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
  const long long whole = 360LL * 640;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply();
    renderer_->Draw();
    Offscreen reference(360, 640);
    Renderer fresh(reference.renderer(), *fonts_);
    fresh.Draw();
    EXPECT_LE(LargestDifference(*screen_, reference), 2);
    if (edit.small) {
      EXPECT_LT(renderer_->stats().redrawnPixels, whole / 2);
    } else {
      EXPECT_EQ(renderer_->stats().redrawnPixels, whole);
    }
  }
}

TEST_F(RendererTest, LetterboxesAWideOutput) {
  screen_ = std::make_unique<Offscreen>(800, 640);
  renderer_ = std::make_unique<Renderer>(screen_->renderer(), *fonts_);
  Build([](platform::Scene& scene) { Panel(scene.canvas(), "full", {0, 0}, {720, 1280}, kRed); });
  renderer_->Draw();
  // 640 high makes the canvas 360 wide, centred: bars of 220 pixels either side.
  EXPECT_TRUE(Same(screen_->PixelAt(100, 320), Color::Black()));
  // The canvas covers output x 220 to 580, so 230 and 570 lie ten pixels inside its two edges.
  EXPECT_TRUE(Same(screen_->PixelAt(230, 320), kRed));
  EXPECT_TRUE(Same(screen_->PixelAt(570, 320), kRed));
  EXPECT_TRUE(Same(screen_->PixelAt(700, 320), Color::Black()));
}

TEST(LetterboxTest, MapsWindowPointsToTheCanvas) {
  // The height limits the fit: 1280 / 1280 gives scale 1, while the width would allow about 1.39.
  // The canvas is then 720 wide, and the 280 left over is split into two bars of 140.
  const Letterbox box = Letterbox::Fit(1000, 1280);
  EXPECT_FLOAT_EQ(box.scale, 1.0f);
  EXPECT_FLOAT_EQ(box.x, 140.0f);
  // Window y runs down from the top and canvas y runs up from the bottom, so a window y of 0 pairs
  // with a canvas y of 1280.
  struct Case {
    Vec2 window;
    Vec2 canvas;
  };
  const Case cases[] = {
      {{140, 1280}, {0, 0}},     // bottom-left corner of the canvas
      {{500, 640}, {360, 640}},  // centre
      {{860, 0}, {720, 1280}},   // top-right
      {{10, 100}, {0, 1180}},    // on the left bar: clamped to the edge
      {{990, 1400}, {720, 0}},   // past the corner
  };
  for (const auto& c : cases) {
    const Vec2 got = box.ToCanvas(c.window);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.window.x << "," << c.window.y;
  }
  // Here the width limits the fit: 360 / 720 gives 0.5, the canvas is 640 high, and the remaining
  // 360 makes bars of 180 above and below.
  const Letterbox tall = Letterbox::Fit(360, 1000);
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_FLOAT_EQ(tall.y, 180.0f);
  // ToCanvas must undo ToOutput for a point inside the canvas, bars and flipped y included.
  const Vec2 back = tall.ToCanvas(tall.ToOutput({123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
  // A window with no width leaves no canvas to map onto; the answer must still be a definite point
  // and not the result of a division by zero.
  EXPECT_EQ(Letterbox::Fit(0, 100).ToCanvas({5, 5}), (Vec2{0, 0}));
}

TEST(SpriteIdTest, ParsesTheVocabulary) {
  using frontend::SpriteKind;
  struct Case {
    const char* id;
    SpriteKind kind;
    int level;
  };
  const Case cases[] = {
      {"car_1", SpriteKind::Car, 1},
      {"car_30", SpriteKind::Car, 30},
      {"car_0", SpriteKind::Plain, 0},
      {"car_31", SpriteKind::Plain, 0},
      {"car_7x", SpriteKind::Plain, 0},
      {"car_", SpriteKind::Plain, 0},
      {"box", SpriteKind::Box, 0},
      {"box_gift", SpriteKind::GiftBox, 0},
      {"cell", SpriteKind::Cell, 0},
      {"panel", SpriteKind::Panel, 0},
      {"bar", SpriteKind::Bar, 0},
      {"button_green", SpriteKind::Button, 0},
      {"button_x", SpriteKind::Button, 0},
      {"", SpriteKind::Plain, 0},
      {"number_7", SpriteKind::Number, 7},
      {"number_999", SpriteKind::Number, 999},
      {"number_0", SpriteKind::Plain, 0},
      {"number_1000", SpriteKind::Plain, 0},
      {"enemy_rock_3", SpriteKind::Rock, 3},
      {"enemy_virus_8", SpriteKind::Virus, 8},
      {"enemy_trap_14", SpriteKind::Trap, 14},
      {"enemy_boss_2", SpriteKind::Boss, 2},
      {"enemy_trap_15", SpriteKind::Plain, 0},
      {"enemy_virus_0", SpriteKind::Plain, 0},
      {"enemy_boss_3", SpriteKind::Boss, 3},
      {"fx_trap_explode", SpriteKind::Explosion, 0},
      {"fx_virus_explode", SpriteKind::Shards, 0},
      {"bullet_1", SpriteKind::Bullet, 1},
      {"bullet_31", SpriteKind::Plain, 0},
      {"rocket_24", SpriteKind::Rocket, 24},
      {"fx_muzzle", SpriteKind::Muzzle, 0},
      {"fx_hit", SpriteKind::Hit, 0},
      {"fx_rocket_explode", SpriteKind::Explosion, 0},
      {"car_lane_4", SpriteKind::Car, 4},
      {"boost_14_day", SpriteKind::Boost, 14},
      {"boost_x_day", SpriteKind::Plain, 0},
      {"equipment_icon_increase_damage", SpriteKind::Ability, 4},
      {"mission_merge", SpriteKind::Mission, 2},
      {"reward_x5_coins", SpriteKind::Times, 5},
      {"trash_bin", SpriteKind::Bin, 0},
      {"tutorial_hand", SpriteKind::Hand, 0},
      {"battle_field", SpriteKind::Field, 0},
      {"bullet_glow", SpriteKind::Glow, 0},
      {"bullet_trail", SpriteKind::Trail, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = frontend::ParseSpriteId(c.id);
    EXPECT_EQ(parsed.kind, c.kind) << c.id;
    EXPECT_EQ(parsed.level, c.level) << c.id;
  }
  EXPECT_NE(frontend::ParseSpriteId("button_green").colour,
            frontend::ParseSpriteId("button_red").colour);
}

TEST_F(RendererTest, EveryCarLevelHasItsOwnLook) {
  std::vector<std::vector<Uint8>> looks;
  for (int level = 1; level <= 30; ++level) {
    SDL_Surface* image =
        renderer_->art().Paint(frontend::ParseSpriteId("car_" + std::to_string(level)), 64);
    ASSERT_NE(image, nullptr);
    // SDL requires a surface that needs locking to be locked while its pixels are read. The bytes
    // are copied out, so the surface can be unlocked and freed before the comparisons.
    SDL_LockSurface(image);
    const auto* bytes = static_cast<const Uint8*>(image->pixels);
    // The pitch is the length of a row in bytes, padding included, so pitch times height covers
    // the whole image.
    std::vector<Uint8> look(bytes, bytes + static_cast<std::ptrdiff_t>(image->pitch) * image->h);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
    int opaque = 0;
    // Reads each fourth byte from index 3 as alpha, which relies on four-byte pixels with alpha
    // last in memory. The 64 by 64 image must have more than 819 pixels over half opaque.
    for (std::size_t i = 3; i < look.size(); i += 4) opaque += look[i] > 128;
    EXPECT_GT(opaque, 64 * 64 / 5) << "car_" << level << " is nearly empty";
    // Each level is compared with all the levels before it, so every pair is covered once. Index 0
    // holds level 1, hence the + 1 in the message.
    for (std::size_t other = 0; other < looks.size(); ++other) {
      EXPECT_NE(looks[other], look) << "car_" << other + 1 << " and car_" << level;
    }
    looks.push_back(std::move(look));
  }
}

TEST_F(RendererTest, EveryEnemyVariantIsDrawnAndDiffersFromTheOthersOfItsKind) {
  const std::pair<const char*, int> kinds[] = {
      {"enemy_rock_", 3}, {"enemy_virus_", 8}, {"enemy_trap_", 14}, {"enemy_boss_", 3}};
  for (const auto& [prefix, variants] : kinds) {
    std::vector<std::vector<Uint8>> looks;
    for (int variant = 1; variant <= variants; ++variant) {
      const std::string id = prefix + std::to_string(variant);
      SDL_Surface* image = renderer_->art().Paint(frontend::ParseSpriteId(id), 64);
      ASSERT_NE(image, nullptr) << id;
      SDL_LockSurface(image);
      const auto* bytes = static_cast<const Uint8*>(image->pixels);
      std::vector<Uint8> look(bytes, bytes + static_cast<std::ptrdiff_t>(image->pitch) * image->h);
      SDL_UnlockSurface(image);
      SDL_FreeSurface(image);
      int opaque = 0;
      for (std::size_t i = 3; i < look.size(); i += 4) opaque += look[i] > 128;
      EXPECT_GT(opaque, 64 * 64 / 5) << id << " is nearly empty";
      for (const auto& other : looks) EXPECT_NE(other, look) << id;
      looks.push_back(std::move(look));
    }
  }
}

TEST_F(RendererTest, SavesThePngAndReportsAnUnwritablePath) {
  Build([](platform::Scene& scene) { Panel(scene.canvas(), "dot", {0, 0}, {200, 200}, kRed); });
  renderer_->Draw();
  testing_support::TempFolder folder;
  const std::string path = (folder.Path() / "frame.png").string();
  const SDL_Rect all{0, 0, 360, 640};
  // SavePng returns an empty string on success and the error text otherwise.
  EXPECT_EQ(frontend::SavePng(screen_->renderer(), all, path), "");
  // Reading the file back shows that it is a complete image of the requested size, not merely that
  // a file exists.
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, 360);
  EXPECT_EQ(loaded->h, 640);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(std::filesystem::directory_iterator(folder.Path())->path().filename(), "frame.png");

  // The folder "missing" is not created, so the file cannot be opened for writing.
  const std::string bad = (folder.Path() / "missing" / "frame.png").string();
  const std::string error = frontend::SavePng(screen_->renderer(), all, bad);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace

namespace {

// Output pixels of a line through a drawn sprite that differ from both their neighbours
// while those match each other: a seam between slices, not a shape's edge.
std::vector<int> SeamsAlong(const Offscreen& screen, SDL_Point from, SDL_Point step, int count) {
  const auto difference = [](SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  std::vector<int> seams;
  for (int i = 1; i + 1 < count; ++i) {
    const auto at = [&](int k) { return screen.PixelAt(from.x + step.x * k, from.y + step.y * k); };
    const SDL_Color before = at(i - 1), here = at(i), after = at(i + 1);
    if (difference(before, after) < 8 && difference(here, before) > 16 &&
        difference(here, after) > 16) {
      seams.push_back(i);
    }
  }
  return seams;
}

class SlicedSeamTest : public RendererTest, public testing::WithParamInterface<SDL_Point> {};

TEST_P(SlicedSeamTest, ASlicedButtonShowsNoSeamBetweenItsSlices) {
  screen_ = std::make_unique<Offscreen>(GetParam().x, GetParam().y);
  renderer_ = std::make_unique<Renderer>(screen_->renderer(), *fonts_);
  // Sizes and places in fractions of a point, as laid-out and scaled buttons have them.
  // Heights below, at and above twice the 20-point border.
  const Vec2 sizes[] = {{72.5f, 31.5f}, {94.3f, 41.0f}, {93.5f, 93.5f}, {277.3f, 121.7f}};
  Build([&](platform::Scene& scene) {
    float y = 400.0f;
    for (const Vec2 size : sizes) {
      Panel(scene.canvas(), "button", {0.3f, y + 0.4f}, size, Color::White())
          .Get<platform::Image>()
          ->sprite = "button_blue";
      y -= 250.0f;
    }
  });
  // The first frame draws the slices one by one, the later ones a cached copy of them.
  for (int frame = 0; frame < 3; ++frame) {
    renderer_->Draw();
    float y = 400.0f;
    for (const Vec2 size : sizes) {
      const Letterbox& box = renderer_->letterbox();
      const Vec2 leftTop = box.ToOutput({360.3f - size.x / 2, 640.4f + y + size.y / 2});
      const Vec2 rightBottom = box.ToOutput({360.3f + size.x / 2, 640.4f + y - size.y / 2});
      const int left = static_cast<int>(leftTop.x) + 3;
      const int top = static_cast<int>(leftTop.y) + 3;
      const int width = static_cast<int>(rightBottom.x) - left - 3;
      const int height = static_cast<int>(rightBottom.y) - top - 3;
      const SDL_Color middle = screen_->PixelAt(left + width / 2, top + height / 2);
      ASSERT_GT(middle.b, middle.r + 60) << "the lines run through the button " << size.x;
      // Across the middle, and down a column inside the left border and the middle.
      EXPECT_EQ(SeamsAlong(*screen_, {left, top + height / 2}, {1, 0}, width), std::vector<int>{})
          << "row, frame " << frame << ", size " << size.x;
      for (const int x : {left + width / 8, left + width / 2}) {
        EXPECT_EQ(SeamsAlong(*screen_, {x, top}, {0, 1}, height), std::vector<int>{})
            << "column " << x - left << ", frame " << frame << ", size " << size.x;
      }
      y -= 250.0f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, SlicedSeamTest,
                         testing::Values(SDL_Point{720, 1280}, SDL_Point{1000, 1778},
                                         SDL_Point{540, 960}, SDL_Point{1440, 2560}));

}  // namespace
