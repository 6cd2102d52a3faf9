// The desktop's movie screen: the playing clip's frame drawn over the whole canvas area, its
// caption in the middle.
#pragma once

#include <SDL.h>

#include <optional>

#include "letterbox.h"
#include "platform/movie.h"
#include "text_cache.h"

namespace frontend {

class WindowMovieScreen : public platform::MovieScreen {
 public:
  static constexpr float kCaptionPoints = 44.0f;

  void ShowFrame(const platform::MovieFrame* frame) override;
  bool showing() const { return frame_.has_value(); }
  // Nothing when no clip plays.
  void Draw(SDL_Renderer* renderer, const Letterbox& box, TextCache& texts) const;

 private:
  std::optional<platform::MovieFrame> frame_;
};

}  // namespace frontend
