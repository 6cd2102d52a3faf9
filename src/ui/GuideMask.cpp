// The dim layer's hole follows its target's rectangle.
#include "ui/GuideMask.h"

#include <algorithm>

namespace {

// Dims the screen around a target by placing four rectangles about its hole. Play reads the
// target's rectangle and stores its corners, and Layout cuts the screen along them. PlacePart
// turns two corners into a centre and a size, and hides a part that has no area. Init has to run
// first to find the marker node.
void PlacePart(platform::Node* part, platform::Vec2 min, platform::Vec2 max) {
  if (!part) return;
  const platform::Vec2 size{std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
  part->SetPosition({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 0.0f});
  part->SetSize(size);
  part->SetActive(size.x > 0.0f && size.y > 0.0f);
}

}  // namespace

void GuideMask::Init() {
  _targetArea = node().Find("TargetArea");
  node().SetActive(false);
}

void GuideMask::Play(platform::Node& target) {
  node().SetActive(true);
  _target = &target;
  const platform::Rect rect = target.worldRect();
  const platform::Vec2 min{rect.center.x - rect.size.x * 0.5f, rect.center.y - rect.size.y * 0.5f};
  const platform::Vec2 max{rect.center.x + rect.size.x * 0.5f, rect.center.y + rect.size.y * 0.5f};
  if (_targetArea) {
    _targetArea->SetPosition({rect.center.x, rect.center.y, 0.0f});
    _targetArea->SetSize(rect.size);
  }
  // Unchanged corners skip the layout, but only if the first part already has a width, which shows
  // that a layout has been done.
  if (min.x == _targetMin.x && min.y == _targetMin.y && max.x == _targetMax.x &&
      max.y == _targetMax.y && parts[0] && parts[0]->size().x > 0.0f) {
    return;
  }
  _targetMin = min;
  _targetMax = max;
  Layout();
}

void GuideMask::Close() { node().SetActive(false); }

// On a 720 x 1280 screen with its origin at the bottom left, a hole from (100, 300) to (200, 400)
// gives bands at y 400 to 1280 and 0 to 300, and side parts at x 0 to 100 and 200 to 720.
void GuideMask::Layout() {
  const platform::Rect screen = node().worldRect();
  const platform::Vec2 lo{screen.center.x - screen.size.x * 0.5f,
                          screen.center.y - screen.size.y * 0.5f};
  const platform::Vec2 hi{screen.center.x + screen.size.x * 0.5f,
                          screen.center.y + screen.size.y * 0.5f};
  // Keeps the hole on the screen: a target spanning x 650 to 800 is cut to 650 to 720, and the
  // part to its right is left empty and hidden.
  const platform::Vec2 holeMin{std::clamp(_targetMin.x, lo.x, hi.x),
                               std::clamp(_targetMin.y, lo.y, hi.y)};
  const platform::Vec2 holeMax{std::clamp(_targetMax.x, lo.x, hi.x),
                               std::clamp(_targetMax.y, lo.y, hi.y)};
  // The bands past the hole's two horizontal edges span the whole width; the two beside it
  // fill the hole's own band.
  PlacePart(parts[0], {lo.x, holeMax.y}, hi);
  PlacePart(parts[1], lo, {hi.x, holeMin.y});
  PlacePart(parts[2], {lo.x, holeMin.y}, {holeMin.x, holeMax.y});
  PlacePart(parts[3], {holeMax.x, holeMin.y}, {hi.x, holeMax.y});
}
