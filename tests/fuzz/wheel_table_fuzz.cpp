// Any wheel table, as rows the reader accepts, filed into the red-pack wheel's rounds and
// chosen from for a few spins, plain and doubled: no input may stop the load half-way, draw
// for ever or read outside a table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_setup.h"
#include "platform/memory_settings_store.h"
#include "platform/node.h"
#include "platform/settings_store.h"
#include "server/RedPackWheelServerData.h"
#include "server/WheelRedPackManager.h"
#include "ui/WheelLuckyManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string error;
  const std::string json =
      "{\"data\":" + std::string(reinterpret_cast<const char*>(data) + 2, size - 2) + "}";
  const std::optional<RedPackWheelServerResult> table = RedPackWheelServerResult::Read(json, error);
  if (!table) return 0;
  platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  platform::SettingsStore::Current().SetInt("SpinCount", data[0] % 8);
  platform::Node node("WheelRedPackManager");
  auto& wheel = node.Add<WheelRedPackManager>();
  wheel._WheelLuckyData._WheelLuckyProperties.resize(data[1] % 10);
  wheel.OnWheelTable(true, table->data);
  for (int spin = 0; spin < 3; ++spin) {
    wheel.isDouble = (data[1] >> spin) & 1;
    wheel.UpdateWheelData();
    (void)wheel._WheelLuckyData.GetWheelData(
        WheelLuckyManager::GetRandomReward(wheel._WheelLuckyData));
  }
  return 0;
}
