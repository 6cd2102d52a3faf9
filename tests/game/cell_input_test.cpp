// The simulator's board commands move the pointer as a finger would: a tap presses and lifts
// on a cell's centre, a drag presses on one cell, moves over several frames to the other and
// lets go there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "game/GameHost.h"
#include "game/SimScript.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "support/temp_folder.h"

namespace {

struct Sample {
  bool down;
  bool held;
  bool up;
  platform::Vec2 position;
};

// Records the pointer every frame.
class PointerProbe : public platform::Behaviour {
 public:
  std::vector<Sample>* samples = nullptr;
  void Update() override {
    samples->push_back({platform::Input::GetPointerDown(), platform::Input::GetPointer(),
                        platform::Input::GetPointerUp(), platform::Input::pointerPosition()});
  }
};

class CellInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameHostOptions options;
    options.dataDir = (folder_.Path() / "data").string();
    options.manualClock = true;
    host_ = std::make_unique<GameHost>(options);
    Run("wait 6\n");
    ASSERT_NE(GameManager::Instance, nullptr);
    auto& probe = platform::SceneManager::active()->world().AddChild("probe").Add<PointerProbe>();
    probe.samples = &samples_;
    host_->Step();  // the probe's first update
    samples_.clear();
  }

  void Run(const std::string& text) {
    std::istringstream script(text);
    std::ostringstream out;
    const auto result = SimScript::Run(*host_, script, out);
    ASSERT_TRUE(result.ok) << result.error;
  }

  static platform::Vec2 Screen(int x, int y) {
    return platform::Camera::main()->WorldToScreenPoint(
        GameManager::Instance->GetPositionWithIndex(x, y));
  }

  testing_support::TempFolder folder_;
  std::unique_ptr<GameHost> host_;
  std::vector<Sample> samples_;
};

TEST_F(CellInputTest, ATapPressesAndLiftsOnTheCellCentre) {
  Run("tap-cell 2 1\n");
  ASSERT_EQ(samples_.size(), 2u);
  EXPECT_TRUE(samples_[0].down);
  EXPECT_TRUE(samples_[1].up);
  for (const Sample& s : samples_) {
    EXPECT_NEAR(s.position.x, Screen(2, 1).x, 1e-3);
    EXPECT_NEAR(s.position.y, Screen(2, 1).y, 1e-3);
  }
}

TEST_F(CellInputTest, ADragMovesFrameByFrameFromCellToCellBeforeLettingGo) {
  Run("drag-cell 0 1 3 0\n");
  const platform::Vec2 from = Screen(0, 1);
  const platform::Vec2 to = Screen(3, 0);
  ASSERT_GE(samples_.size(), 6u);
  EXPECT_TRUE(samples_.front().down);
  EXPECT_NEAR(samples_.front().position.x, from.x, 1e-3);
  EXPECT_NEAR(samples_.front().position.y, from.y, 1e-3);
  EXPECT_TRUE(samples_.back().up);
  EXPECT_NEAR(samples_.back().position.x, to.x, 1e-3);
  EXPECT_NEAR(samples_.back().position.y, to.y, 1e-3);
  // Held in between, each frame a step closer, the last one at the target.
  float last = 0.0f;
  for (std::size_t i = 1; i + 1 < samples_.size(); ++i) {
    const Sample& s = samples_[i];
    EXPECT_TRUE(s.held && !s.down && !s.up) << i;
    const float progress = (s.position.x - from.x) / (to.x - from.x);
    EXPECT_GT(progress, last - 1e-6f) << i;
    EXPECT_NEAR((s.position.y - from.y) / (to.y - from.y), progress, 1e-4) << i;
    last = progress;
  }
  EXPECT_NEAR(last, 1.0f, 1e-5);
  EXPECT_LT((samples_[1].position.x - from.x) / (to.x - from.x), 0.5f) << "no jump to the end";
}

}  // namespace
