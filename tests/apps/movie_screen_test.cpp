// The desktop's movie screen: a playing clip's frame covers the canvas in its colour with its
// caption, and leaves the picture when the clip ends.
#include "movie_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "offscreen_render_test.h"
#include "platform/frame_loop.h"

namespace {

// The frame's background is set to this colour, and the pixel checks compare against the same
// value.
constexpr unsigned kFrameColour = 0x3d2a5a;

// Each channel may be off by 3 steps, so for red 0x3d (61) the values 58 to 64 pass.
bool IsFrameColour(SDL_Color c) {
  const platform::Color want = platform::Color::Hex(kFrameColour);
  const auto near = [](Uint8 x, float y) {
    return std::abs(static_cast<int>(x) - static_cast<int>(std::lround(y * 255.0f))) <= 3;
  };
  return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

class MovieScreenTest : public testing_support::OffscreenRenderTest {
 protected:
  MovieScreenTest() : OffscreenRenderTest(360, 640) {}
  void TearDown() override {
    // The base drops the renderer first, so nothing is left to draw when the frame loop is reset.
    OffscreenRenderTest::TearDown();
    platform::FrameLoop::Reset();
  }
};

TEST_F(MovieScreenTest, DrawsThePlayingFrameOverTheCanvasAndNothingAfterwards) {
  frontend::WindowMovieScreen movie;
  renderer_->SetMovieScreen(&movie);
  platform::MovieFrame frame;
  frame.caption = "合成更高级的战车";
  frame.background = platform::Color::Hex(kFrameColour);
  movie.ShowFrame(&frame);
  renderer_->Draw();
  EXPECT_TRUE(IsFrameColour(screen_->PixelAt(10, 10))) << "a corner";
  // Counts pixels along the middle row that are not the frame colour. A bare frame would give
  // about 0, so more than 20 means glyphs cross that row.
  int captionPixels = 0;
  for (int x = 0; x < 360; ++x) captionPixels += IsFrameColour(screen_->PixelAt(x, 320)) ? 0 : 1;
  EXPECT_GT(captionPixels, 20) << "the caption in the middle";

  // A null frame stands for the end of the clip.
  movie.ShowFrame(nullptr);
  renderer_->Draw();
  EXPECT_FALSE(IsFrameColour(screen_->PixelAt(10, 10)));
}

}  // namespace
