// Rendered texts kept as textures, keyed by text, pixel size, colour, weight, wrap width and
// alignment, so a steady frame draws without rendering a glyph. Entries unused for a while
// are freed, so a changing counter does not pile up textures, and the game's request to
// unload unused resources frees every entry the last frame did not draw.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "font.h"
#include "platform/application.h"
#include "platform/widgets.h"

namespace frontend {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

struct TextStyle {
  int pixelSize = 0;
  SDL_Color colour{255, 255, 255, 255};  // alpha is not part of the key: it is applied at draw
  bool bold = false;
  int wrapPixels = 0;  // 0: break at newlines only
  platform::TextAnchor alignment = platform::TextAnchor::Center;
};

class TextCache {
 public:
  // Frames an entry may go unused before it is freed.
  static constexpr std::int64_t kKeepFrames = 120;

  TextCache(SDL_Renderer* renderer, FontSet& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `text` in `style`, or null for an empty text or a font failure.
  const TextTexture* Get(std::string_view text, const TextStyle& style);
  // Ends a frame: frees entries unused for kKeepFrames frames.
  void EndFrame();
  // Frees every entry the last frame did not use.
  void TrimUnused();

  std::size_t renders() const { return renders_; }  // textures rendered since creation
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture texture;
    std::int64_t lastUsed = 0;
  };

  // Frees entries whose last use lies more than `framesUnused` frames back.
  void Evict(std::int64_t framesUnused);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;  // reused so a lookup allocates nothing once it has grown
  std::int64_t frame_ = 0;
  std::size_t renders_ = 0;
  std::uint32_t unloadListener_ = 0;
};

}  // namespace frontend
