// The start scene's wait and hand-over.
#include "core/GameInstance.h"

#include <string>

#include "core/LoadingManager.h"

void GameInstance::Start() {
  if (sceneID == SceneEnums::SceneID::SceneDev) {
    StartCoroutine(LoadingDay());
  } else {
    LoadingManagerExtension::ExecuteLoading(sceneID);
  }
}

platform::Routine GameInstance::LoadingDay() {
  static constexpr const char* kDots[] = {"", ".", "..", "..."};
  float waited = 0.0f;
  int step = 0;
  // The check comes before the sleep, so an exchange that is already complete costs no delay.
  // Otherwise ten wakes of 0.5 s reach the limit. An unset callback counts as not ready and runs
  // the full wait.
  for (;;) {
    if (_Text) _Text->text = std::string("加载中") + kDots[step % 4];
    const bool ready = isStartupExchangeComplete && isStartupExchangeComplete();
    if (ready || waited >= kMaxWaitSeconds) break;
    co_await platform::WaitForSeconds{kWakeSeconds};
    waited += kWakeSeconds;
    ++step;
  }
  LoadingManagerExtension::ExecuteLoading(sceneID);
}
