// Run-time pictures: what a header says, the checks before anything is decoded, the decoder's
// answer held to its header, the centred square and the store of sprite names.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Picture;
using platform::PictureFormat;
using platform::Pictures;

// Most significant byte first, the order both picture formats use for sizes: Be(132, 4) gives 00
// 00 00 84 in hex. Bits above the requested bytes are dropped.
std::string Be(unsigned value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  return out;
}

// 29 bytes in all: the signature of 8, the chunk length 13, its type, then the 13 bytes it counts
// (4 + 4 + 5). No checksum or pixel data follows, so these bytes suit a header reader and a fake
// decoder, not a real one. The explicit length keeps the zero bytes of the last literal, which
// would otherwise end at the first of them.
std::string PngHead(unsigned width, unsigned height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be(13, 4) + "IHDR" + Be(width, 4) + Be(height, 4) +
         std::string("\x08\x06\x00\x00\x00", 5);
}

// A JPEG's start: an APP0 segment, then the start of frame that holds the size.
std::string JpegHead(unsigned width, unsigned height, unsigned char frame = 0xc0) {
  // A segment length counts its own two bytes, so 16 covers 14 bytes of filler and 17 covers 1 + 2
  // + 2 + 10. The frame marker therefore starts at offset 4 + 2 + 14 = 20. Height is written
  // before width, the reverse of PNG.
  return std::string("\xff\xd8\xff\xe0", 4) + Be(16, 2) + std::string(14, 'j') + "\xff" +
         static_cast<char>(frame) + Be(17, 2) + "\x08" + Be(height, 2) + Be(width, 2) +
         std::string(10, '\0');
}

// Pixels of the header's size where pixel (x, y) is (x, y, 0, 255), or a decoder that fails
// or answers another size.
class FakeDecoder : public platform::PictureDecoder {
 public:
  enum class Mode { Good, Fails, WrongSize };
  explicit FakeDecoder(Mode mode) : mode_(mode) {}
  std::optional<Picture> Decode(std::string_view bytes, PictureFormat,
                                std::string& error) const override {
    if (mode_ == Mode::Fails) {
      error = "broken stream";
      return std::nullopt;
    }
    const auto header = Pictures::ReadHeader(bytes);
    // WrongSize answers one column too many, so an 8 x 8 header comes back as 9 x 8, with pixels
    // that do fill that size.
    Picture picture{header->width + (mode_ == Mode::WrongSize ? 1 : 0), header->height, {}};
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // Each pixel carries its own source position in red and green, so a test can tell from two
        // bytes which part of the picture was kept.
        picture.rgba.insert(picture.rgba.end(),
                            {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
      }
    }
    return picture;
  }

 private:
  Mode mode_;
};

class PictureTest : public testing::Test {
 protected:
  // The store and its decoder are reached through static calls and outlive a test. Without this,
  // the check for a missing decoder would depend on which test ran before it.
  void TearDown() override {
    Pictures::Reset();
    Pictures::InstallDecoder(nullptr);
  }
};

TEST_F(PictureTest, ReadsTheSizeFromPngAndJpegHeadersOnly) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    PictureFormat format;
    int width, height;
  };
  // The short PNG ends at byte 20, just after the width (16 + 4), so its height is missing. The
  // short JPEG ends at byte 24, after the frame's length but before its size. A segment length of
  // 1 is impossible, as the length field alone takes 2 bytes.
  const Case cases[] = {
      {"png", PngHead(132, 96), true, PictureFormat::Png, 132, 96},
      {"baseline jpeg", JpegHead(640, 480), true, PictureFormat::Jpeg, 640, 480},
      {"progressive jpeg", JpegHead(64, 46, 0xc2), true, PictureFormat::Jpeg, 64, 46},
      {"png cut short", PngHead(132, 96).substr(0, 20), false, {}, 0, 0},
      {"png of no pixels", PngHead(0, 96), false, {}, 0, 0},
      {"jpeg cut before its frame", JpegHead(640, 480).substr(0, 24), false, {}, 0, 0},
      {"jpeg with a bad segment length",
       std::string("\xff\xd8\xff\xe0\x00\x01", 6),
       false,
       {},
       0,
       0},
      {"gif", "GIF89a\x10\x00\x10\x00", false, {}, 0, 0},
      {"nothing", "", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const auto header = Pictures::ReadHeader(c.bytes);
    ASSERT_EQ(header.has_value(), c.read) << c.name;
    // Refused rows have no header to compare, so their format and size columns are placeholders.
    if (!header) continue;
    EXPECT_EQ(header->format, c.format) << c.name;
    EXPECT_EQ(header->width, c.width) << c.name;
    EXPECT_EQ(header->height, c.height) << c.name;
  }
}

