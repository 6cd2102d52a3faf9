// The interface font: a face with Chinese glyphs found through fontconfig, opened through
// SDL_ttf at each pixel size asked for, and the glyph-coverage check the tests run on texts.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend {

struct FontFile {
  std::string path;
  int index = 0;  // face index inside a collection (.ttc)
};

// Asks fontconfig for the best sans face covering Simplified Chinese. Returns nothing when no
// installed face covers the language (SDL_ttf has no fallback, so a Latin face will not do).
std::optional<FontFile> FindChineseFont();

// Stands for a malformed UTF-8 byte in decoded text; no font has a glyph for it.
inline constexpr char32_t kMalformedUtf8 = 0x110000;

// Decodes UTF-8; each byte that starts no valid sequence comes out as kMalformedUtf8.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// Code points of `text` the face has no glyph for (control characters such as '\n' are
// layout, not glyphs, and are skipped; malformed bytes are missing). Each is listed once.
std::vector<char32_t> MissingGlyphs(TTF_Font* font, std::string_view text);

// Open faces of one font file, one per pixel size and weight, closed with the set.
// TTF_Init must have been called; the set does not own the library.
class FontSet {
 public:
  explicit FontSet(FontFile file) : file_(std::move(file)) {}
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The face at `pixelSize` (clamped to a sane range), or null when the file cannot be opened.
  TTF_Font* At(int pixelSize, bool bold = false);
  const FontFile& file() const { return file_; }

 private:
  FontFile file_;
  std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace frontend
