// Font lookup through fontconfig and glyph coverage through SDL_ttf.
#include "font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace frontend {
namespace {

// Finds a font file covering Simplified Chinese, decodes UTF-8 and opens faces by size.
// FindChineseFont runs fontconfig's sorted list through CoversChinese and FileOf, and takes the
// first face that passes both. FontSet::At opens a face on first request and keeps it in open_
// until the set is destroyed. MissingGlyphs works on the output of DecodeUtf8, so malformed bytes
// are reported along with characters the face lacks.
const FcChar8* const kChineseLang = reinterpret_cast<const FcChar8*>("zh-cn");

bool CoversChinese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  // The language set stays owned by the pattern, so it is not freed here. Only FcLangEqual counts:
  // a face for another Chinese territory gives FcLangDifferentTerritory and is refused.
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, kChineseLang) == FcLangEqual;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) {
    return std::nullopt;
  }
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

std::optional<FontFile> FindChineseFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<FontFile> found;
  {
    // The enclosing block ends before FcConfigDestroy, so the pattern and the sorted set are
    // released while the configuration still exists.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    if (pattern) {
      FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
      FcDefaultSubstitute(pattern.get());
      // The sorted list puts the best match first; the first face that really covers the
      // language wins (a plain match may return a Latin face when no CJK face is installed).
      FcResult result = FcResultNoMatch;
      // FcFalse keeps faces that add no new characters to those before them; trimming could drop a
      // usable one.
      std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
          FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
      for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        if (CoversChinese(sorted->fonts[i])) found = FileOf(sorted->fonts[i]);
      }
    }
  }
  FcConfigDestroy(config);
  return found;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      length = 1;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07;
    }
    // A length of 0 marks a byte that cannot lead, such as a stray continuation byte. The bounds
    // test refuses a sequence cut off by the end of the text.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && cp >= kMinimum[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!valid) {
      out.push_back(kMalformedUtf8);
      // Moving on by one byte lets decoding resume inside the bad span: E4 41 gives one malformed
      // mark and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::vector<char32_t> MissingGlyphs(TTF_Font* font, std::string_view text) {
  std::vector<char32_t> missing;
  for (const char32_t cp : DecodeUtf8(text)) {
    if (cp < 0x20 || cp == 0x7F) continue;
    if (std::find(missing.begin(), missing.end(), cp) != missing.end()) continue;
    // The malformed mark is tested first, so it never reaches SDL_ttf. With a null font, each
    // character that gets here is missing.
    if (cp == kMalformedUtf8 || !font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
      missing.push_back(cp);
    }
  }
  return missing;
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* FontSet::At(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  // The key holds the clamped size, so requests for 1 and 4 pixels share one face.
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.index);
  if (!font) return nullptr;
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_.emplace(key, font);
  return font;
}

}  // namespace frontend
