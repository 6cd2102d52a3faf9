// A fixture that draws the running scene off-screen: the Chinese font, an off-screen target
// of the given size and a renderer over it, with SDL_ttf started once per suite.
#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "font.h"
#include "offscreen.h"
#include "platform/input.h"
#include "renderer.h"

namespace testing_support {

class OffscreenRenderTest : public testing::Test {
 protected:
  explicit OffscreenRenderTest(int width = 720, int height = 1280)
      : width_(width), height_(height) {}

  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    const auto file = frontend::FindChineseFont();
    ASSERT_TRUE(file);
    fonts_ = std::make_unique<frontend::FontSet>(*file);
    screen_ = std::make_unique<frontend::Offscreen>(width_, height_);
    renderer_ = std::make_unique<frontend::Renderer>(screen_->renderer(), *fonts_);
  }
  void TearDown() override {
    renderer_.reset();
    platform::Input::Reset();
  }

  std::unique_ptr<frontend::FontSet> fonts_;
  std::unique_ptr<frontend::Offscreen> screen_;
  std::unique_ptr<frontend::Renderer> renderer_;

 private:
  int width_;
  int height_;
};

}  // namespace testing_support
