// Pictures that arrive at run time (a player's downloaded avatar): the PNG or JPEG bytes are
// checked (size of the file, size of the picture from its header), decoded by the installed
// decoder, cut to a centred square and kept as RGBA pixels under a sprite name of their own
// that images can show and the front end draws. Without a decoder (headless runs) nothing
// decodes, and the caller keeps its drawn stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format;
  int width;
  int height;
};

class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // The pixels of a PNG or JPEG whose header has been checked; nothing when they cannot be
  // decoded (`error` then says why).
  virtual std::optional<Picture> Decode(std::string_view bytes, PictureFormat format,
                                        std::string& error) const = 0;
};

class Pictures {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  static constexpr int kMaxSide = 2048;
  // Sprite names of pictures start so; no drawn sprite's name does.
  static constexpr std::string_view kSpritePrefix = "picture:";

  // The format and size a PNG or JPEG header states; nothing for anything else or a header
  // cut short.
  static std::optional<PictureHeader> ReadHeader(std::string_view bytes);

  // Checks and decodes `bytes` and keeps the picture; its sprite name, or nothing (with the
  // reason in `error`) when it is too large, not a PNG or JPEG, damaged, or no decoder is
  // installed.
  static std::optional<std::string> Add(std::string_view bytes, std::string& error);
  // The picture kept under a sprite name, or null.
  static const Picture* Find(std::string_view sprite);
  static void Remove(std::string_view sprite);
  static bool IsPictureSprite(std::string_view sprite) { return sprite.starts_with(kSpritePrefix); }

  static void InstallDecoder(std::unique_ptr<PictureDecoder> decoder);
  // Forgets every picture (the decoder stays): the teardown of a world.
  static void Reset();
};

}  // namespace platform
