// Decoding through SDL_image's loader of the one format the header named, into RGBA rows.
#include "picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace frontend {

std::optional<platform::Picture> SdlPictureDecoder::Decode(std::string_view bytes,
                                                           platform::PictureFormat format,
                                                           std::string& error) const {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Typed, so that a file which only starts like a PNG is never read as something else.
  const char* type = format == platform::PictureFormat::Png ? "PNG" : "JPG";
  SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, type);
  if (!decoded) {
    error = std::string("cannot decode the picture: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  platform::Picture picture{rgba->w, rgba->h, {}};
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  picture.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(
        picture.rgba.data() + row * static_cast<std::size_t>(y),
        static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
        row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace frontend
