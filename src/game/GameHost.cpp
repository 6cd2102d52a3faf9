// Boot and teardown of a game, stepping, input and the state dump.
#include "game/GameHost.h"

#include <cxxabi.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IOSCallBack.h"
#include "battle/BulletsManager.h"
#include "battle/EnemyManager.h"
#include "board/AutomManager.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/GameCommonVariable.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "economy/BonusManager.h"
#include "economy/CocaManager.h"
#include "economy/DiamondManager.h"
#include "economy/FreeCoinRewardManager.h"
#include "economy/FreeKeepCarManager.h"
#include "economy/GiftRewardManager.h"
#include "economy/LackCoinManager.h"
#include "economy/MoreCoinManager.h"
#include "economy/OfflineManager.h"
#include "economy/ShopManager.h"
#include "game/BoardView.h"
#include "game/Scenes.h"
#include "mode/ShootingRound.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/memory_settings_store.h"
#include "platform/movie.h"
#include "platform/native_host.h"
#include "platform/picture.h"
#include "platform/program_data.h"
#include "platform/random.h"
#include "platform/remote_settings.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/secret_store.h"
#include "platform/sqlite_settings_store.h"
#include "platform/time.h"
#include "platform/ui_events.h"
#include "platform/web_request.h"
#include "server/RedPackCashingManager.h"
#include "server/RedPackText.h"
#include "server/SocketManager.h"
#include "server/WXDataHandler.h"
#include "server/WheelRedPackManager.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/DailyLoginManager.h"
#include "ui/LanguageEnums.h"
#include "ui/MailManager.h"
#include "ui/MessageManager.h"
#include "ui/MissionManager.h"
#include "ui/RandomGiftManager.h"
#include "ui/RedDotManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIGameManager.h"
#include "ui/UnlockManager.h"
#include "ui/WheelLuckyManager.h"

namespace {

// Before the board is built, the cell keys of a grid this large are dumped.
constexpr int kDumpColumns = 4;
constexpr int kDumpRows = 8;

// Search order settles which node wins a shared name: the persistent canvas first, then the active
// scene's canvas, then its world. With no active scene only the persistent canvas is searched. The
// walk in ReachableWidgetNames has to keep this same order, or the dump would offer names that
// Press resolves to another node.
platform::Node* FindWidget(std::string_view name) {
  if (platform::Node* found = platform::SceneManager::persistentCanvas().Find(name)) return found;
  if (platform::Scene* scene = platform::SceneManager::active()) {
    if (platform::Node* found = scene->canvas().Find(name)) return found;
    return scene->world().Find(name);
  }
  return nullptr;
}

// Appends the reachable nodes parent first. An inactive node ends the walk for its whole subtree,
// while an active node that is not reachable itself is still entered, since its children may be.
void CollectReachable(platform::Node& node, const platform::RaycastTargets& targets,
                      std::vector<platform::Node*>& reachable) {
  if (!node.activeInHierarchy()) return;
  if (targets.IsReachable(node)) reachable.push_back(&node);
  for (const auto& child : node.children()) CollectReachable(*child, targets, reachable);
}

// The names a walk looks for, with their lengths marked so that most nodes are passed over
// without hashing their names.
struct WantedNames {
  // Each wanted name maps to null until its first node turns up. The keys are views into the
  // nodes' own name strings, so the nodes must neither be renamed nor destroyed while this is in
  // use.
  std::unordered_map<std::string_view, platform::Node*> first;
  // Bit n stands for a name of n characters, and bit 63 for 63 or more. A set bit only means a
  // name may match; the map decides.
  std::bitset<64> lengths;
  // How many names still map to null. The walk stops when it falls to zero.
  std::size_t left = 0;

