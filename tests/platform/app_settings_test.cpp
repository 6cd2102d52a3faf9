// Loading and merging of the settings files, and the shipped defaults.
#include "platform/app_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/crypto.h"

namespace {

using platform::AppSettings;
using platform::SettingsError;

// GoogleTest builds a new fixture for each test, so each one gets its own folder and its own
// defaults.json.
class AppSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/zorvik-settings-XXXXXX";
    dir_ = mkdtemp(pattern);
    // The defaults hold a text, an integer, a fraction and a boolean, three of them nested, so
    // that merging, dotted keys and type checks all have something to work on.
    Write("defaults.json",
          R"({"server": {"address": "http://a/", "port": 1, "ratio": 0.5}, "flag": true})");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The file is closed before its path is returned. A name may include a subfolder, but that must
  // exist already, since ofstream creates none.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  std::filesystem::path dir_;
};

TEST_F(AppSettingsTest, UserFileReplacesDefaultsKeyByKey) {
  // The user file leaves out port and flag. Port keeps its default 1 although its parent object is
  // present in both files, so objects are merged and not replaced whole.
  const auto user = Write("user.json", R"({"server": {"address": "https://b/", "ratio": 2}})");
  const AppSettings s = AppSettings::Load(dir_ / "defaults.json", user);
  EXPECT_EQ(s.GetString("server.address"), "https://b/");
  EXPECT_EQ(s.GetInt("server.port"), 1);
  // The user's 2 is written as an integer, yet it may replace the default 0.5 and reads back as
  // 2.0.
  EXPECT_DOUBLE_EQ(s.GetDouble("server.ratio"), 2.0);
  EXPECT_TRUE(s.GetBool("flag"));
  // A value of another type yields the fallback too: port exists, but as an integer.
  EXPECT_EQ(s.GetString("server.port", "fallback"), "fallback");
  EXPECT_EQ(s.GetString("server.missing.deeper", "none"), "none");
  EXPECT_FALSE(s.Has("nothing"));
}

TEST_F(AppSettingsTest, BadFilesGiveAnErrorNamingFileAndKey) {
  const auto wrongType = Write("wrong.json", R"({"server": {"port": "eighty"}})");
  // The default's kind decides: port is an integer there, so 1.5 is refused although it is a
  // number.
  const auto floatForInt = Write("float.json", R"({"server": {"port": 1.5}})");
  const auto broken = Write("broken.json", R"({"server": )");
  const auto list = Write("list.json", R"([1, 2])");
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {wrongType, "server.port"},
      {floatForInt, "server.port"},
      {broken, "not valid JSON"},
      {list, "must be an object"},
      {dir_ / "absent.json", "cannot be read"}};
  for (const auto& [file, words] : cases) {
    try {
      AppSettings::Load(dir_ / "defaults.json", file);
      // This failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << file;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
  }
}

TEST_F(AppSettingsTest, ASettingTheProgramReadsMustBeInTheDefaultsWithItsKind) {
  using Kind = AppSettings::Kind;
  // Port is listed under two kinds because an integer also satisfies Number. The reverse does not
  // hold: ratio, 0.5, is refused as Integer below.
  const AppSettings::Required fine[] = {{"server.address", Kind::Text},
                                        {"server.port", Kind::Integer},
                                        {"server.ratio", Kind::Number},
                                        {"server.port", Kind::Number},
                                        {"flag", Kind::Boolean}};
  EXPECT_EQ(AppSettings::Load(dir_ / "defaults.json", std::nullopt, fine).GetInt("server.port"), 1);

  const std::pair<AppSettings::Required, std::string> cases[] = {
      {{"server.port", Kind::Text}, "server.port has the wrong type (expected a text)"},
      {{"server.ratio", Kind::Integer}, "server.ratio has the wrong type (expected an integer)"},
      {{"server", Kind::Text}, "server has the wrong type"},
      {{"flag", Kind::Number}, "flag has the wrong type (expected a number)"},
      {{"server.secret", Kind::Text}, "server.secret is missing"}};
  for (const auto& [setting, words] : cases) {
    // Load takes a list of requirements; one at a time ties each message to its own setting.
    const AppSettings::Required required[] = {setting};
    try {
      AppSettings::Load(dir_ / "defaults.json", std::nullopt, required);
      ADD_FAILURE() << setting.key << " was taken";
    } catch (const SettingsError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find((dir_ / "defaults.json").string()), std::string::npos) << message;
      EXPECT_NE(message.find(words), std::string::npos) << message;
    }
  }
}

TEST_F(AppSettingsTest, UserFileComesFromTheFlagOrTheConfigFolder) {
  EXPECT_THROW(AppSettings::FindUserFile(dir_ / "absent.json"), SettingsError);
  EXPECT_EQ(AppSettings::FindUserFile(dir_ / "defaults.json"), dir_ / "defaults.json");

  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because the setenv call below may invalidate the pointer that getenv
  // returned.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  // A config folder without a settings file is no error and gives no path, unlike a missing file
  // named by the flag, which throws.
  EXPECT_EQ(AppSettings::FindUserFile(std::nullopt), std::nullopt);
  std::filesystem::create_directories(dir_ / "zorvik");
  Write("zorvik/settings.json", "{}");
  EXPECT_EQ(AppSettings::FindUserFile(std::nullopt), dir_ / "zorvik" / "settings.json");
  // An unset variable is not the same as an empty one, so it is removed again instead of being set
  // to "".
  if (old != nullptr) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST(ShippedSettings, HoldTheServerAddressesAndUsableKeyMaterial) {
  const AppSettings s =
      AppSettings::Load(std::filesystem::path(ZORVIK_SOURCE_DATA_DIR) / "settings.json", {});
  EXPECT_TRUE(s.GetString("server.address").ends_with("/api/main/report/"));
  EXPECT_TRUE(s.GetString("server.cashingHost").starts_with("http"));
  EXPECT_EQ(s.GetString("server.wheelUserId").size(), 6u);
  EXPECT_EQ(s.GetString("encrypt.AESKey").size(), 16u);
  const std::string rsa = s.GetString("encrypt.RSAPublicKey");
  std::string symbols = rsa;
  // Line breaks are taken out of a copy so that only the key's symbols are counted; the original
  // keeps them for the checks below.
  std::erase(symbols, '\r');
  std::erase(symbols, '\n');
  EXPECT_EQ(symbols.size(), 392u);
  EXPECT_EQ(std::count(rsa.begin(), rsa.end(), '\n'), 6);
  // The key is parsed with its line breaks still in it, so the decoder has to accept them. A
  // modulus of 256 bytes is a 2048-bit key.
  EXPECT_EQ(platform::crypto::RsaPublicKey::FromBase64(rsa).ModulusBytes(), 256u);
}

}  // namespace
