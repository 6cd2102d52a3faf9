// Fade, load and fade back.
#include "core/LoadingManager.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/time.h"

namespace {

// Opacity per second of the fade (the overlay fades in or out in about 0.2 s).
constexpr float kFadeSpeed = 5.0f;
// A background load keeps the overlay opaque at least this long, so it never flickers.
constexpr float kMinimumOpaqueSeconds = 1.0f;

}  // namespace

// Calling this again returns the instance InstanceAwake finds, so a second overlay is not built
// while one is registered. The node is switched off only once its parts are wired, and stays
// hidden until Execute or Reveal switches it on.
LoadingManager& LoadingManager::Create() {
  if (LoadingManager* existing = InstanceAwake()) return *existing;
  platform::Node& overlay = platform::SceneManager::persistentCanvas().AddChild("LoadingManager");
  overlay.SetSize({720, 1280});
  auto& background = overlay.Add<platform::Image>();
  background.sprite = "panel";
  background.color = platform::Color::Hex(0x1b2433);
  auto& group = overlay.Add<platform::CanvasGroup>();
  platform::Node& info = overlay.AddChild("UILoadingInformation");
  info.SetLocalPosition({0, -200, 0});
  info.SetSize({600, 60});
  auto& label = info.Add<platform::Text>();
  label.fontSize = 30;
  auto& manager = overlay.Add<LoadingManager>();
  manager._IsPersistent = true;
  manager._CanvasGroup = &group;
  manager.UILoadingInformation = &label;
  overlay.SetActive(false);
  return manager;
}

// A new request takes over from a running fade or load, whose coroutine is stopped before the next
// one is stored in loading_. The overlay restarts fully transparent, and an empty message clears
// the old text.
void LoadingManager::Execute(std::string sceneLoad, bool isFade, bool isUseSplashScreen,
                             std::string message) {
  node().SetActive(true);
  if (UILoadingInformation) UILoadingInformation->text = std::move(message);
  if (_CanvasGroup) _CanvasGroup->alpha = 0.0f;
  StopCoroutine(loading_);
  loading_ = StartCoroutine(Loading(std::move(sceneLoad), isFade, isUseSplashScreen));
}

// The member is emptied before the call, so a callback that sets a new one or starts another load
// neither runs twice nor has its successor wiped afterwards.
void LoadingManager::InvokeOnce(std::function<void()>& callback) {
  if (auto once = std::exchange(callback, nullptr)) once();
}

platform::Routine LoadingManager::Loading(std::string sceneLoad, bool isFade,
                                          bool isUseSplashScreen) {
  auto setAlpha = [this](float alpha) {
    if (_CanvasGroup) _CanvasGroup->alpha = std::clamp(alpha, 0.0f, 1.0f);
  };
  // Without a canvas group the overlay counts as opaque, which lets the fade-in loop end at once
  // instead of running forever.
  auto alpha = [this] { return _CanvasGroup ? _CanvasGroup->alpha : 1.0f; };

  if (isUseSplashScreen) {
    if (isFade) {
      while (alpha() < 1.0f) {
        // At 60 frames a second each step adds about 5 / 60 = 0.083, so some 12 frames reach 1;
        // the clamp in setAlpha makes the loop stop exactly there.
        setAlpha(alpha() + kFadeSpeed * platform::Time::smoothDeltaTime());
        co_await platform::NextFrame{};
      }
    } else {
      co_await platform::NextFrame{};
    }
  }
  InvokeOnce(_OnBeginLoading);

  // The direct path loads within this call and ignores isFade, so both callbacks still run, one on
  // each side of the load.
  if (!isUseSplashScreen) {
    platform::SceneManager::LoadScene(sceneLoad);
    InvokeOnce(_OnEndLoading);
    node().SetActive(false);
    co_return;
  }

  auto load = platform::SceneManager::LoadSceneAsync(sceneLoad);
  // Activation is held back so that the old scene stays until the overlay is opaque; 0.9 is the
  // progress at which the waiting load counts as ready.
  load->allowSceneActivation = false;
  const double began = platform::Time::time();
  while (load->progress < 0.9f) co_await platform::NextFrame{};
  setAlpha(1.0f);
  if (isFade) {
    const double spent = platform::Time::time() - began;
    // A load that took 0.3 s waits another 0.7 s, while one of 2.5 s gives a negative rest that
    // becomes 0.
    co_await platform::WaitForSeconds{
        static_cast<float>(std::max(0.0, kMinimumOpaqueSeconds - spent))};
  }
  load->allowSceneActivation = true;
  co_await platform::WaitUntil{[&load] { return load->isDone; }};

  co_await FadeOut();
}

// Loading and Reveal both finish here. The alpha stops at exactly 0, and the end callback runs
// while the node is still active.
platform::Routine LoadingManager::FadeOut() {
  while (_CanvasGroup && _CanvasGroup->alpha > 0.0f) {
    _CanvasGroup->alpha =
        std::max(0.0f, _CanvasGroup->alpha - kFadeSpeed * platform::Time::deltaTime());
    co_await platform::NextFrame{};
  }
  InvokeOnce(_OnEndLoading);
  node().SetActive(false);
}

void LoadingManager::Reveal() {
  node().SetActive(true);
  if (_CanvasGroup) _CanvasGroup->alpha = 1.0f;
  StopCoroutine(loading_);
  loading_ = StartCoroutine(FadeOut());
}

void LoadingManagerExtension::ExecuteLoading(SceneEnums::SceneID sceneID) {
  ExecuteLoading(SceneEnums::GetSceneString(sceneID), nullptr, nullptr);
}

// With no overlay the same order holds without a fade: onBegin, the load, then onEnd. With one,
// both callbacks are replaced before Execute, so null arguments also drop leftovers of an earlier
// request.
void LoadingManagerExtension::ExecuteLoading(std::string_view sceneName,
                                             std::function<void()> onBegin,
                                             std::function<void()> onEnd) {
  if (LoadingManager* manager = LoadingManager::InstanceAwake()) {
    manager->_OnBeginLoading = std::move(onBegin);
    manager->_OnEndLoading = std::move(onEnd);
    manager->Execute(std::string(sceneName));
    return;
  }
  if (onBegin) onBegin();
  platform::SceneManager::LoadScene(sceneName);
  if (onEnd) onEnd();
}
