// The sprite flip-book and the paged scroll view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/node.h"
#include "platform/scroll_rect.h"
#include "platform/widgets.h"
#include "ui/AnimationFrame.h"
#include "ui/ScrollRectIndicators.h"

namespace {

using platform::FrameLoop;

// Runs two small UI components on bare nodes, with the static FrameLoop as their only clock. A
// flip-book is stepped one period at a time and its renderer's sprite is read after each step. A
// pager is dragged or sent to a page by direct calls, then stepped until it rests, and its index,
// scroll position and change callbacks are compared. The loop is shared by all tests, so it is
// reset before and after each one.
class SmallWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
};

// The sprites a flip-book shows over `steps` of its steps.
std::vector<std::string> Shown(std::vector<std::string> frames, int fpsSpeed, int steps) {
  platform::Node node("flip");
  auto& renderer = node.Add<platform::SpriteRenderer>();
  renderer.sprite = "start";
  auto& flip = node.Add<AnimationFrame>();
  flip.sprite_renderer = &renderer;
  flip.sprite_frames = std::move(frames);
  flip.fps_speed = fpsSpeed;
  std::vector<std::string> shown;
  FrameLoop::Step(0.001f);  // start
  // Read only after the start step; if the period is still zero, 0.1 s stands in so that the clock
  // moves on anyway.
  const float step = flip.fps_time > 0 ? flip.fps_time : 0.1f;
  for (int i = 0; i < steps; ++i) {
    // One percent over the period, so that float rounding cannot leave a step just short of a
    // frame change.
    FrameLoop::Step(step * 1.01f);
    shown.push_back(renderer.sprite);
  }
  return shown;
}

// The change callback captures `this`, so a Pager has to stay where it was built.
struct Pager {
  platform::Node node{"scroll"};
  platform::ScrollRect* view = nullptr;
  ScrollRectIndicators* pages = nullptr;
  std::vector<int> changes;

  explicit Pager(int screens) {
    view = &node.Add<platform::ScrollRect>();
    // Inactive while the component is added and filled in, so that it wakes with its view, page
    // count and callback already set.
    node.SetActive(false);
    pages = &node.Add<ScrollRectIndicators>();
    pages->scrollRect = view;
    pages->screens = screens;
    pages->onChanged = [this](int page) { changes.push_back(page); };
    node.SetActive(true);
  }

  // A drag from the current position to `to`, lasting `seconds`, with its last velocity.
  void Drag(float to, float seconds, float velocityX) {
    pages->OnBeginDrag();
    pages->OnDrag();
    FrameLoop::Step(seconds);
    view->normalizedPosition.x = to;
    view->velocity.x = velocityX;
    pages->OnEndDrag();
  }

  // Goes on until a change was reported and the glide is over, for at most 1200 frames (20 s), so
  // a pager that never reports cannot hang the test.
  void Settle() {
    for (int i = 0; i < 1200 && (pages->lerp || changes.empty()); ++i) FrameLoop::Step(1.0f / 60);
  }
};

}  // namespace

TEST_F(SmallWidgetsTest, AFlipBookRepeatsItsFramesAfterTheFirst) {
  EXPECT_EQ(Shown({"a", "b", "c"}, 2, 5), (std::vector<std::string>{"b", "c", "b", "c", "b"}));
  EXPECT_EQ(Shown({"a", "b"}, 0, 3), (std::vector<std::string>{"b", "b", "b"}))
      << "a speed of 0 counts as 1";
  EXPECT_EQ(Shown({"a"}, 1, 2), (std::vector<std::string>{"start", "start"})) << "one frame";
  EXPECT_EQ(Shown({}, 1, 2), (std::vector<std::string>{"start", "start"})) << "no frames";
}

TEST_F(SmallWidgetsTest, PagesSpreadOverTheViewAndASinglePageSitsAtZero) {
  EXPECT_EQ(Pager(3).pages->points, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(Pager(1).pages->points, (std::vector<float>{0.0f}));
  Pager single(1);
  single.Drag(0.3f, 0.05f, -1.0f);
  single.Settle();
  EXPECT_EQ(single.pages->index, 0);
}

TEST_F(SmallWidgetsTest, AFlickMovesOnePageAndASlowDragSettlesOnTheNearest) {
  struct Case {
    const char* name;
    int from;
    float to;
    float seconds;
    float velocityX;
    int page;
  };
  // Four pages sit at 0, 1/3, 2/3 and 1. A drag to 0.15 is still nearest to page 0, and one to
  // 0.55 nearest to page 2, so only the flick rule gives page 1 in both.
  const Case cases[] = {
      {"quick flick forward", 0, 0.15f, 0.1f, -2.0f, 1},
      {"tiny flick stays", 0, 0.04f, 0.1f, -2.0f, 0},
      {"quick flick back", 2, 0.55f, 0.1f, 2.0f, 1},
      {"flick past the last page", 3, 1.0f, 0.1f, -2.0f, 3},
      {"slow drag to the nearest", 0, 0.6f, 0.5f, 0.0f, 2},
      {"slow drag, tie to the lower", 0, 1.0f / 6.0f, 0.5f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pager pager(4);
    pager.pages->SetPage(c.from);
    // SetPage may have reported a page; only the drag's own report should count.
    pager.changes.clear();
    pager.Drag(c.to, c.seconds, c.velocityX);
    pager.Settle();
    EXPECT_EQ(pager.pages->index, c.page);
    EXPECT_NEAR(pager.view->normalizedPosition.x, pager.pages->points[c.page], 0.002f);
    EXPECT_EQ(pager.changes, std::vector<int>{c.page});
  }
}

TEST_F(SmallWidgetsTest, PageButtonsClampAndTheTabTextCountsFromOne) {
  Pager pager(3);
  platform::Node tab("tab");
  auto& text = tab.Add<platform::Text>();
  pager.pages->tabText = &text;
  pager.pages->tabName = "第";
  pager.pages->PreviousPage();
  EXPECT_EQ(pager.pages->index, 0);
  pager.pages->NextPage();
  pager.pages->NextPage();
  pager.pages->NextPage();
  EXPECT_EQ(pager.pages->index, 2);
  EXPECT_EQ(text.text, "第3");
  pager.Settle();
  EXPECT_FALSE(pager.pages->lerp);
  EXPECT_FLOAT_EQ(pager.view->normalizedPosition.x, 1.0f);
}