  void Add(std::string_view name) {
    // A repeated name is counted once. Counting it twice would keep the walk going to the end,
    // because only the first node of a name lowers the count.
    if (first.emplace(name, nullptr).second) ++left;
    // Clamped to the last bit: a name of 70 characters sets bit 63, and FindFirst clamps in the
    // same way when it tests.
    lengths.set(std::min<std::size_t>(name.size(), lengths.size() - 1));
  }
};

// Records the first node of each wanted name in `Node::Find`'s order (the node, then its
// children depth first); true once every wanted name has its node.
bool FindFirst(platform::Node& node, WantedNames& wanted) {
  const std::string& name = node.name();
  if (wanted.lengths.test(std::min<std::size_t>(name.size(), wanted.lengths.size() - 1))) {
    // The check for an empty slot keeps the earliest node. Without it a later namesake would
    // replace that node and lower the count a second time.
    if (const auto it = wanted.first.find(name); it != wanted.first.end() && !it->second) {
      it->second = &node;
      if (--wanted.left == 0) return true;
    }
  }
  for (const auto& child : node.children()) {
    if (FindFirst(*child, wanted)) return true;
  }
  return false;
}

// The widgets a click would reach now, by the names `press` takes.
platform::Json ReachableWidgetNames() {
  // One set of raycast targets serves both canvases, so every node in the list is judged against
  // the same state.
  const platform::RaycastTargets targets;
  std::vector<platform::Node*> reachable;
  platform::Scene* scene = platform::SceneManager::active();
  CollectReachable(platform::SceneManager::persistentCanvas(), targets, reachable);
  if (scene) CollectReachable(scene->canvas(), targets, reachable);
  // A name counts only when `press` would find this very node under it: the first node of
  // that name where FindWidget looks, in its order, found in one walk for all the names.
  WantedNames wanted;
  for (platform::Node* node : reachable) wanted.Add(node->name());
  // The chain moves to the next tree only while names are still missing, and the scene's trees are
  // entered only if there is a scene. The test for zero comes first because FindFirst reports
  // completion only on finding a name; with nothing wanted it would walk whole trees and return
  // false.
  if (wanted.left > 0 && !FindFirst(platform::SceneManager::persistentCanvas(), wanted) && scene &&
      !FindFirst(scene->canvas(), wanted)) {
    FindFirst(scene->world(), wanted);
  }
  platform::Json names = platform::Json::array();
  for (platform::Node* node : reachable) {
    // Compares nodes, not names. If a reachable "Close" sits in the scene and another "Close"
    // exists on the persistent canvas, the scene's one is left out, since Press would resolve the
    // name to the persistent one.
    if (wanted.first[node->name()] == node) names.push_back(node->name());
  }
  return names;
}

// Every setting the game reads, with the kind of value it takes.
constexpr platform::AppSettings::Required kSettings[] = {
    {"server.address", platform::AppSettings::Kind::Text},
    {"server.cashingHost", platform::AppSettings::Kind::Text},
    {"server.caFile", platform::AppSettings::Kind::Text},
    {"server.wheelUserId", platform::AppSettings::Kind::Text},
    {"encrypt.AESKey", platform::AppSettings::Kind::Text},
    {"encrypt.RSAPublicKey", platform::AppSettings::Kind::Text},
    {"wechat.appId", platform::AppSettings::Kind::Text},
    {"wechat.secret", platform::AppSettings::Kind::Text},
    {"wechat.address", platform::AppSettings::Kind::Text},
    {"wechat.code", platform::AppSettings::Kind::Text},
    {"remote.source", platform::AppSettings::Kind::Text},
    {"pages.store", platform::AppSettings::Kind::Text},
    {"ads.appId", platform::AppSettings::Kind::Text},
    {"ads.backend", platform::AppSettings::Kind::Text},
    {"start.sceneID", platform::AppSettings::Kind::Text},
};

// What the design data lets saved values be: units up to the last one with a suffix, player
// levels up to the last row of the level table.
PlayerData::Limits SaveLimits(const GameTables& tables) {
  return {.largestUnit = static_cast<int>(tables.Unit._UnitProperties.size()),
          .maxLevel = tables.LevelData.GetMaxLevel()};
}

// The open dialog's type name, as the dump reports it.
platform::Json DialogName() {
  // Gives JSON null when there is no application manager or no open dialog, which OpenDialog turns
  // into an empty string.
  const ApplicationManager* manager = ApplicationManager::Instance;
  if (!manager || !manager->_IDialog) return nullptr;
  // typeid is applied to the object through a reference, so it names the dialog's actual class;
  // applied to the pointer it would name only the pointer's type.
  const IDialog& dialog = *manager->_IDialog;
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
  // If demangling fails, the raw type name is reported instead of nothing.
  std::string name = status == 0 && demangled ? demangled : typeid(dialog).name();
  // __cxa_demangle allocates its result with malloc, so it must go back through free. The text has
  // been copied by now, and free accepts null after a failure.
  std::free(demangled);
  return name;
}

// The enemy side and the battle's HUD elements; only the battle level before the game scene.
// The currency windows, by manager name; each says whether it is open and what it shows.
platform::Json CurrencyWindowsToJson() {
  platform::Json windows = platform::Json::object();
  // Generic because each manager has its own type. A null instance adds no key at all, so a
  // missing name means the window does not exist, as opposed to existing and being closed.
  const auto add = [&windows](const char* name, const auto* window) {
    if (window) windows[name] = window->ToJson();
  };
  add("DiamondManager", DiamondManager::Instance);
  add("CocaManager", CocaManager::Instance);
  add("LackCoinManager", LackCoinManager::Instance);
  add("MoreCoinManager", MoreCoinManager::Instance);
  add("FreeCoinRewardManager", FreeCoinRewardManager::Instance);
  add("FreeKeepCarManager", FreeKeepCarManager::Instance);
  return windows;
}

// Starts from the enemy manager's own object, or from the round number alone when there is none,
// and adds keys for whichever managers exist. Readers must expect the remaining keys to be absent.
platform::Json BattleToJson() {
  const EnemyManager* enemies = EnemyManager::Instance;
  platform::Json battle =
      enemies ? enemies->BattleToJson() : platform::Json{{"LevelRound", PlayerData::LevelRound}};
  if (const GameManager* board = GameManager::Instance) {
    battle["death_line_y"] = board->GetTransformStartPosition1().y;
  }
  if (const BulletsManager* bullets = BulletsManager::Instance) {
    battle["bullets"] = bullets->size_bullets;
  }
  const UIGameManager* hud = UIGameManager::Instance;
  if (hud) battle["hud"] = hud->BattleHudToJson();
  if (const GameManager* board = GameManager::Instance) {
    // The flow section appears only with a board. The HUD's values form its base when there is a
    // HUD, and the board's three flags are added over them.
    platform::Json flow = hud ? hud->FlowHudToJson() : platform::Json::object();
    flow["Is_game_over_loading"] = board->Is_game_over_loading;
    flow["onShowRevival"] = board->onShowRevival;
    flow["invincible"] = board->isInvincible();
    battle["flow"] = std::move(flow);
  }
  return battle;
}

}  // namespace

