// The remote-settings source: a JSON file or an address read once, its completion event,
// and the fallbacks of values it does not give.
#include "platform/remote_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/web_request.h"
#include "support/temp_folder.h"

namespace {

// Drives the remote settings through one Fetch call that takes either a file path or a web
// address, then reads the values with typed getters that carry a fallback. A file is finished when
// Fetch returns, whereas an address stays open until the web client delivers its answer. The
// settings and the installed client are static state, so the fixture clears both after each test.
class RemoteSettingsTest : public testing::Test {
 protected:
  ~RemoteSettingsTest() override {
    platform::RemoteSettings::Reset();
    platform::WebClient::Install(nullptr);
  }
  std::string File(const std::string& text) {
    const auto path = folder.Path() / "remote.json";
    std::ofstream(path) << text;
    return path.string();
  }
  testing_support::TempFolder folder;
};

TEST_F(RemoteSettingsTest, AFileGivesItsValuesAndAnythingElseTheDefaults) {
  int completions = 0;
  platform::RemoteSettings::completed().AddListener([&] { ++completions; });
  platform::RemoteSettings::Fetch(File(
      R"({"update_version": 2019052802, "update_skip": true, "notification_time": 600,
          "big": 99999999999, "text": "1"})"));
  // The listener is added before Fetch because a file raises the event during the call.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(platform::RemoteSettings::IsCompleted());
  EXPECT_EQ(platform::RemoteSettings::GetInt64("update_version", 0), 2019052802);
  EXPECT_TRUE(platform::RemoteSettings::GetBool("update_skip", false));
  EXPECT_EQ(platform::RemoteSettings::GetInt("notification_time", 36000), 600);
  // 99999999999 is above 2147483647, the largest 32-bit int, so GetInt gives the fallback 7 while
  // GetInt64 returns the number itself.
  EXPECT_EQ(platform::RemoteSettings::GetInt("big", 7), 7);
  EXPECT_EQ(platform::RemoteSettings::GetInt64("big", 7), 99999999999);
  EXPECT_EQ(platform::RemoteSettings::GetInt("text", 7), 7);
  EXPECT_FALSE(platform::RemoteSettings::GetBool("text", false));

  for (const std::string& source :
       {File("[1, 2]"), File("{oops"), (folder.Path() / "missing.json").string(), std::string()}) {
    SCOPED_TRACE(source);
    platform::RemoteSettings::Fetch(source);
    // The value from the first fetch is gone: a fetch without usable values does not leave the
    // earlier ones in place.
    EXPECT_EQ(platform::RemoteSettings::GetInt64("update_version", 0), 0);
  }
  // A failed fetch completes too, so the first one and the four in the loop make 5.
  EXPECT_EQ(completions, 5);
}

TEST_F(RemoteSettingsTest, AnAddressCompletesWhenItsAnswerArrives) {
  auto client = std::make_unique<platform::MemoryWebClient>();
  // The reference is taken before the client is moved into Install, so the test can still steer it
  // afterwards.
  platform::MemoryWebClient& web = *client;
  platform::WebClient::Install(std::move(client));
  // Answering with no response leaves the request waiting, which lets the test see the state
  // before completion.
  web.SetResponder([](const platform::WebRequestOptions&) -> std::optional<platform::WebResponse> {
    return std::nullopt;
  });
  platform::RemoteSettings::Fetch("https://config.example.com/zorvik.json");
  EXPECT_FALSE(platform::RemoteSettings::IsCompleted());
  ASSERT_EQ(web.Sent().size(), 1u);
  EXPECT_EQ(web.Sent()[0].url, "https://config.example.com/zorvik.json");
  web.CompleteOldest({platform::WebResult::Success, 200, "", R"({"update_skip": true})"});
  web.Poll();
  EXPECT_TRUE(platform::RemoteSettings::IsCompleted());
  EXPECT_TRUE(platform::RemoteSettings::GetBool("update_skip", false));
}

}  // namespace
