// One running game without a window: opens the save, loads the design data, builds the
// scenes, steps frames with a given frame time and takes input (touches, widget presses,
// native messages). Tests, the simulator and the desktop program all drive the game
// through it; the desktop adds a window that draws the node tree and feeds the pointer.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/GameData.h"
#include "core/SceneEnums.h"
#include "platform/clock.h"
#include "platform/json_fwd.h"
#include "platform/math.h"

struct GameHostOptions {
  // Where saves live; empty means the user's data folder.
  std::string dataDir;
  // Every commit of the save is synced to the disk before it returns, as a player's save
  // must be. Off for the simulator, whose saves are test data: a killed run still leaves
  // its save whole (the kernel keeps what was written), only a power loss may cost the last
  // commits; the syncs were most of a fast-forwarded run's time.
  bool syncSave = true;
  // A settings file that overrides data/settings.json.
  std::string settingsFile;
  // The design data folder (tables, texts, settings defaults); empty means the one found
  // beside the program or in the source tree (platform::ProgramData).
  std::filesystem::path designDataDir;
  std::uint64_t seed = 1;
  // A manual wall clock that moves with the frames (headless runs are reproducible and
  // fast-forward days in seconds); the desktop uses the real clock.
  bool manualClock = false;
  // Where the manual clock starts; empty means now. A fixed start makes every dump of a
  // seeded script the same from run to run.
  std::optional<platform::UtcTime> startUtc;
  // Real network requests (libcurl); otherwise every request fails at once as offline,
  // which keeps headless runs free of outside traffic.
  bool network = false;
  // The ad backend ("none" or "grant"); empty means the setting "ads.backend".
  std::string ads;
  // What the start scene opens: "board" (the merge board and its battle) or "shooting" (the
  // free-drag shooting mode); empty means the setting "start.sceneID".
  std::string mode;
};

// Why the game could not start: one line for the player or the console.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameHost {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // Starts the game in its first scene; throws StartupError.
  explicit GameHost(GameHostOptions options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  void Step(float unscaledSeconds = kFrameSeconds);
  // Steps whole frames of kFrameSeconds until `seconds` of frame time have passed.
  void Advance(double seconds);

  // A press and its release at a screen point of the reference canvas (two frames).
  void TouchScreen(platform::Vec2 screen);
  // The same at a world point, through the camera of the running scene.
  void TouchWorld(platform::Vec3 world);
  // A finger pressed at `from`, moved to `to` over a few frames and lifted there.
  void DragWorld(platform::Vec3 from, platform::Vec3 to);
  // The phone's back key for one frame: it closes the window on top.
  void Back();
  // Clicks the widget of that name; false with the reason in `error` when it cannot be.
  bool Press(std::string_view widgetName, std::string& error);
  // A message of the native layer to the game's native-callback object.
  void Native(std::string_view method, std::string_view text);

  // Tears the game down and starts it again on the same data folder, as a relaunch would.
  void Restart();
  // The same with the game closed for `away` of wall-clock time in between (manual clock
  // only; with the real clock the time passes as it will), as a player who comes back later.
  void RestartAfter(std::chrono::seconds away);
  // Moves the wall clock (manual clock only).
  void SetUtc(platform::UtcTime utc);

  // The state as one JSON object (scene, time, player, dialog, messages, ...).
  platform::Json Dump();
  // The parts of the dump a player looks at between moves, without building all of it: the
  // widgets a click reaches now (by the names Press takes) and the open window's type name
  // (empty when none is open).
  platform::Json ReachableButtons() const;
  std::string OpenDialog() const;

  const GameHostOptions& options() const { return options_; }

 private:
  void Boot();
  void LoadDesignData();
  void InstallAds();
  // The scene the start scene goes on to, from the mode option or the setting.
  SceneEnums::SceneID StartTarget() const;
  void OpenSave();
  // The network client and the server client, which live outside the scenes.
  void StartServices();
  void Teardown();
  void ShowPendingNotice();

  GameHostOptions options_;
  GameTables tables_;
  std::filesystem::path dataFolder_;
  std::optional<std::string> pendingNotice_;
  bool booted_ = false;
};