GameHost::GameHost(GameHostOptions options) : options_(std::move(options)) {
  // One tally per host: it runs on across restarts, as the session does.
  Ledger::ResetTally();
  if (options_.manualClock) {
    // Set before Boot so that everything started there already reads the manual time. Without a
    // given start time the clock begins at the real current time and from then on moves only when
    // told to.
    platform::Clock::SetManual(options_.startUtc.value_or(std::chrono::system_clock::now()));
  }
  Boot();
}

// The game is taken down first, while the manual clock still holds, and only then does the clock
// return to system time.
GameHost::~GameHost() {
  Teardown();
  if (options_.manualClock) platform::Clock::UseSystem();
}

// The order matters: settings must be loaded before the ads, the start target and the services
// read them, and the save store must be installed before the services and the startup hook use it.
void GameHost::Boot() {
  // Every boot seeds again with the same value, so a restarted game begins the same random
  // sequence instead of continuing the old one.
  platform::Random::Seed(options_.seed);
  // Bad design data or settings stop the start before anything is opened or written.
  LoadDesignData();
  InstallAds();
  // Resolved before the save is opened, so an unknown mode or start scene stops the boot without
  // touching the data folder.
  const SceneEnums::SceneID next = StartTarget();
  OpenSave();
  StartServices();
  // This only registers the load; the scene manager decides when it runs. The hook captures this
  // host and reads its tables, so both must still exist at that time.
  platform::SceneManager::SetStartupHook([this] {
    PlayerData::Load(SaveLimits(tables_));
    // The texts of the saved language; a missing file keeps the default's (and is logged).
    if (PlayerData::DefaultLanguage != LanguageEnums::GetLanguageSupportDefault() &&
        !ApplicationLanguage::ChangeLanguage(PlayerData::DefaultLanguage)) {
      // Writing the default back keeps the recorded language in step with the texts really loaded.
      // Otherwise the player data would name a language whose texts are not in use.
      PlayerData::DefaultLanguage = std::string(LanguageEnums::GetLanguageSupportDefault());
    }
  });
  Scenes::RegisterAll(tables_, next);
  // Teardown does nothing while this is false. It is set before the first scene loads, so whatever
  // that scene starts is covered by the resets.
  booted_ = true;
  platform::SceneManager::LoadScene(Scenes::kStartScene);
}

