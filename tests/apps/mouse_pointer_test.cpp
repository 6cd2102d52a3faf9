// The mouse reaches the game as its finger, in reference-canvas points through the letterbox.
#include "mouse_pointer.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

using platform::Input;
using platform::Vec2;

SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

class MousePointerTest : public testing::Test {
 protected:
  void TearDown() override { Input::Reset(); }
  // A 500 x 640 window drawn at twice its size: the canvas is 720 x 1280 pixels, centred
  // with 140-pixel bars either side (70 window points).
  const Vec2 window{500, 640};
  const Vec2 output{1000, 1280};
  frontend::MousePointer mouse;
};

TEST_F(MousePointerTest, PressDragAndReleaseLandOnTheCanvas) {
  mouse.Handle(Motion(100, 100), window, output);  // hovering is no touch
  EXPECT_FALSE(Input::HasQueued());

  mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 250, 320), window, output);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{360, 640}));

  mouse.Handle(Motion(70, 0), window, output);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{0, 1280}));

  // Released over the right bar: clamped to the canvas edge.
  mouse.Handle(Button(SDL_MOUSEBUTTONUP, 490, 640), window, output);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{720, 0}));
}

TEST_F(MousePointerTest, OtherButtonsAreIgnoredAndLosingFocusLiftsTheFinger) {
  mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 250, 320, SDL_BUTTON_RIGHT), window, output);
  EXPECT_FALSE(Input::HasQueued());

  mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 250, 320), window, output);
  mouse.Handle(Motion(300, 320), window, output);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  mouse.Handle(focus, window, output);
  EXPECT_FALSE(mouse.held());
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{460, 640}));
  // The button coming up later is not a second release.
  mouse.Handle(Button(SDL_MOUSEBUTTONUP, 300, 320), window, output);
  EXPECT_FALSE(Input::HasQueued());
}

TEST_F(MousePointerTest, AQuickClickAndBackPressesInOnePollWaitForFramesOfTheirOwn) {
  // What the window checks before it sleeps: queued input must be stepped first.
  mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 250, 320), window, output);
  mouse.Handle(Button(SDL_MOUSEBUTTONUP, 250, 320), window, output);
  for (int i = 0; i < 3; ++i) Input::QueueBack();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetBackDown());
  EXPECT_TRUE(Input::HasQueued()) << "the release";
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_TRUE(Input::HasQueued()) << "the third back press";
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetBackDown());
  EXPECT_FALSE(Input::HasQueued());
}

}  // namespace
