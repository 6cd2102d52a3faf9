// The message bar reads over an open window: light text on its dark plate, drawn above the
// window's panel.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "apps/offscreen_render_test.h"
#include "offscreen.h"
#include "renderer.h"
#include "support/game_session.h"
#include "ui/MessageManager.h"

namespace {

using testing_support::GameSession;

class MessageRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  // The colour at a canvas point (origin at the centre, y up) as drawn now.
  SDL_Color At(float x, float y) {
    return screen_->PixelAt(static_cast<int>(360 + x), static_cast<int>(640 - y));
  }
};

int Luminance(SDL_Color c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

TEST_F(MessageRenderTest, TheMessageBarIsLightTextOnADarkPlateOverAnOpenWindow) {
  GameSession session({}, GameSession::Player::Returning);
  GameHost& host = session.host();
  std::string error;
  ASSERT_TRUE(host.Press("MenuBtn", error)) << error;
  host.Advance(1.0);
  ASSERT_TRUE(host.Press("button_settings", error)) << error;
  host.Advance(0.6);
  MessageManager::Instance->ShowMessage("敬请期待敬请期待敬请期待");
  host.Advance(0.4);
  renderer_->Draw();
  // The bar is centred 260 points above the middle; its plate fills it but for the rim.
  int darkest = 255;
  int lightest = 0;
  for (float x = -300; x <= 300; x += 2) {
    for (float y = 230; y <= 290; y += 2) {
      const int l = Luminance(At(x, y));
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  }
  EXPECT_LT(darkest, 70) << "the plate";
  EXPECT_GT(lightest, 200) << "the text";
  EXPECT_LT(Luminance(At(-290, 260)), 70) << "the plate at the bar's left end";
}

}  // namespace