// Loads the tables, the movie folder, the texts and the settings in turn, and turns each kind of
// failure into a StartupError, so a caller has one type to catch.
void GameHost::LoadDesignData() {
  std::string error;
  const std::filesystem::path design =
      platform::ProgramData::Locate(platform::ProgramData::Places(options_.designDataDir), error);
  if (design.empty()) throw StartupError(error);
  // The tables are checked against the largest board, rows times columns, so the limit follows
  // BoardView's constants.
  if (const auto fault =
          tables_.Load(design / "tables", BoardView::kMaxRow * BoardView::kMaxColumn)) {
    throw StartupError(fault->Message());
  }
  platform::Movie::SetClipFolder(design / "movies");
  if (const auto fault = ApplicationLanguage::Load(design / "lang")) {
    throw StartupError(*fault);
  }
  try {
    std::optional<std::filesystem::path> userFile;
    // An empty option is passed on as no value rather than as an empty path, leaving FindUserFile
    // to tell "not given" from "given".
    if (!options_.settingsFile.empty()) userFile = options_.settingsFile;
    platform::AppSettings::Install(platform::AppSettings::Load(
        design / "settings.json", platform::AppSettings::FindUserFile(userFile), kSettings));
  } catch (const platform::SettingsError& e) {
    throw StartupError(e.what());
  }
}

void GameHost::InstallAds() {
  // A backend named in the options wins over the setting, and a missing setting means kNoProvider.
  // A misspelt option is not replaced by the setting: it reaches MakeBackend and stops the start.
  const std::string name = options_.ads.empty() ? platform::AppSettings::Current().GetString(
                                                      "ads.backend", AdsManager::kNoProvider)
                                                : options_.ads;
  std::unique_ptr<IAdBackend> backend = AdsManager::MakeBackend(name);
  if (!backend) {
    throw StartupError("unknown ad backend \"" + name + "\" (expected \"" +
                       std::string(AdsManager::kNoProvider) + "\" or \"" +
                       std::string(AdsManager::kGrant) + "\")");
  }
  AdsManager::Install(std::move(backend));
}

// The mode option comes first and the setting is read only when the option is empty. Names are
// matched exactly, with no default scene: for example "Board" is refused, not taken as "board".
SceneEnums::SceneID GameHost::StartTarget() const {
  using SceneID = SceneEnums::SceneID;
  if (options_.mode == "board") return SceneID::SceneDev;
  if (options_.mode == "shooting") return SceneID::SceneMode;
  if (!options_.mode.empty()) {
    throw StartupError("unknown mode \"" + options_.mode +
                       "\" (expected \"board\" or \"shooting\")");
  }
  const std::string scene = platform::AppSettings::Current().GetString("start.sceneID");
  if (scene == "SceneDev") return SceneID::SceneDev;
  if (scene == "SceneMode") return SceneID::SceneMode;
  throw StartupError("setting start.sceneID must be \"SceneDev\" or \"SceneMode\", not \"" + scene +
                     "\"");
}

// Finds the folder, prepares it, then opens the store in it; each step needs the one before and
// throws with its own message. The stores are installed only after all three succeed.
void GameHost::OpenSave() {
  std::string error;
  dataFolder_ = platform::DataFolder::Resolve(options_.dataDir, error);
  if (dataFolder_.empty()) throw StartupError(error);
  if (const std::string problem = platform::DataFolder::Prepare(dataFolder_); !problem.empty()) {
    throw StartupError(problem);
  }
  auto opened = platform::SqliteSettingsStore::OpenInFolder(
      dataFolder_, options_.syncSave ? platform::SqliteSettingsStore::Sync::Full
                                     : platform::SqliteSettingsStore::Sync::Unsynced);
  if (!opened.store) throw StartupError(opened.error);
  // Kept for later because showing it takes a MessageManager, which appears with the scenes;
  // ShowPendingNotice delivers it after a step.
  if (!opened.notice.empty()) pendingNotice_ = opened.notice;
  platform::SettingsStore::Install(std::move(opened.store));
  platform::SecretStore::Install(
      std::make_unique<platform::FileSecretStore>(dataFolder_ / "secrets"));
}

