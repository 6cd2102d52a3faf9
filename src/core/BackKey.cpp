// The back key's search for the top window's close button.
#include "core/BackKey.h"

#include "core/IDialog.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_events.h"

namespace {

// The last close button of the subtree in drawing order (children after their parent, in
// order) that a finger could press now; a covered or hidden one does not count.
platform::Node* LastReachableClose(platform::Node& node) {
  if (!node.activeSelf()) return nullptr;
  for (auto it = node.children().rbegin(); it != node.children().rend(); ++it) {
    if (platform::Node* found = LastReachableClose(**it)) return found;
  }
  if (node.tag() == kCloseButtonTag && platform::UiEvents::IsReachable(node)) return &node;
  return nullptr;
}

}  // namespace

void BackKey::Update() {
  if (platform::Input::GetBackDown()) CloseTopWindow();
}

bool BackKey::CloseTopWindow() {
  // The persistent canvas is drawn over the scene's.
  platform::Node* close = LastReachableClose(platform::SceneManager::persistentCanvas());
  if (!close) {
    if (platform::Scene* scene = platform::SceneManager::active()) {
      close = LastReachableClose(scene->canvas());
    }
  }
  return close && platform::UiEvents::Click(*close);
}
