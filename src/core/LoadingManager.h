// The loading overlay that switches scenes behind a fade, with or without a background
// load ("splash screen"). It lives under the persistent interface root.
#pragma once

#include <functional>
#include <string>

#include "core/SceneEnums.h"
#include "core/Singleton.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class LoadingManager : public Singleton<LoadingManager> {
 public:
  platform::CanvasGroup* _CanvasGroup = nullptr;
  platform::Text* UILoadingInformation = nullptr;
  std::function<void()> _OnBeginLoading;
  std::function<void()> _OnEndLoading;

  void Execute(std::string sceneLoad, bool isFade = true, bool isUseSplashScreen = true,
               std::string message = {});

  // Shows the overlay opaque and fades it away, revealing the scene under it (the game's
  // first scene switch is synchronous and uses this to fade in).
  void Reveal();

  // Builds the overlay under the persistent interface root, once per process.
  static LoadingManager& Create();

 private:
  platform::Routine Loading(std::string sceneLoad, bool isFade, bool isUseSplashScreen);
  platform::Routine FadeOut();
  void InvokeOnce(std::function<void()>& callback);
  platform::RoutineHandle loading_;
};

struct LoadingManagerExtension {
  static void ExecuteLoading(SceneEnums::SceneID sceneID);
  static void ExecuteLoading(std::string_view sceneName, std::function<void()> onBegin,
                             std::function<void()> onEnd);
};