// The web client goes in first, because the remote settings fetch and the server client that
// follow may send requests through it.
void GameHost::StartServices() {
  if (options_.network) {
    platform::WebClient::Install(
        platform::MakeCurlWebClient({platform::AppSettings::Current().GetString("server.caFile")}));
  } else {
    platform::WebClient::Install(std::make_unique<platform::MemoryWebClient>());
    // Once per program: a restart starts the services again.
    static bool told = false;
    if (!std::exchange(told, true)) {
      platform::Log::Info("offline run: no report server, so no reports and no cash-out");
    }
  }
  // Looks up the current client on each poll instead of capturing one, so it follows a
  // replacement. Teardown removes the listener; otherwise each restart would add another and poll
  // several times a frame.
  platform::FrameLoop::pollers().AddListener([] { platform::WebClient::Current().Poll(); });
  platform::RemoteSettings::Fetch(platform::AppSettings::Current().GetString("remote.source"));
  // The server client outlives scene switches: the start scene waits on it.
  auto& socket =
      platform::SceneManager::persistentWorld().AddChild("SocketManager").Add<SocketManager>();
  // The server client reaches the ads only through this callback, so it needs no knowledge of
  // AdsManager.
  socket.preloadAd = [](int space) { AdsManager::LoadAd(space); };
  // The node must carry exactly this name, since Native addresses its messages to kObjectName.
  platform::SceneManager::persistentWorld()
      .AddChild(std::string(IOSCallBack::kObjectName))
      .Add<IOSCallBack>();
  // The handler is static and can outlive this socket, so it looks the instance up at each call
  // and drops the code if there is none, instead of holding a reference.
  IOSCallBack::wxAccessTokenHandler = [](std::string_view code) {
    if (SocketManager::instance) SocketManager::instance->RequestWXAccess_token(code);
  };
  // The desktop has no WeChat authorisation: a code may come from the settings instead.
  const std::string code = platform::AppSettings::Current().GetString("wechat.code");
  // Sent only when a code is configured and no login is recorded, so a restart with a login in
  // place does not ask again.
  if (!code.empty() && !WXDataHandler::instance().IsLogin) socket.RequestWXAccess_token(code);
}

// Puts the process-wide state back so that another Boot can follow in the same program. A second
// call returns at once, which lets the destructor run it whatever came before.
void GameHost::Teardown() {
  if (!booted_) return;
  booted_ = false;
  // The frame loop and its pollers go first, so nothing is stepped or polled while the services
  // behind them are being replaced.
  platform::FrameLoop::Reset();
  platform::FrameLoop::pollers().RemoveAllListeners();
  platform::WebClient::Install(std::make_unique<platform::MemoryWebClient>());
  platform::Application::Reset();
  platform::NativeHost::Reset();
  AdsManager::Reset();
  platform::Audio::Reset();
  platform::Screen::Reset();
  platform::Pictures::Reset();
  GameCommonVariable::Reset();
  Contains::Reset();
  PlayerData::Reset();
  RandomGiftManager::Reset();
  RedDot::MailManager::Reset();
  RedDot::RedDotManager::Reset();
  WXDataHandler::Reset();
  platform::RemoteSettings::Reset();
  // The result is dropped on purpose: taking the texts empties the list, so the next boot's first
  // dump does not report messages from this run.
  MessageManager::TakeShownTexts();
  // Closes the save file.
  platform::SettingsStore::Install(std::make_unique<platform::MemorySettingsStore>());
  platform::SecretStore::Install(std::make_unique<platform::MemorySecretStore>());
}

// Options carry over and the save is read again from its folder, much as if the program had been
// closed and reopened.
void GameHost::Restart() {
  Teardown();
  Boot();
}

