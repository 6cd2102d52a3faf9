// zorvik-icon: paints sprites of the game's own art over each other into a square PNG, so the
// desktop icon is drawn by the same code as the game and no image file is kept in the tree.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "art.h"
#include "font.h"
#include "offscreen.h"
#include "raster.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvik-icon PIXELS FILE SPRITE... (the first at the bottom)\n";
constexpr int kMinPixels = 16;
constexpr int kMaxPixels = 1024;

std::optional<int> ParsePixels(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinPixels || value > kMaxPixels) return std::nullopt;
  return value;
}

// Stamps every sprite, scaled to the icon's width and centred, onto one image. Returns the
// reason when one cannot be painted.
std::string PaintLayers(frontend::Art& art, frontend::Raster& icon, int pixels, char** ids,
                        int count) {
  for (int i = 0; i < count; ++i) {
    const frontend::SpriteId sprite = frontend::ParseSpriteId(ids[i]);
    if (sprite.kind == frontend::SpriteKind::Plain) return std::string("unknown sprite ") + ids[i];
    SDL_Surface* layer = art.Paint(sprite, pixels);
    if (!layer) return std::string("cannot paint ") + ids[i] + ": " + SDL_GetError();
    const float unitsHigh = static_cast<float>(layer->h) / static_cast<float>(layer->w);
    icon.Stamp(layer, {0.5f, 0.5f}, unitsHigh);
    SDL_FreeSurface(layer);
  }
  return {};
}

// Written beside the target and renamed, so an interrupted build leaves no broken icon.
std::string SaveSurface(SDL_Surface* image, const std::string& path) {
  const std::string partial = path + ".partial";
  if (IMG_SavePNG(image, partial.c_str()) != 0) {
    std::remove(partial.c_str());
    return "cannot write \"" + path + "\": " + IMG_GetError();
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return "cannot write \"" + path + "\"";
  }
  return {};
}

int Run(int pixels, const std::string& path, char** ids, int count) {
  const auto file = frontend::FindChineseFont();
  if (!file) {
    std::cerr << "zorvik-icon: no font with Chinese glyphs found through fontconfig (install "
                 "fonts-wqy-microhei)\n";
    return 1;
  }
  frontend::FontSet fonts(*file);
  // The art paints into memory; the renderer only stands by for textures it is not asked for.
  const frontend::Offscreen screen(1, 1);
  frontend::Art art(screen.renderer(), fonts);
  frontend::Raster icon(pixels, pixels, 1.0f);
  std::string error = PaintLayers(art, icon, pixels, ids, count);
  if (error.empty()) {
    SDL_Surface* image = icon.ToSurface();
    error = image ? SaveSurface(image, path) : std::string("cannot make the image");
    SDL_FreeSurface(image);
  }
  if (!error.empty()) {
    std::cerr << "zorvik-icon: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> pixels = argc >= 4 ? ParsePixels(argv[1]) : std::nullopt;
  if (!pixels) {
    std::cerr << kUsage << "PIXELS: " << kMinPixels << " to " << kMaxPixels << '\n';
    return 2;
  }
  if (TTF_Init() != 0) {
    std::cerr << "zorvik-icon: SDL_ttf: " << TTF_GetError() << '\n';
    return 1;
  }
  const int status = Run(*pixels, argv[2], argv + 3, argc - 3);
  TTF_Quit();
  return status;
}
