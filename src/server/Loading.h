// The loading screen's device record: game and package ids with the device values of the
// build (settings "device.*"), handed to the server client, which then takes its
// advertising and vendor ids from it.
#pragma once

#include <memory>

#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/widgets.h"

class Loading : public platform::Behaviour {
 public:
  enum class LoadProgress {
    None = 0,
    GetDeviceModel = 1,
    GetSystemVersion = 2,
    GetUUID = 3,
    GetAppVersion = 4,
    GetAppIdentifier = 5,
    GetIDFV = 6,
    GetIDFA = 7,
    Init = 8,
    LoadGame = 9,
  };

  Loading();
  ~Loading() override;

  platform::Text* loadingText = nullptr;

  LoadProgress loadProgress() const { return _loadProgress; }
  // Setting the current value does nothing; Init hands the record over and moves on to
  // LoadGame, which lets the server client take its values.
  void loadProgress(LoadProgress value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<platform::Json> _json;
  LoadProgress _loadProgress = LoadProgress::None;
};