// The clock moves between the two halves, so the old game never sees the jump and the new one
// boots already at the later time. With 3600 seconds the next boot finds itself an hour on. On the
// system clock the span is ignored.
void GameHost::RestartAfter(std::chrono::seconds away) {
  Teardown();
  if (options_.manualClock) platform::Clock::Advance(away);
  Boot();
}

// Has no effect on the system clock, so callers need not check which clock is in use.
void GameHost::SetUtc(platform::UtcTime utc) {
  if (options_.manualClock) platform::Clock::SetManual(utc);
}

// The clock moves before the frame runs, so code in the frame sees the time at its end. The notice
// is tried afterwards, since this very frame may have created the MessageManager.
void GameHost::Step(float unscaledSeconds) {
  if (options_.manualClock)
    platform::Clock::Advance(std::chrono::duration<double>(unscaledSeconds));
  platform::FrameLoop::Step(unscaledSeconds);
  ShowPendingNotice();
}

void GameHost::Advance(double seconds) {
  // Rounds to whole frames: a span worth 2.4 frames steps twice, one worth 2.6 three times. Less
  // than half a frame, or a negative span, steps none.
  const long long frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames; ++i) Step(kFrameSeconds);
}

void GameHost::ShowPendingNotice() {
  if (pendingNotice_ && MessageManager::Instance) {
    MessageManager::Instance->ShowMessage(*pendingNotice_, 3.0f);
    // Cleared once handed over, so later steps do not show it again. Until a MessageManager exists
    // it stays pending.
    pendingNotice_.reset();
  }
}

// Press and release get a frame each, so the game sees the finger down in one frame and up in the
// next.
void GameHost::TouchScreen(platform::Vec2 screen) {
  platform::Input::QueuePress(screen);
  Step();
  platform::Input::QueueRelease(screen);
  Step();
}

void GameHost::Back() {
  platform::Input::QueueBack();
  Step();
}

void GameHost::TouchWorld(platform::Vec3 world) {
  const platform::Camera* camera = platform::Camera::main();
  // Without a main camera the world x and y are used as screen coordinates unchanged.
  TouchScreen(camera ? camera->WorldToScreenPoint(world) : world.XY());
}

// Takes ten frames in all: one for the press, eight for the moves and one for the release.
void GameHost::DragWorld(platform::Vec3 from, platform::Vec3 to) {
  const platform::Camera* camera = platform::Camera::main();
  const auto screen = [camera](platform::Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world) : world.XY();
  };
  constexpr int kMoveFrames = 8;
  platform::Input::QueuePress(screen(from));
  Step();
  for (int i = 1; i <= kMoveFrames; ++i) {
    // Moves in equal parts: i = 2 gives 2/8, a quarter of the way, and i = 8 lands on the target,
    // where the release follows. The cast is needed because integer division would give 0 for
    // every step but the last.
    platform::Input::QueueMove(screen(from + (to - from) * (static_cast<float>(i) / kMoveFrames)));
    Step();
  }
  platform::Input::QueueRelease(screen(to));
  Step();
}

// Returns false with the reason in error, without stepping a frame, when the name is unknown or
// the widget is covered. On success error is left as it was.
bool GameHost::Press(std::string_view widgetName, std::string& error) {
  platform::Node* node = FindWidget(widgetName);
  if (!node) {
    error = "no widget named \"" + std::string(widgetName) + "\"";
    return false;
  }
  // A finger cannot press what an overlay or a dialog covers, and neither can a script.
  if (!platform::UiEvents::IsReachable(*node)) {
    error = "widget \"" + std::string(widgetName) + "\" cannot be pressed now";
    return false;
  }
  // The click goes straight to the widget, not through queued touch input. Its handlers or the
  // next frame may destroy the node, so it must not be used after this.
  platform::UiEvents::Click(*node);
  Step();
  return true;
}

void GameHost::Native(std::string_view method, std::string_view text) {
  platform::NativeHost::Send(IOSCallBack::kObjectName, method, text);
  Step();
}

platform::Json GameHost::ReachableButtons() const { return ReachableWidgetNames(); }

std::string GameHost::OpenDialog() const {
  const platform::Json name = DialogName();
  return name.is_string() ? name.get<std::string>() : std::string();
}

