// The advertising account id comes from the settings, never from the code.
#include <gtest/gtest.h>

#include "ads/AdSlotId.h"
#include "server/server_test_support.h"

namespace {

TEST(AdSlotIdTest, TheAccountIdIsTheSetting) {
  servertest::InstallSettings();
  EXPECT_EQ(AdSlotId::appId(), "zv-ads-7001");
  servertest::InstallSettings([](platform::Json& s) { s["ads"]["appId"] = "zv-ads-other"; });
  EXPECT_EQ(AdSlotId::appId(), "zv-ads-other");
  platform::AppSettings::Install({});
}

}  // namespace
