// Scenes by name. A scene is built by a registered builder into two roots: the world (world
// units, seen through the camera) and the canvas (the interface, in screen points of the
// reference canvas). Objects under the persistent roots survive scene loads. Loading is
// synchronous, or in the background with progress and held-back activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/node.h"

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Node& world() { return *world_; }
  Node& canvas() { return *canvas_; }

 private:
  friend struct SceneManager;
  std::string name_;
  std::unique_ptr<Node> world_;
  std::unique_ptr<Node> canvas_;
};

// Progress of a background load. Progress stops at 0.9 until activation is allowed.
struct AsyncLoad {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct SceneManager {
  using Builder = std::function<void(Scene&)>;

  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);

  // Replaces the active scene at once. Throws std::invalid_argument for an unknown name.
  static void LoadScene(std::string_view name);
  // Starts a background load that the frame loop advances. Unknown names throw as above.
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

  static Scene* active();
  static Node& persistentWorld();
  static Node& persistentCanvas();

  // A hook that runs once before the first scene is loaded.
  static void SetStartupHook(std::function<void()> hook);

  // Advances background loads; the frame loop calls it once per frame.
  static void Update();
  // Unloads everything, forgets the builders and the hook.
  static void Reset();
};

}  // namespace platform
