// Camera shakes follow the vibration switch and end where they began; screen fitting.
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/CanvasScalerMode.h"
#include "core/Contains.h"
#include "platform/frame_loop.h"
#include "platform/memory_settings_store.h"
#include "platform/screen.h"
#include "platform/widgets.h"

namespace {

using platform::FrameLoop;

// Drives camera and canvas components through simulated frames and checks the positions and scaler
// values they leave. Components do their start work on a frame step, so each test adds the
// component, steps once and then looks. The frame loop, settings store and screen are shared by
// the process, hence the resets around each test.
class CameraScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  }
  void TearDown() override {
    FrameLoop::Reset();
    platform::Screen::Reset();
  }
};

TEST_F(CameraScreenTest, ShakeNeedsTheVibrationSwitchAndReturnsToRest) {
  platform::Node camera("camera");
  camera.SetPosition({1, 2, -10});
  auto& manager = camera.Add<CameraManager>();
  FrameLoop::Step(0.016f);  // Start remembers the rest position

  Contains::IsVibrationOn(false);
  manager.DOShakeCamera(0.5f);
  FrameLoop::Step(0.1f);
  EXPECT_EQ(camera.position(), (platform::Vec3{1, 2, -10}));

  Contains::IsVibrationOn(true);
  manager.DOShakeCamera(0.5f);
  FrameLoop::Step(0.1f);
  EXPECT_NE(camera.position(), (platform::Vec3{1, 2, -10}));
  // Comes while the first shake still has the camera displaced; taking that position as rest would
  // leave a lasting offset.
  manager.FxShakeCamera();  // restarts from the rest position
  // 1.5 simulated seconds let the shake finish, and the exact comparison allows no drift.
  for (int i = 0; i < 30; ++i) FrameLoop::Step(0.05f);
  EXPECT_EQ(camera.position(), (platform::Vec3{1, 2, -10}));
}

TEST_F(CameraScreenTest, NarrowScreensMatchWidthOthersHeightAndSafeAreaMovesDown) {
  struct Case {
    int width;
    int height;
    float match;
  };
  // Width over height is about 0.46, 0.56 and 0.75, so the switch to matching height happens
  // between the first two.
  for (const Case c : {Case{1080, 2340, 0.0f}, Case{720, 1280, 1.0f}, Case{1536, 2048, 1.0f}}) {
    platform::Screen::Set(c.width, c.height,
                          {{c.width * 0.5f, c.height * 0.5f}, {float(c.width), float(c.height)}});
    platform::Node canvas("canvas");
    canvas.Add<CanvasScalerMode>();
    FrameLoop::Step(0.016f);
    EXPECT_EQ(canvas.Get<platform::CanvasScaler>()->matchWidthOrHeight, c.match) << c.width;
  }
  // A 2560-pixel screen with its top 128 pixels unsafe: 64 reference points.
  platform::Screen::Set(1280, 2560, {{640, 1216}, {1280, 2432}});
  platform::Node bar("top");
  bar.SetLocalPosition({0, 600, 0});
  bar.Add<TopSafeArea>();
  FrameLoop::Step(0.016f);
  // The safe area is given as centre and size, so its top is 1216 + 1216 = 2432, and 600 - 64 =
  // 536.
  EXPECT_FLOAT_EQ(bar.localPosition().y, 536.0f);
}

}  // namespace
