// The device record of the loading screen.
#include "server/Loading.h"

#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "platform/app_settings.h"
#include "platform/json.h"
#include "server/SocketManager.h"

namespace {

// Record keys and the settings that hold their fixed values.
constexpr std::pair<const char*, const char*> kDeviceValues[] = {
    {"device_model", "device.model"},
    {"device_system", "device.system"},
    {"device_uuid", "device.uuid"},
    {"package_version", "device.packageVersion"},
    {"package_identifier", "device.packageIdentifier"},
    {"idfa", "device.idfa"},
    {"idfv", "device.idfv"},
};

}  // namespace

Loading::Loading() : _json(std::make_unique<platform::Json>(platform::Json::object())) {}
Loading::~Loading() = default;

void Loading::Start() {
  platform::Json& record = *_json;
  record["game_id"] = "8";
  record["package_id"] = "10";
  const platform::AppSettings& settings = platform::AppSettings::Current();
  for (const auto& [key, setting] : kDeviceValues) record[key] = settings.GetString(setting);
  // The record is complete from the start, so device messages of the native layer are
  // heard and change nothing.
  Notification::NotificationCenter::Default().Register(
      NotificationKey::LoadingGame, this, [](const Notification::NotificationMessage&) {});
  loadProgress(LoadProgress::Init);
}

void Loading::OnDestroy() {
  Notification::NotificationCenter::Default().RemoveRegister(NotificationKey::LoadingGame, this);
}

void Loading::loadProgress(LoadProgress value) {
  if (value == _loadProgress) return;
  _loadProgress = value;
  SocketManager* socket = SocketManager::instance;
  if (value == LoadProgress::Init) {
    if (socket) socket->userJson = std::make_unique<platform::Json>(*_json);
    loadProgress(LoadProgress::LoadGame);
  } else if (value == LoadProgress::LoadGame && socket) {
    socket->PostInit();
  }
}
