// The tutorial's spotlight: the guide mask dims the screen around the car grid, the side-menu
// button or the side menu, each with its description; the car-grid description's button
// ends that step.
#pragma once

#include "core/Singleton.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "ui/GuideMask.h"

class TutorialMask : public Singleton<TutorialMask> {
 public:
  // Scene values.
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  // A node laid over the board's open cells when its step starts.
  platform::Node* CarGridTransform = nullptr;
  platform::Node* CarGrid_Desc = nullptr;
  platform::Node* SideMenuBtn = nullptr;
  platform::Node* SideMenuBtn_Desc = nullptr;
  platform::Node* SideMenuPanel = nullptr;
  platform::Node* SideMenuPanel_Desc = nullptr;
  GuideMask* _GuideMask = nullptr;

  void EnableWindows_CarGrid();
  void EnableSideMenuBtn();
  void EnableSideMenuPanel();
  // Hides the three descriptions and the mask.
  void DisableHud();
  // The button of the car-grid step: completes the running step and hides the mask.
  void ClickCarGrids();

  bool isShown() const;
  // Whether the mask shows and which description: "car_grid", "side_menu_btn", "side_menu".
  platform::Json ToJson() const;

 protected:
  void Start() override;

 private:
  void Show(platform::Node* description, platform::Node* target);
  void FitCarGrid();
};