TEST_F(PictureTest, RefusesWhatIsTooLargeOrCannotBeDecodedBeforeKeepingAnything) {
  std::string error;
  // Has to come before the first InstallDecoder, while there is still none.
  EXPECT_FALSE(Pictures::Add(PngHead(8, 8), error)) << "no decoder installed";
  EXPECT_EQ(error, "no picture decoder");

  Pictures::InstallDecoder(std::make_unique<FakeDecoder>(FakeDecoder::Mode::Good));
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // The first row has a valid small header, so only its byte count can refuse it: the zeros alone
  // reach the limit and the header's 29 bytes go past it.
  const Case cases[] = {
      {"more bytes than allowed", PngHead(8, 8) + std::string(Pictures::kMaxBytes, '\0'),
       "picture larger than 4194304 bytes"},
      {"too wide", PngHead(Pictures::kMaxSide + 1, 8),
       "picture of 2049 x 8 pixels, more than 2048 a side"},
      // The size is checked before the decoder could allocate for it.
      {"huge", JpegHead(60000, 60000), "picture of 60000 x 60000 pixels, more than 2048 a side"},
      {"not a picture", "<html>", "not a PNG or JPEG picture"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message left by the row before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(Pictures::Add(c.bytes, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }

  Pictures::InstallDecoder(std::make_unique<FakeDecoder>(FakeDecoder::Mode::Fails));
  EXPECT_FALSE(Pictures::Add(PngHead(8, 8), error));
  EXPECT_EQ(error, "broken stream");
  // The decoder succeeds here, but its 9 x 8 answer disagrees with the 8 x 8 header.
  Pictures::InstallDecoder(std::make_unique<FakeDecoder>(FakeDecoder::Mode::WrongSize));
  EXPECT_FALSE(Pictures::Add(PngHead(8, 8), error));
  EXPECT_EQ(error, "the decoded picture does not match its header");
}

TEST_F(PictureTest, KeepsTheCentredSquareUnderANewSpriteNameUntilRemoved) {
  Pictures::InstallDecoder(std::make_unique<FakeDecoder>(FakeDecoder::Mode::Good));
  std::string error;
  const auto wide = Pictures::Add(PngHead(10, 4), error);
  const auto tall = Pictures::Add(JpegHead(3, 7), error);
  ASSERT_TRUE(wide && tall) << error;
  EXPECT_NE(*wide, *tall);
  EXPECT_TRUE(Pictures::IsPictureSprite(*wide));

  const Picture* square = Pictures::Find(*wide);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->width, 4);
  EXPECT_EQ(square->height, 4);
  ASSERT_EQ(square->rgba.size(), 4u * 4u * 4u);
  // Centring drops (10 - 4) / 2 = 3 columns on each side of the 10 x 4 picture.
  EXPECT_EQ(square->rgba[0], 3) << "the left edge cut off: x starts at 3";
  // The last pixel, (3, 3) of the square, starts at byte 60. It came from column 3 + 3 = 6 and row
  // 3, as no rows were cut.
  EXPECT_EQ(square->rgba[(3 * 4 + 3) * 4], 6);
  EXPECT_EQ(square->rgba[(3 * 4 + 3) * 4 + 1], 3);
  const Picture* narrow = Pictures::Find(*tall);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->width, 3);
  // Byte 1 is the green of the first pixel, its source row: (7 - 3) / 2 = 2 for the 3 x 7 picture.
  EXPECT_EQ(narrow->rgba[1], 2) << "the top cut off: y starts at 2";

  Pictures::Remove(*wide);
  EXPECT_EQ(Pictures::Find(*wide), nullptr);
  EXPECT_NE(Pictures::Find(*tall), nullptr);
  Pictures::Reset();
  EXPECT_EQ(Pictures::Find(*tall), nullptr);
  // Reset forgets the pictures but must not start the names over, or a sprite still holding the
  // old name would show the new picture.
  const auto again = Pictures::Add(PngHead(2, 2), error);
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *wide) << "a name is never given twice, so nothing drawn goes stale";
}

}  // namespace
