// The stand-in video of the grant ad backend is drawn like any other node tree: a dark
// panel over the whole game with its text and countdown.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "apps/offscreen_render_test.h"
#include "font.h"
#include "offscreen.h"
#include "platform/input.h"
#include "renderer.h"
#include "support/game_session.h"

namespace {

using testing_support::GameSession;

class AdVideoOverlayTest : public testing_support::OffscreenRenderTest {
 protected:
  // Output pixels of a canvas rectangle (x, y from the top left) brighter than `level` in
  // every channel.
  int Brighter(int left, int top, int width, int height, int level) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        const SDL_Color c = screen_->PixelAt(x, y);
        if (c.r > level && c.g > level && c.b > level) ++count;
      }
    }
    return count;
  }
};

TEST_F(AdVideoOverlayTest, CoversTheGameWithADarkPanelAndItsText) {
  GameSession session({}, GameSession::Player::Returning,
                      [](GameHostOptions& options) { options.ads = "grant"; });
  renderer_->Draw();
  // The HUD's balances along the top are drawn in light colours.
  const int hudBefore = Brighter(0, 0, 720, 200, 60);
  ASSERT_GT(hudBefore, 500);

  RewardedAdOffer offer(AdSlotId::AutoMerge);
  offer.Ask([](bool) {});
  session.host().Step();
  renderer_->Draw();
  EXPECT_LT(Brighter(0, 0, 720, 200, 60), hudBefore / 20);
  EXPECT_EQ(Brighter(0, 1000, 720, 280, 60), 0);
  // "广告播放中" and the countdown on the card in the middle.
  EXPECT_GT(Brighter(120, 540, 480, 70, 200), 300);
  EXPECT_GT(Brighter(300, 660, 120, 100, 200), 100);
}

}  // namespace
