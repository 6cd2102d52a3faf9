// A full-screen dim layer with one rectangular hole. Touches inside the hole pass through to
// what lies below; the four dim parts around it stop every other touch. The parts are laid
// out again only when the hole's corners change.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/node.h"

class GuideMask : public platform::Component {
 public:
  // The hole's target, its corners in canvas points, and the node that marks it.
  platform::Node* _target = nullptr;
  platform::Vec2 _targetMin;
  platform::Vec2 _targetMax;
  platform::Node* _targetArea = nullptr;
  // The four dim parts around the hole: the two bands past its horizontal edges, then left
  // and right of it.
  std::array<platform::Node*, 4> parts{};

  // Finds the child named "TargetArea" and hides the mask.
  void Init();
  // Shows the mask with its hole over `target`.
  void Play(platform::Node& target);
  void Close();
  bool isShown() const { return node().activeSelf(); }

 private:
  void Layout();
};