// Not a pure read: it takes the shown messages, so each dump changes what the next one reports.
// Sections whose manager does not exist are mostly written as empty values, which keeps their keys
// present.
platform::Json GameHost::Dump() {
  platform::Json dump = platform::Json::object();
  const platform::Scene* scene = platform::SceneManager::active();
  dump["scene"] = scene ? platform::Json(scene->name()) : platform::Json(nullptr);
  dump["time"] = platform::Time::time();
  const GameManager* board = GameManager::Instance;
  dump["player"] = board ? PlayerData::ToJson(board->_MaxColumn, board->_MaxRow)
                         : PlayerData::ToJson(kDumpColumns, kDumpRows);
  dump["board"] = board ? board->BoardToJson() : platform::Json::array();
  dump["hud"] =
      UIGameManager::Instance ? UIGameManager::Instance->HudToJson() : platform::Json::object();
  // Must follow the assignment of the HUD section, which would otherwise overwrite it. The windows
  // are listed even when there is no HUD.
  dump["hud"]["windows"] = CurrencyWindowsToJson();
  // Null means there is no HUD, which a plain 0 could not be told apart from having no hearts.
  dump["hearts"] = UIGameManager::Instance ? platform::Json(UIGameManager::Instance->heart)
                                           : platform::Json(nullptr);
  dump["battle"] = BattleToJson();
  dump["shop"] =
      ShopManager::Instance ? ShopManager::Instance->ShopToJson() : platform::Json::object();
  dump["missions"] = MissionManager::Instance ? MissionManager::Instance->MissionsToJson()
                                              : platform::Json::object();
  dump["daily_login"] = DailyLoginManager::Instance ? DailyLoginManager::Instance->ToJson()
                                                    : platform::Json::object();
  dump["tutorial"] =
      TutorialManager::Instance ? TutorialManager::Instance->ToJson() : platform::Json::object();
  dump["unlock"] =
      UnlockManager::Instance ? UnlockManager::Instance->ToJson() : platform::Json::object();
  dump["random_gift"] = RandomGiftManager::Instance ? RandomGiftManager::Instance->ToJson()
                                                    : platform::Json::object();
  dump["wheel"] = WheelLuckyManager::Instance ? WheelLuckyManager::Instance->ToJson()
                                              : platform::Json::object();
  // Both values come from the ledger, so they are present and agree even when no red pack window
  // exists.
  dump["red_pack"] = {{"balance", RedPackText::TwoDecimals(Ledger::RedPackFen())},
                      {"fen", Ledger::RedPackFen()}};
  dump["wheel_red_pack"] = WheelRedPackManager::Instance ? WheelRedPackManager::Instance->ToJson()
                                                         : platform::Json::object();
  dump["cashing"] = RedPackCashingManager::Instance ? RedPackCashingManager::Instance->ToJson()
                                                    : platform::Json::object();
  dump["offline"] =
      OfflineManager::Instance ? OfflineManager::Instance->ToJson() : platform::Json::object();
  dump["bonus"] =
      BonusManager::Instance ? BonusManager::Instance->ToJson() : platform::Json::object();
  dump["key_chest"] = GiftRewardManager::Instance ? GiftRewardManager::Instance->ToJson()
                                                  : platform::Json::object();
  dump["rewards_in_flight"] =
      GameActionManager::Instance ? GameActionManager::Instance->InFlightCount() : 0;
  dump["dialog"] = DialogName();
  dump["buttons"] = ReachableButtons();
  // Lists the messages shown since the last take, whereas the channels below list what is on
  // display now. A second dump straight after this one repeats the channels but not these
  // messages.
  dump["messages"] = MessageManager::TakeShownTexts();
  platform::Json channels = platform::Json::object();
  if (MessageManager::Instance) {
    for (const auto& [channel, text] : MessageManager::Instance->ShowingTexts()) {
      channels[channel] = text;
    }
  }
  dump["message_channels"] = channels;
  // The tally is cleared only when a host is constructed, so after a restart it still includes
  // what was counted before.
  dump["ledger"] = Ledger::TallyToJson();
  dump["automerge"] =
      AutomManager::Instance ? AutomManager::Instance->ToJson() : platform::Json::object();
  dump["red_dots"] = RedDot::RedDotManager::Instance().ToJson();
  dump["shooting"] =
      ShootingRound::Instance ? ShootingRound::Instance->ToJson() : platform::Json::object();
  return dump;
}
