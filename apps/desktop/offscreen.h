// Drawing without a display: an RGBA surface with SDL's software renderer on it, and saving
// what a renderer shows as a PNG.
#pragma once

#include <SDL.h>

#include <string>

namespace frontend {

class Offscreen {
 public:
  // Throws std::runtime_error with SDL's reason when the surface or renderer cannot be made.
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // The pixel at (x, y), top-left origin.
  SDL_Color PixelAt(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Writes the `area` of what `renderer` has drawn (before it is presented) to a PNG file.
// Returns an empty string on success, else the reason.
std::string SavePng(SDL_Renderer* renderer, const SDL_Rect& area, const std::string& path);

}  // namespace frontend
