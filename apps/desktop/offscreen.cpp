// Software rendering into memory and PNG output through SDL_image.
#include "offscreen.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace frontend {

// Keeps a 32-bit surface in memory with a software renderer drawing into it, so that pixels can be
// read back singly or saved as a PNG. The surface is made first because the renderer needs it, and
// it is freed by hand when the renderer fails, since a throwing constructor runs no destructor.
// SavePng works on whichever renderer it is handed and reports failure through its returned text.
Offscreen::Offscreen(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
  }
}

Offscreen::~Offscreen() {
  // The renderer goes first, as it draws into the surface.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

SDL_Color Offscreen::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  SDL_LockSurface(surface_);
  // Rows lie pitch bytes apart, which may be more than width * 4, so the offset cannot come from
  // the width.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 pixel = 0;
  SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  SDL_UnlockSurface(surface_);
  SDL_Color c{};
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

std::string SavePng(SDL_Renderer* renderer, const SDL_Rect& area, const std::string& path) {
  // The same pixel format as the read below asks for, so the bytes land as the surface expects
  // them.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return std::string("cannot make a surface: ") + SDL_GetError();
  std::string error;
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) !=
      0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
  } else {
    // Written beside the target and renamed, so a failed write leaves no broken file.
    const std::string partial = path + ".partial";
    if (IMG_SavePNG(shot, partial.c_str()) != 0) {
      error = "cannot write \"" + path + "\": " + IMG_GetError();
      std::remove(partial.c_str());
    } else if (std::rename(partial.c_str(), path.c_str()) != 0) {
      error = "cannot write \"" + path + "\": " + std::strerror(errno);
      std::remove(partial.c_str());
    }
  }
  SDL_FreeSurface(shot);
  return error;
}

}  // namespace frontend
