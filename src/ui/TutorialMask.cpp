// The tutorial's spotlight over one target at a time.
#include "ui/TutorialMask.h"

#include <algorithm>

#include "board/GameManager.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "ui/AudioEnums.h"
#include "ui/TutorialEnums.h"

namespace {

// Scene nodes may be left unset; a null one is skipped here and counts as not shown in Shows.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

bool Shows(const platform::Node* node) { return node && node->activeSelf(); }

}  // namespace

void TutorialMask::Start() {
  if (_GuideMask) _GuideMask->Init();
  SetShown(Transform_Panel, true);
  SetShown(Transform_Hud, false);
}

// Comparing the argument with each description shows the matching one and hides the other two, so
// one target can follow another without DisableHud in between. A null target leaves the guide mask
// as it was.
void TutorialMask::Show(platform::Node* description, platform::Node* target) {
  SetShown(Transform_Hud, true);
  SetShown(CarGrid_Desc, description == CarGrid_Desc);
  SetShown(SideMenuBtn_Desc, description == SideMenuBtn_Desc);
  SetShown(SideMenuPanel_Desc, description == SideMenuPanel_Desc);
  if (_GuideMask && target) _GuideMask->Play(*target);
}

void TutorialMask::EnableWindows_CarGrid() {
  // The node must have its new place and size before the mask is played on it.
  FitCarGrid();
  Show(CarGrid_Desc, CarGridTransform);
}

void TutorialMask::EnableSideMenuBtn() { Show(SideMenuBtn_Desc, SideMenuBtn); }

void TutorialMask::EnableSideMenuPanel() { Show(SideMenuPanel_Desc, SideMenuPanel); }

void TutorialMask::DisableHud() {
  SetShown(CarGrid_Desc, false);
  SetShown(SideMenuBtn_Desc, false);
  SetShown(SideMenuPanel_Desc, false);
  if (_GuideMask) _GuideMask->Close();
  SetShown(Transform_Hud, false);
}

void TutorialMask::ClickCarGrids() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton, -1.0f);
  // Carries HowToPlayGame because the car-grid step of the first tutorial runs under that id.
  TutorialManagerExtension::PostCompletedTutorial(this, TutorialEnums::TutorialId::HowToPlayGame);
  DisableHud();
}

bool TutorialMask::isShown() const { return Shows(Transform_Hud); }

platform::Json TutorialMask::ToJson() const {
  // Stays null, and is written as JSON null, when no description is active.
  const char* description = nullptr;
  if (Shows(CarGrid_Desc)) description = "car_grid";
  if (Shows(SideMenuBtn_Desc)) description = "side_menu_btn";
  if (Shows(SideMenuPanel_Desc)) description = "side_menu";
  return {{"shown", isShown()},
          {"description", description ? platform::Json(description) : platform::Json(nullptr)}};
}

// The car grid is the board's open cells, whose place on the screen follows the board.
void TutorialMask::FitCarGrid() {
  const GameManager* board = GameManager::Instance;
  const platform::Camera* camera = platform::Camera::main();
  // An empty board or a missing camera leaves the node where the scene or the last fit put it.
  if (!CarGridTransform || !board || !camera || board->_Column <= 0 || board->_Row <= 0) return;
  const NodeComponent* first = board->_GridNode[0][0];
  // The first and last cells are opposite corners, so these two are enough to span the whole grid.
  const NodeComponent* last = board->_GridNode[static_cast<std::size_t>(board->_Column - 1)]
                                              [static_cast<std::size_t>(board->_Row - 1)];
  if (!first || !last) return;
  // Cell positions are taken as centres, so the frame grows by half a cell plus half a gap on each
  // side: a width of 1.0 and a distance of 0.2 add 0.6.
  const float halfX = (board->_WidthOffset + board->_DistanceOffset) * 0.5f;
  const float halfY = (board->_HeightOffset + board->_DistanceOffset) * 0.5f;
  const platform::Vec3 a = first->GetPosition();
  const platform::Vec3 b = last->GetPosition();
  // The minimum and maximum make the result independent of the direction in which columns and rows
  // run.
  const platform::Vec2 p =
      camera->WorldToScreenPoint({std::min(a.x, b.x) - halfX, std::min(a.y, b.y) - halfY, 0.0f});
  const platform::Vec2 q =
      camera->WorldToScreenPoint({std::max(a.x, b.x) + halfX, std::max(a.y, b.y) + halfY, 0.0f});
  // Screen corners (100, 200) and (500, 800) give the centre (300, 500) and a size of 400 by 600.
  CarGridTransform->SetPosition({(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, 0.0f});
  CarGridTransform->SetSize({std::abs(q.x - p.x), std::abs(q.y - p.y)});
}
