// The start-up object of the first scene: waits for the server client's start-up exchange
// (at most 5 s, showing "加载中" with cycling dots), then loads the next scene.
#pragma once

#include <functional>

#include "core/SceneEnums.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class GameInstance : public platform::Behaviour {
 public:
  SceneEnums::SceneID sceneID = SceneEnums::SceneID::SceneDev;
  platform::Text* _Text = nullptr;
  // Whether the server client finished its start-up exchange.
  std::function<bool()> isStartupExchangeComplete;

  static constexpr float kWakeSeconds = 0.5f;
  static constexpr float kMaxWaitSeconds = 5.0f;

  void Start() override;

 private:
  platform::Routine LoadingDay();
};
