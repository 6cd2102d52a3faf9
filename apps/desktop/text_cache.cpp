// Text rendering through SDL_ttf and the texture cache.
#include "text_cache.h"

#include <algorithm>

namespace frontend {
namespace {

void AppendBytes(std::string& key, const void* data, std::size_t size) {
  key.append(static_cast<const char*>(data), size);
}

int WrapAlign(platform::TextAnchor alignment) {
  switch (alignment) {
    case platform::TextAnchor::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case platform::TextAnchor::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case platform::TextAnchor::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      unloadListener_(
          platform::Application::unloadUnusedResources().AddListener([this] { TrimUnused(); })) {}

TextCache::~TextCache() {
  // The listener captures `this`, so it must be gone before the cache is. The textures are
  // destroyed here too, while the renderer must still exist.
  platform::Application::unloadUnusedResources().RemoveListener(unloadListener_);
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture.texture);
}

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  key_.assign(text);
  key_.push_back('\0');
  // The style fields form a tail of fixed length after the text, so two different pairs of text
  // and style cannot produce the same key.
  const std::uint8_t fields[] = {style.colour.r, style.colour.g, style.colour.b,
                                 static_cast<std::uint8_t>(style.bold),
                                 static_cast<std::uint8_t>(style.alignment)};
  AppendBytes(key_, fields, sizeof fields);
  AppendBytes(key_, &style.pixelSize, sizeof style.pixelSize);
  AppendBytes(key_, &style.wrapPixels, sizeof style.wrapPixels);

  if (auto it = entries_.find(key_); it != entries_.end()) {
    // Marks the entry as used in this frame, which keeps Evict away from it.
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }

  TTF_Font* font = fonts_.At(style.pixelSize, style.bold);
  if (!font) return nullptr;
  // Alignment is a state of the font and not an argument of the render call, so it is set before
  // every render.
  TTF_SetFontWrappedAlign(font, WrapAlign(style.alignment));
  const SDL_Color colour{style.colour.r, style.colour.g, style.colour.b, 255};
  // TTF needs a terminated string; the key starts with the text and a terminator.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, key_.c_str(), colour, static_cast<Uint32>(std::max(style.wrapPixels, 0)));
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const TextTexture made{texture, surface->w, surface->h};
  // Freed before the texture is checked, so a failure does not leak the surface; its size has been
  // read by then. Failures are not cached, and the next call tries again.
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++renders_;
  auto [it, inserted] = entries_.emplace(key_, Entry{made, frame_});
  // The pointer survives later insertions, since map entries do not move, but not the entry's
  // eviction.
  return &it->second.texture;
}

void TextCache::EndFrame() {
  // Counting comes first, so an entry drawn in the frame just ended has age 1. One last used in
  // frame 0 is freed when the count reaches 121.
  ++frame_;
  Evict(kKeepFrames);
}

// Between frames an entry of the last frame has age 1 and stays, while age 2 or more is freed.
void TextCache::TrimUnused() { Evict(1); }

void TextCache::Evict(std::int64_t framesUnused) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > framesUnused) {
      SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend
