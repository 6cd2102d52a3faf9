// The cash-out window of a linked player shows the downloaded avatar, decoded by SDL_image,
// in its frame; a picture that cannot be decoded, or an address that is not secure, leaves
// the drawn placeholder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/offscreen_render_test.h"
#include "picture_decoder.h"
#include "platform/picture.h"
#include "platform/secret_store.h"
#include "platform/web_request.h"
#include "server/RedPackCashingManager.h"
#include "server/WXDataHandler.h"
#include "server/server_test_support.h"
#include "support/game_session.h"
#include "support/temp_folder.h"

namespace {

using platform::WebResponse;
using platform::WebResult;
using testing_support::GameSession;

// The tests make a small two-coloured picture, serve it from the in-memory web client at the
// player's avatar address, open the cash-out window and sample drawn pixels on both sides of the
// frame's centre. Red on the left and blue on the right tell a correctly drawn picture from a
// mirrored or blank one. OpenWithAvatar has to run before the window, pixel and request helpers,
// because it builds the session they read. Each call replaces the previous session, so one test
// can go through several pictures.
constexpr const char* kToken = servertest::kWeChatToken;

platform::MemoryWebClient& Web() { return servertest::MemoryWeb(); }

// A PNG or JPEG file made by SDL_image: the left half red, the right half blue.
std::string PictureFile(bool jpeg, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 230, 30, 30, 255));
  // The right half takes the spare column of an odd width: 132 gives x 66 and width 66, while 5
  // would give x 2 and width 3.
  const SDL_Rect right{width / 2, 0, width - width / 2, height};
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 30, 30, 230, 255));
  testing_support::TempFolder folder;
  const std::string path = (folder.Path() / "avatar").string();
  // Both save calls write to a path, so the encoded bytes take a round trip through a temporary
  // file.
  const int saved =
      jpeg ? IMG_SaveJPG(surface, path.c_str(), 95) : IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  // An empty string stands for a failed save. The surface is freed before this check, so neither
  // path leaks it.
  if (saved != 0) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class AvatarRenderTest : public testing_support::OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    platform::Pictures::InstallDecoder(std::make_unique<frontend::SdlPictureDecoder>());
  }
  void TearDown() override {
    // The session goes while the decoder is still installed and the base fixture still stands, the
    // reverse of the order they were set up in.
    session_.reset();
    platform::Pictures::InstallDecoder(nullptr);
    OffscreenRenderTest::TearDown();
  }

  // A linked player whose avatar address answers `picture`; the window is opened.
  void OpenWithAvatar(const std::string& url, const std::string& picture) {
    // Without this reset, make_unique would build the new session while the old one was still
    // alive, and both would share process-wide state such as RedPackCashingManager::Instance.
    session_.reset();
    session_ = std::make_unique<GameSession>(
        [&](platform::SettingsStore& store) {
          platform::SecretStore::Current().Set(WXDataHandler::kUserInfoKey, kToken);
          store.SetString("wxName", "小明");
          store.SetString("wxImgUrl", url);
          // The red-pack features open at this level.
          store.SetInt("PlayerLevel", 5);
        },
        GameSession::Player::Returning);
    Web().SetReachable(true);
    // The url and picture are captured by value because the responder runs after this call, when
    // the caller's strings may be gone. Only an exact address match gets the picture.
    Web().SetResponder(
        [url, picture](const platform::WebRequestOptions& r) -> std::optional<WebResponse> {
          if (r.url != url) return std::nullopt;
          return WebResponse{WebResult::Success, 200, "", picture};
        });
    session_->host().Advance(0.5);
    // A failing ASSERT_NE returns without a value, so this helper has to return void.
    ASSERT_NE(RedPackCashingManager::Instance, nullptr);
    RedPackCashingManager::Instance->EnableHud();
    session_->host().Advance(1.0);
  }
  RedPackCashingManager& Window() { return *RedPackCashingManager::Instance; }
  // The output pixel at a point of the frame, a share of its size from its centre.
  SDL_Color InFrame(float dx, float dy) {
    // Drawing comes first so that the pixel read below belongs to the window's present state.
    renderer_->Draw();
    const platform::Rect frame = Window().userIcon->node().worldRect();
    const float x = frame.center.x + dx * frame.size.x;
    const float y = frame.center.y + dy * frame.size.y;
    // World points count y upwards and pixels count rows downwards on the 1280-high canvas, so y
    // 900 is read from row 380.
    return screen_->PixelAt(static_cast<int>(x), static_cast<int>(1280.0f - y));
  }
  std::size_t AvatarRequests() const {
    std::size_t count = 0;
    // This counts image requests to whatever address, so a test compares counts instead of looking
    // for one URL.
    for (const auto& request : Web().Sent()) count += request.expectImage ? 1 : 0;
    return count;
  }

  std::unique_ptr<GameSession> session_;
};

