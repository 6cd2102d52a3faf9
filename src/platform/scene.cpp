// Scene table, active scene and background loads.
#include "platform/scene.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace platform {
namespace {

// Frames a background load takes to reach 0.9.
constexpr int kBackgroundLoadFrames = 3;

// Both the canvas of a scene and the persistent canvas come from here, so a child placed at (0, 0)
// sits at the centre of the reference canvas under either root.
std::unique_ptr<Node> MakeCanvasRoot(std::string name) {
  auto root = std::make_unique<Node>(std::move(name));
  // Children are placed relative to the centre of the reference canvas.
  root->SetLocalPosition({Input::kReferenceSize.x * 0.5f, Input::kReferenceSize.y * 0.5f, 0});
  root->SetSize(Input::kReferenceSize);
  return root;
}

// The state is shared with whoever asked for the load, so it stays valid when either side lets go
// first; `frames` counts the updates spent so far, from 0 to 3.
struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncLoad> state;
  int frames = 0;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Node> persistentWorld;
  std::unique_ptr<Node> persistentCanvas;
  std::function<void()> startupHook;
  bool startupDone = false;
  std::vector<PendingLoad> pending;
};

SceneState& S() {
  static SceneState state;
  return state;
}

// The reference points into the map, whose entries stay put when other scenes are registered; it
// dies when `Reset` replaces the state.
const SceneManager::Builder& BuilderFor(std::string_view name) {
  const auto it = S().builders.find(name);
  if (it == S().builders.end()) {
    throw std::invalid_argument("unknown scene \"" + std::string(name) + "\"");
  }
  return it->second;
}

// The name is resolved first, so an unknown one throws before the startup hook runs or the active
// scene is touched.
void Activate(std::string_view name) {
  const SceneManager::Builder& build = BuilderFor(name);
  if (!S().startupDone) {
    // Set before the hook is called, so a hook that loads a scene itself does not start the hook
    // again.
    S().startupDone = true;
    if (S().startupHook) S().startupHook();
  }
  // Dropped before the new scene is constructed; assignment alone would build the new one while
  // the old still lived.
  S().active.reset();
  S().active = std::make_unique<Scene>(std::string(name));
  // The scene is already active here, so its builder can reach it through `active()`.
  build(*S().active);
}

}  // namespace

Scene::Scene(std::string name)
    : name_(std::move(name)),
      world_(std::make_unique<Node>("World")),
      canvas_(MakeCanvasRoot("Canvas")) {}

Scene::~Scene() {
  // Behaviours of this scene may be running right now (a routine that loads the next
  // scene): their nodes are freed at the end of the frame.
  Node::Destroy(std::move(canvas_));
  Node::Destroy(std::move(world_));
}

void SceneManager::Register(std::string name, Builder builder) {
  S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.contains(name); }

void SceneManager::LoadScene(std::string_view name) { Activate(name); }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  // Called just for its throw, so a bad name fails at the request; the builder is looked up again
  // on activation.
  BuilderFor(name);
  auto state = std::make_shared<AsyncLoad>();
  S().pending.push_back({std::string(name), state, 0});
  return state;
}

Scene* SceneManager::active() { return S().active.get(); }

Node& SceneManager::persistentWorld() {
  if (!S().persistentWorld) S().persistentWorld = std::make_unique<Node>("PersistentWorld");
  return *S().persistentWorld;
}

Node& SceneManager::persistentCanvas() {
  if (!S().persistentCanvas) S().persistentCanvas = MakeCanvasRoot("PersistentCanvas");
  return *S().persistentCanvas;
}

void SceneManager::SetStartupHook(std::function<void()> hook) { S().startupHook = std::move(hook); }

// With three load frames, successive updates report 0.3, 0.6 and 0.9, and the fourth activates.
// The list is moved out first because a builder may queue loads while the loop runs.
void SceneManager::Update() {
  auto pending = std::move(S().pending);
  S().pending.clear();
  std::vector<PendingLoad> waiting;
  for (auto& load : pending) {
    AsyncLoad& state = *load.state;
    if (load.frames < kBackgroundLoadFrames) {
      ++load.frames;
      state.progress = load.frames == kBackgroundLoadFrames
                           ? 0.9f
                           : 0.9f * static_cast<float>(load.frames) / kBackgroundLoadFrames;
      waiting.push_back(std::move(load));
      continue;
    }
    if (!state.allowSceneActivation) {
      waiting.push_back(std::move(load));
      continue;
    }
    Activate(load.name);
    // Marked done after the builder returns, so a caller polling `isDone` finds the scene built.
    state.progress = 1.0f;
    state.isDone = true;
  }
  // Loads queued while activating wait for the next frame.
  for (auto& load : S().pending) waiting.push_back(std::move(load));
  S().pending = std::move(waiting);
}

// Both kinds of roots are handed over for destruction before the flush, which must come after them
// to free their nodes; the state is replaced last.
void SceneManager::Reset() {
  S().active.reset();
  if (S().persistentWorld) Node::Destroy(std::move(S().persistentWorld));
  if (S().persistentCanvas) Node::Destroy(std::move(S().persistentCanvas));
  Node::FlushDestroyed();
  S() = SceneState{};
}

}  // namespace platform
