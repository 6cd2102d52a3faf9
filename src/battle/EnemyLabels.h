// Keeps the hit-point labels of bunched enemies legible: the enemy nearest the line keeps
// its label on its body, the others' labels step up or down within their own bodies to a
// free spot, and a label that finds none is hidden until its enemy comes out of the crowd.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/node.h"

namespace EnemyLabels {

// One enemy's label, in interface points.
struct Entry {
  platform::Node* label = nullptr;
  platform::Vec2 home;  // the enemy's centre
  platform::Vec2 size;  // the label's box
  // How far the label may move from the centre and still sit on its enemy.
  float reach = 0.0f;
  // Results.
  platform::Vec2 at;
  bool shown = true;
};

// Places every entry (sorted in place, nearest the line first) so that no two shown labels
// overlap.
void Arrange(std::vector<Entry>& entries);

// The box of a one-line amount text ("57K", "3664") at `fontSize` points, with a little
// margin so that neighbours keep a gap.
platform::Vec2 BoxOf(std::string_view text, float fontSize);

}  // namespace EnemyLabels
