// The shooting mode's HUD: the score and the best score at the top, a hint until the first
// drag, and when the car is destroyed the end panel with the round's score and a restart.
#pragma once

#include "platform/node.h"
#include "platform/widgets.h"

class UIShootingMode : public platform::Behaviour {
 public:
  // The end panel waits this long after the car's destruction, so that it is seen.
  static constexpr double kPanelDelaySeconds = 1.0;

  platform::Text* _TextScore = nullptr;
  platform::Text* _TextBest = nullptr;
  platform::Node* hint = nullptr;
  platform::Node* panel_game_over = nullptr;
  // The panel inside it, which pops in.
  platform::Node* Transform_Panel = nullptr;
  platform::Text* _TextFinalScore = nullptr;
  platform::Text* _TextNewBest = nullptr;
  platform::Button* button_restart = nullptr;

  void Start() override;
  void Update() override;

 private:
  void Refresh();

  int shownScore_ = -1;
  int shownBest_ = -1;
  bool shownOver_ = false;
  double overAt_ = -1.0;
};
