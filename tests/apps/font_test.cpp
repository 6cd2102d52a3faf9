// The interface font: found through fontconfig, it must draw every character of every text.
#include "font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/json.h"

namespace {

using frontend::DecodeUtf8;
using frontend::kMalformedUtf8;

// Texts the program shows that come from code rather than the language files.
const std::vector<std::string> kBuiltInTexts = {
    "加载中", "加载中...", "0123456789+-.:%/ ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};

// Walks a JSON value depth first and appends every string value to out. Iterating over an object
// yields its values, so member names are not collected; numbers, booleans and nulls add nothing.
void CollectStrings(const platform::Json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& item : value) CollectStrings(item, out);
  }
}

// String literals of the game's code holding non-ASCII bytes: texts written into the code.
void CollectCodeTexts(const std::filesystem::path& folder,
                      std::vector<std::pair<std::string, std::string>>& out) {
  // Group 1 is the literal's body as spelled in the source, so escapes stay unresolved. The \\.
  // branch keeps an escaped quote from ending the match, and barring a bare newline keeps a match
  // from running on into the next line.
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    const std::string code{std::istreambuf_iterator<char>(in), {}};
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
      const std::string text = (*it)[1];
      // Where char is signed, a byte such as 0xE5 is negative and would pass as below 0x80, so the
      // cast must come before the comparison.
      const bool ascii = std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (!ascii) out.emplace_back(entry.path().filename().string(), text);
    }
  }
}

std::string Describe(char32_t cp) {
  // The malformed marker is not a character, so it is named before the code point formatting.
  // Other values get at least four hex digits: 'a' becomes U+0061.
  if (cp == kMalformedUtf8) return "malformed UTF-8";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

class FontTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  // Each test holds its FontSet as a local, so it is destroyed before SDL_ttf is shut down here.
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(FontTest, ChineseFontHasAGlyphForEveryText) {
  const auto file = frontend::FindChineseFont();
  ASSERT_TRUE(file) << "fontconfig found no face covering zh-cn (install fonts-wqy-microhei)";
  frontend::FontSet fonts(*file);
  TTF_Font* font = fonts.At(24);
  ASSERT_NE(font, nullptr) << TTF_GetError();

  std::vector<std::pair<std::string, std::string>> texts;  // where, text
  texts.reserve(kBuiltInTexts.size());
  for (const auto& text : kBuiltInTexts) texts.emplace_back("built-in", text);
  // The macro must name the data folder without a trailing slash: parent_path would then strip
  // only the slash and src would be looked for inside the data folder.
  const std::filesystem::path root = std::filesystem::path(ZORVIK_SOURCE_DATA_DIR).parent_path();
  // This scan throws if its folder does not exist, which fails the test.
  CollectCodeTexts(root / "src", texts);
  // The desktop program's own labels (the contact sheet's titles).
  CollectCodeTexts(root / "apps" / "desktop", texts);
  // Without this check a scan that matched nothing would let the test pass on the built-in texts
  // alone.
  EXPECT_FALSE(texts.size() == kBuiltInTexts.size()) << "found no texts in the code";
  // The texts, and the tables and movie clips whose names and captions are shown as well.
  for (const char* folder : {"lang", "tables", "movies"}) {
    const std::filesystem::path data = std::filesystem::path(ZORVIK_SOURCE_DATA_DIR) / folder;
    std::error_code ec;
    // With the error code given, a folder that does not exist yields an empty range, so it is
    // skipped rather than thrown on.
    for (const auto& entry : std::filesystem::directory_iterator(data, ec)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // With exceptions turned off, a syntax error comes back as a discarded value, which the next
      // line turns into a failure naming the file.
      const platform::Json doc = platform::Json::parse(in, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path() << " is not valid JSON";
      std::vector<std::string> strings;
      CollectStrings(doc, strings);
      for (auto& s : strings) texts.emplace_back(entry.path().filename().string(), std::move(s));
    }
  }

  for (const auto& [where, text] : texts) {
    // ADD_FAILURE does not stop the test, so one run lists all the missing characters with the
    // text and place that need them.
    for (const char32_t cp : frontend::MissingGlyphs(font, text)) {
      ADD_FAILURE() << where << ": \"" << text << "\" needs " << Describe(cp) << ", which "
                    << file->path << " cannot draw";
    }
  }
}

TEST_F(FontTest, MissingGlyphsReportsWhatTheFaceCannotDraw) {
  const auto file = frontend::FindChineseFont();
  ASSERT_TRUE(file);
  frontend::FontSet fonts(*file);
  TTF_Font* font = fonts.At(24);
  ASSERT_NE(font, nullptr);
  // Line breaks are layout; a private-use character and a broken byte are not drawable.
  EXPECT_TRUE(frontend::MissingGlyphs(font, "加载中\n第二行").empty());
  // EE 80 80 encodes U+E000 and appears twice but is expected once, so the result lists each
  // missing character a single time. The lone FF byte comes back as the malformed marker.
  const auto missing = frontend::MissingGlyphs(font, "好\xEE\x80\x80好\xEE\x80\x80\xFF");
  EXPECT_EQ(missing, (std::vector<char32_t>{0xE000, kMalformedUtf8}));
  // With no font nothing can be drawn, so even a plain letter is reported.
  EXPECT_EQ(frontend::MissingGlyphs(nullptr, "a"), std::vector<char32_t>{U'a'});
}

TEST(Utf8Test, DecodesAndFlagsMalformedBytes) {
  struct Case {
    const char* bytes;
    std::vector<char32_t> expected;
  };
  // A broken sequence yields one marker per byte, not one for the whole. E5 8A A0 decodes to
  // 0x52A0, while its first two bytes alone give two markers. F4 90 80 80 would be 0x110000, one
  // past the last code point 0x10FFFF, and gives four.
  const Case cases[] = {
      {"a加\U0001F600", {U'a', 0x52A0, 0x1F600}},
      {"\xC0\xAF", {kMalformedUtf8, kMalformedUtf8}},                      // overlong '/'
      {"\xED\xA0\x80", {kMalformedUtf8, kMalformedUtf8, kMalformedUtf8}},  // surrogate
      {"\xE5\x8A", {kMalformedUtf8, kMalformedUtf8}},                      // cut short
      {"\xF4\x90\x80\x80", {kMalformedUtf8, kMalformedUtf8, kMalformedUtf8, kMalformedUtf8}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
