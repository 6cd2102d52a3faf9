// Drawing the playing movie's frame.
#include "movie_screen.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// Keeps a copy of the playing movie's frame and draws it over the canvas area. ShowFrame stores
// the frame or, on null, clears it; Draw then fills the letterbox area with the background and
// centres any caption on it. Channel clamps before converting, since 1.2 would come to 306 and not
// fit a Uint8.
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Captions take most of the width, so long ones wrap.
constexpr float kCaptionWidth = 0.8f;

}  // namespace

void WindowMovieScreen::ShowFrame(const platform::MovieFrame* frame) {
  if (frame) {
    frame_ = *frame;
  } else {
    frame_.reset();
  }
}

void WindowMovieScreen::Draw(SDL_Renderer* renderer, const Letterbox& box, TextCache& texts) const {
  if (!frame_) return;
  const SDL_Rect view{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                      static_cast<int>(std::lround(box.width)),
                      static_cast<int>(std::lround(box.height))};
  const platform::Color c = frame_->background;
  SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  SDL_RenderFillRect(renderer, &view);
  if (frame_->caption.empty()) return;
  TextStyle style;
  // The caption follows the canvas scale: at 0.5 its 44 points become 22 pixels, and in tiny
  // windows the size stops at 8.
  style.pixelSize = std::max(8, static_cast<int>(std::lround(kCaptionPoints * box.scale)));
  style.bold = true;
  style.wrapPixels = static_cast<int>(std::lround(box.width * kCaptionWidth));
  const TextTexture* text = texts.Get(frame_->caption, style);
  if (!text || !text->texture) return;
  const SDL_Rect at{view.x + (view.w - text->width) / 2, view.y + (view.h - text->height) / 2,
                    text->width, text->height};
  SDL_RenderCopy(renderer, text->texture, nullptr, &at);
}

}  // namespace frontend
