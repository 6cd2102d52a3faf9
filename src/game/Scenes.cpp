// The start scene shows the wait label; the game scene holds every manager and view.
#include "game/Scenes.h"

#include "core/ActionEventDispatcher.h"
#include "core/ApplicationManager.h"
#include "core/BackKey.h"
#include "core/CameraManager.h"
#include "core/CanvasScalerMode.h"
#include "core/GameData.h"
#include "core/GameInstance.h"
#include "core/LoadingManager.h"
#include "core/MissionEventDispatcher.h"
#include "core/SaveManager.h"
#include "core/SceneEnums.h"
#include "core/TimeManager.h"
#include "game/AutomBuilder.h"
#include "game/BattleBuilder.h"
#include "game/BoardBuilder.h"
#include "game/BonusBuilder.h"
#include "game/BoostBuilder.h"
#include "game/CurrencyBuilder.h"
#include "game/DailyLoginBuilder.h"
#include "game/EffectsBuilder.h"
#include "game/EnemyBuilder.h"
#include "game/FlowBuilder.h"
#include "game/KeyChestBuilder.h"
#include "game/MessageBuilder.h"
#include "game/MissionBuilder.h"
#include "game/OfflineBuilder.h"
#include "game/RandomGiftBuilder.h"
#include "game/RedPackCashingBuilder.h"
#include "game/SettingsBuilder.h"
#include "game/ShootingModeBuilder.h"
#include "game/ShopBuilder.h"
#include "game/SmallPanelsBuilder.h"
#include "game/SoundBuilder.h"
#include "game/TutorialBuilder.h"
#include "game/UnlockBuilder.h"
#include "game/WheelLuckyBuilder.h"
#include "game/WheelRedPackBuilder.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "server/Loading.h"
#include "server/RemoteManager.h"
#include "server/SocketManager.h"
#include "ui/MessageManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIGameManager.h"