// The limits are loose around the painted 230/30/30 and 30/30/230 so that JPEG loss and scaling do
// not fail the check.
bool Reddish(SDL_Color c) { return c.r > 180 && c.b < 90; }
bool Bluish(SDL_Color c) { return c.b > 180 && c.r < 90; }

TEST_F(AvatarRenderTest, TheDownloadedAvatarIsDrawnInItsFrame) {
  for (const bool jpeg : {false, true}) {
    const std::string picture = PictureFile(jpeg, 132, 132);
    ASSERT_FALSE(picture.empty()) << IMG_GetError();
    OpenWithAvatar("https://thirdwx.qlogo.cn/mmopen/avatar/132", picture);
    EXPECT_TRUE(platform::Pictures::IsPictureSprite(Window().userIcon->sprite)) << jpeg;
    EXPECT_FALSE(Window().userIcon_text->activeSelf()) << "the placeholder goes";
    EXPECT_TRUE(Reddish(InFrame(-0.3f, 0.0f))) << jpeg;
    EXPECT_TRUE(Bluish(InFrame(0.3f, 0.0f))) << jpeg;
    // Opened again, the window shows the kept picture without fetching it again.
    const std::size_t fetched = AvatarRequests();
    Window().OnClosePanel();
    session_->host().Advance(1.0);
    Window().EnableHud();
    session_->host().Advance(1.0);
    EXPECT_EQ(AvatarRequests(), fetched);
    EXPECT_FALSE(Window().userIcon_text->activeSelf());
    EXPECT_TRUE(Reddish(InFrame(-0.3f, 0.0f)));
  }
}

TEST_F(AvatarRenderTest, APictureThatCannotBeShownLeavesThePlaceholder) {
  const std::string png = PictureFile(false, 64, 64);
  struct Case {
    const char* name;
    std::string url;
    std::string picture;
    // False means that the address must be turned down before a request is sent.
    bool fetched;
  };
  // The damaged file keeps 40 bytes, enough for the PNG signature and the header chunk (8 + 25),
  // so the size is readable but the pixel data is not. The large one has few pixels but is 2100
  // wide. The last uses a good picture, leaving the address as the only reason to refuse it.
  const Case cases[] = {
      {"cut short", "https://thirdwx.qlogo.cn/a/1", png.substr(0, png.size() / 2), true},
      {"damaged", "https://thirdwx.qlogo.cn/a/2", png.substr(0, 40) + std::string(200, 'x'), true},
      {"too large", "https://thirdwx.qlogo.cn/a/3", PictureFile(false, 2100, 4), true},
      {"not secure", "http://thirdwx.qlogo.cn/a/4", png, false},
  };
  for (const Case& c : cases) {
    OpenWithAvatar(c.url, c.picture);
    EXPECT_EQ(AvatarRequests(), c.fetched ? 1u : 0u) << c.name;
    EXPECT_TRUE(Window().userIcon->sprite.empty()) << c.name;
    EXPECT_TRUE(Window().userIcon_text->activeInHierarchy()) << c.name;
    const SDL_Color frame = InFrame(-0.4f, 0.4f);
    EXPECT_FALSE(Reddish(frame) || Bluish(frame)) << c.name;
  }
}

}  // namespace
