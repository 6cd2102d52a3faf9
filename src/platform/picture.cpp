// Header checks, the square cut and the store of run-time pictures.
#include "platform/picture.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

// Null until InstallDecoder is called, which is why Add tests it before use. Being a
// function-local static, it is built on first use.
std::unique_ptr<PictureDecoder>& Decoder() {
  static std::unique_ptr<PictureDecoder> decoder;
  return decoder;
}

// The transparent comparator lets Find and Remove look up a string_view without building a string.
std::map<std::string, Picture, std::less<>>& Store() {
  static std::map<std::string, Picture, std::less<>> store;
  return store;
}

// Reset leaves this counter alone, so a name held from before a Reset or Remove finds nothing
// rather than a newer picture.
unsigned long long g_lastId = 0;

// The caller must have checked that `count` bytes exist at `at`; four is the most that fits. The
// cast to unsigned char stops bytes from 0x80 up being sign-extended: 0x01 0x90 gives 400.
unsigned BigEndian(std::string_view bytes, std::size_t at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::optional<PictureHeader> PngHeader(std::string_view bytes) {
  // The signature, then the IHDR chunk: length, type, width, height.
  constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  // 24 bytes reach the end of the height: 8 of signature, then length, type, width and height at 4
  // each. Testing the size first keeps the reads below in range.
  if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const unsigned width = BigEndian(bytes, 16, 4);
  const unsigned height = BigEndian(bytes, 20, 4);
  // Larger values would not fit the int fields of PictureHeader.
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
  return PictureHeader{PictureFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureHeader> JpegHeader(std::string_view bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xff ||
      static_cast<unsigned char>(bytes[1]) != 0xd8) {
    return std::nullopt;
  }
  // Segments up to the first start of frame, which holds the size.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    // Stepping one byte makes the next 0xff the possible start of the marker.
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone, with no length field to read or skip.
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker, so less than 2 is malformed.
    const unsigned length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the frame range but do not start a frame.
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // The size ends 9 bytes from the marker: marker 2, length 2, precision 1, height 2, width 2.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      const unsigned height = BigEndian(bytes, at + 5, 2);
      const unsigned width = BigEndian(bytes, at + 7, 2);
      if (width == 0 || height == 0) return std::nullopt;
      return PictureHeader{PictureFormat::Jpeg, static_cast<int>(width), static_cast<int>(height)};
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame before the data
    // A segment at 2 with length 16 leads to 20. A length running past the end stops the loop, and
    // no header is returned.
    at += 2 + length;
  }
  return std::nullopt;
}

// The centred square of the picture: an avatar's frame is square.
Picture CentredSquare(Picture picture) {
  const int side = std::min(picture.width, picture.height);
  if (picture.width == picture.height) return picture;
  Picture square{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  // 301 x 200 gives side 200 and left 50; the odd column is lost on the right.
  const int left = (picture.width - side) / 2;
  const int top = (picture.height - side) / 2;
  const std::size_t row = static_cast<std::size_t>(side) * 4;
  for (int y = 0; y < side; ++y) {
    // Relies on rgba holding width * height * 4 bytes, which Add checks before the cut.
    const auto from =
        picture.rgba.begin() +
        static_cast<std::ptrdiff_t>((static_cast<std::size_t>(top + y) * picture.width + left) * 4);
    std::copy(from, from + static_cast<std::ptrdiff_t>(row),
              square.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return square;
}

}  // namespace

std::optional<PictureHeader> Pictures::ReadHeader(std::string_view bytes) {
  if (auto png = PngHeader(bytes)) return png;
  return JpegHeader(bytes);
}

// The checks run from cheap to costly, so the decoder sees only bytes whose stated size is within
// the limits.
std::optional<std::string> Pictures::Add(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxBytes) {
    error = "picture larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  const std::optional<PictureHeader> header = ReadHeader(bytes);
  if (!header) {
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  if (header->width > kMaxSide || header->height > kMaxSide) {
    error = "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
            " pixels, more than " + std::to_string(kMaxSide) + " a side";
    return std::nullopt;
  }
  if (!Decoder()) {
    error = "no picture decoder";
    return std::nullopt;
  }
  std::optional<Picture> picture = Decoder()->Decode(bytes, header->format, error);
  if (!picture) {
    if (error.empty()) error = "the picture cannot be decoded";
    return std::nullopt;
  }
  // The header is what was checked: pixels of another size are not trusted.
  if (picture->width != header->width || picture->height != header->height ||
      picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
    error = "the decoded picture does not match its header";
    return std::nullopt;
  }
  // Numbered only after every check has passed; the same bytes added twice get two names.
  std::string sprite = std::string(kSpritePrefix) + std::to_string(++g_lastId);
  Store().emplace(sprite, CentredSquare(std::move(*picture)));
  return sprite;
}

// The pointer survives later Adds, as map nodes do not move, but not the picture's Remove or a
// Reset.
const Picture* Pictures::Find(std::string_view sprite) {
  const auto it = Store().find(sprite);
  return it == Store().end() ? nullptr : &it->second;
}

void Pictures::Remove(std::string_view sprite) {
  if (const auto it = Store().find(sprite); it != Store().end()) Store().erase(it);
}

void Pictures::InstallDecoder(std::unique_ptr<PictureDecoder> decoder) {
  Decoder() = std::move(decoder);
}

void Pictures::Reset() { Store().clear(); }

}  // namespace platform