namespace {

// Shared by all the scenes registered below: a main camera in the world and the scaler on the
// canvas. BuildGameScene reads Camera::main() right after this call, so the camera has to be set
// as main here.
void AddCamera(platform::Scene& scene) {
  platform::Node& node = scene.world().AddChild("Main Camera");
  platform::Camera::SetMain(&node.Add<platform::Camera>());
  node.Add<CameraManager>();
  scene.canvas().Add<CanvasScalerMode>();
}

// Builds the wait screen and gives GameInstance the scene to go to next, the label to write to and
// the test for the end of the startup exchange.
void BuildStartScene(platform::Scene& scene, SceneEnums::SceneID next) {
  AddCamera(scene);
  platform::Node& background = scene.canvas().AddChild("Background");
  background.SetSize({720, 1280});
  auto& image = background.Add<platform::Image>();
  image.sprite = "panel";
  image.color = platform::Color::Hex(0x243b55);
  image.raycastTarget = false;

  platform::Node& title = scene.canvas().AddChild("Title");
  title.SetLocalPosition({0, 200, 0});
  title.SetSize({600, 120});
  auto& titleText = title.Add<platform::Text>();
  titleText.text = "战车合并";
  titleText.fontSize = 72;
  titleText.bold = true;

  platform::Node& status = scene.canvas().AddChild("_Text");
  status.SetLocalPosition({0, -300, 0});
  status.SetSize({400, 60});
  auto& label = status.Add<platform::Text>();
  label.fontSize = 36;
  // Left alignment keeps the start of the text at a fixed place when its length changes; centred
  // text would shift with every change.
  label.alignment = platform::TextAnchor::Left;

  // No loading overlay here: the first switch is the synchronous one, so the game scene
  // opens right when the wait ends. The overlay serves every later switch.
  auto& instance = scene.world().AddChild("GameInstance").Add<GameInstance>();
  instance.sceneID = next;
  // GameInstance and Loading below share this one label, so a text written by either replaces the
  // other's.
  instance._Text = &label;
  scene.world().AddChild("Loading").Add<Loading>().loadingText = &label;
  // Looks the socket manager up anew at each call, so it may be created after this scene is built.
  // Until it exists the answer is false, and the null test has to come before InitCmplete is read.
  instance.isStartupExchangeComplete = [] {
    return SocketManager::instance && SocketManager::instance->InitCmplete;
  };
}

// Builds in dependency order: camera, data, managers, board and battle, HUD, then windows. On the
// canvas the order is also the drawing order, since later siblings cover earlier ones, so moving a
// call can change what hides what.
void BuildGameScene(platform::Scene& scene, const GameTables& tables) {
  AddCamera(scene);
  // The orthographic size is half the visible height, so the view spans twice kViewHalfHeight from
  // top to bottom.
  platform::Camera::main()->orthographicSize = BoardBuilder::kViewHalfHeight;
  // Entered without the overlay the first time: the overlay fades the game in instead.
  if (!LoadingManager::Instance) LoadingManager::Create().Reveal();
  platform::Node& managers = scene.world().AddChild("Managers");
  // Comes before the application manager and the builders, which take their tables from this
  // component.
  auto& data = managers.AddChild("GameData").Add<GameData>(tables);
  managers.AddChild("ActionEventDispatcher").Add<ActionEventDispatcher>();
  managers.AddChild("MissionEventDispatcher").Add<MissionEventDispatcher>();
  // The tables go in before the manager wakes: it reads them at once.
  auto& application = managers.AddChild("ApplicationManager");
  // A component added to an active node wakes at once, so the node is switched off before
  // ApplicationManager is added and on again once its five table pointers are set.
  application.SetActive(false);
  auto& applicationManager = application.Add<ApplicationManager>();
  // These are pointers into the GameData component, not copies, so that component has to live as
  // long as the application manager uses them.
  applicationManager._LevelData = &data.LevelData;
  applicationManager._ItemNodeGroupData = &data.ItemDataGroup;
  applicationManager._Unit = &data.Unit;
  applicationManager._RandomReward = &data.RandomReward;
  applicationManager._RandomTouchBox = &data.RandomTouchBox;
  application.SetActive(true);
  managers.AddChild("TimeManager").Add<TimeManager>();
  managers.AddChild("BackKey").Add<BackKey>();
  SoundBuilder::Build(managers);
  managers.AddChild("SaveManager").Add<SaveManager>();
  managers.AddChild("TutorialManager").Add<TutorialManager>();
  managers.AddChild("RemoteManager").Add<RemoteManager>();
  auto& messages = managers.AddChild("MessageManager").Add<MessageManager>();
  // The message view is built early so that the manager has it from the start. That puts it
  // beneath everything added to the canvas later, which is why it is moved to the end as the last
  // step.
  messages._UiMessageManager = &MessageBuilder::Build(scene.canvas());
  ShopBuilder::BuildBoxes(scene, data);
  // The board's saved cars register with the earning managers when the board starts.
  EffectsBuilder::Build(scene);
  BoardBuilder::Build(scene, data);
  BattleBuilder::Build(scene, data);
  EnemyBuilder::Build(scene, data);
  ShopBuilder::BuildHud(scene);
  ShopBuilder::BuildShop(scene, data);
  ShopBuilder::BuildUpgradeNow(scene);
  EnemyBuilder::BuildHud(scene);
  BoostBuilder::Build(scene, data);
  FlowBuilder::Build(scene);
  MissionBuilder::Build(scene, data);
  AutomBuilder::Build(scene);
  // The side menu last, over every other widget of the HUD.
  if (UIGameManager* hud = UIGameManager::Instance) hud->BuildMenu(hud->node());
  // The pause panel and the windows after it follow the finished HUD and its side menu, so that
  // they draw over both. A new window belongs in this stretch, before the tutorial.
  FlowBuilder::BuildPausePanel(scene);
  SmallPanelsBuilder::Build(scene);
  SettingsBuilder::Build(scene);
  DailyLoginBuilder::Build(scene);
  CurrencyBuilder::Build(scene);
  WheelLuckyBuilder::Build(scene, data);
  BonusBuilder::Build(scene, data);
  OfflineBuilder::Build(scene, data);
  KeyChestBuilder::Build(scene);
  WheelRedPackBuilder::Build(scene);
  RedPackCashingBuilder::Build(scene);
  UnlockBuilder::Build(scene);
  RandomGiftBuilder::Build(scene);
  // The tutorial's mask and hand over every window.
  TutorialBuilder::Build(scene);
  // Messages draw over every widget and window built above.
  messages._UiMessageManager->node().SetAsLastSibling();
}

}  // namespace

// Only registers a build function for each scene; nothing is built until the scene manager runs
// one. The game and shooting scenes capture the tables by reference, so the caller has to keep
// them alive as long as those scenes can be opened.
void Scenes::RegisterAll(const GameTables& tables, SceneEnums::SceneID next) {
  // The next scene is captured by value, because the parameter is gone by the time the start scene
  // is built.
  platform::SceneManager::Register(
      kStartScene, [next](platform::Scene& scene) { BuildStartScene(scene, next); });
  platform::SceneManager::Register(
      std::string(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneDev)),
      [&tables](platform::Scene& scene) { BuildGameScene(scene, tables); });
  // This scene gets the camera and the canvas scaler and nothing else, so it needs no tables.
  platform::SceneManager::Register(
      std::string(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneEmpty)),
      [](platform::Scene& scene) { AddCamera(scene); });
  // The shooting mode takes the tables directly. It creates no GameData component and none of the
  // managers that BuildGameScene adds, so code shared by both scenes cannot count on this function
  // for them.
  platform::SceneManager::Register(
      std::string(SceneEnums::GetSceneString(SceneEnums::SceneID::SceneMode)),
      [&tables](platform::Scene& scene) {
        AddCamera(scene);
        ShootingModeBuilder::Build(scene, tables);
      });
}
