// The loading screen's device record: made from the build's device settings at start and
// handed to the server client, which takes its advertising and vendor ids and tablet flag.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Common.h"
#include "platform/json.h"
#include "server/SocketManager.h"
#include "support/game_session.h"
#include "support/temp_folder.h"

namespace {

using testing_support::GameSession;

TEST(LoadingTest, TheDeviceRecordReachesTheServerClient) {
  const std::pair<const char*, bool> models[] = {{"iPhone11,8", false}, {"iPad8,1", true}};
  for (const auto& [model, pad] : models) {
    SCOPED_TRACE(model);
    testing_support::TempFolder folder;
    const auto settings = folder.Path() / "settings.json";
    std::ofstream(settings)
        << platform::Json{{"device", {{"model", model}, {"idfa", "A-1"}}}}.dump();
    GameSession session({}, GameSession::Player::New,
                        [&](GameHostOptions& o) { o.settingsFile = settings.string(); });
    const SocketManager& socket = *SocketManager::instance;
    ASSERT_TRUE(socket.userJson);
    const platform::Json& record = *socket.userJson;
    EXPECT_EQ(record["game_id"], "8");
    EXPECT_EQ(record["package_id"], "10");
    EXPECT_EQ(record["device_model"], model);
    EXPECT_EQ(record["package_identifier"], "com.zorvik.carmerge");
    for (const char* key : {"device_system", "device_uuid", "package_version", "idfv"}) {
      EXPECT_FALSE(record[key].get<std::string>().empty()) << key;
    }
    EXPECT_EQ(socket._idfa, "A-1");
    EXPECT_EQ(socket._idfv, "00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(Common::isPad, pad);
  }
}

}  // namespace
