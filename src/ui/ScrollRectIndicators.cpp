// Paging and snapping of a scroll view.
#include "ui/ScrollRectIndicators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/time.h"

namespace {
// Turns drags into page choices and glides the view to the chosen page. Awake spaces the page
// positions; OnEndDrag picks a page, at once after a slow drag or through a delayed routine after
// a flick; MoveToPage then sets target and lerp, and Update closes the distance frame by frame.
// OnDrag clears lerp and stops a waiting flick, so the glide does not pull against the finger.
constexpr float kSnapDone = 0.001f;
}  // namespace

void ScrollRectIndicators::Awake() {
  if (screens == 0) return;
  points.assign(static_cast<std::size_t>(std::max(screens, 1)), 0.0f);
  if (screens < 2) return;
  // Five screens give a step of 0.25 and points 0, 0.25, 0.5, 0.75 and 1. A single screen has
  // returned above, which avoids a division by zero.
  stepSize = 1.0f / static_cast<float>(screens - 1);
  for (int i = 0; i < screens; ++i) points[static_cast<std::size_t>(i)] = i * stepSize;
}

float ScrollRectIndicators::Position() const {
  if (!scrollRect) return 0.0f;
  return scrollRect->horizontal ? scrollRect->normalizedPosition.x
                                : scrollRect->normalizedPosition.y;
}

void ScrollRectIndicators::SetPosition(float position) {
  if (!scrollRect) return;
  if (scrollRect->horizontal) {
    scrollRect->normalizedPosition.x = position;
  } else if (scrollRect->vertical) {
    scrollRect->normalizedPosition.y = position;
  }
}

void ScrollRectIndicators::OnBeginDrag() { DragTimer = static_cast<float>(platform::Time::time()); }

void ScrollRectIndicators::OnDrag() {
  lerp = false;
  platform::Routines::Stop(flick_);
}

void ScrollRectIndicators::OnEndDrag() {
  if (!scrollRect || points.empty()) return;
  const float held = static_cast<float>(platform::Time::time()) - DragTimer;
  if (held > kSlowDragSeconds) {
    // A view that scrolls along neither axis keeps its page.
    if (scrollRect->horizontal || scrollRect->vertical) ChoosePage(NearestPage(Position()));
    return;
  }
  // Content moving to the right uncovers lower pages, hence -1. A velocity of zero counts as
  // forward.
  direction = scrollRect->velocity.x > 0.0f ? -1 : 1;
  platform::Routines::Stop(flick_);
  flick_ = StartCoroutine(FlickAfterDelay());
}

platform::Routine ScrollRectIndicators::FlickAfterDelay() {
  co_await platform::WaitForSeconds{kFlickDelay};
  // The position is read after the delay, so the choice uses where the view has coasted to.
  ChoosePage(FlickPage(Position()));
}

int ScrollRectIndicators::NearestPage(float position) const {
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) {
    // Strictly nearer: the lower page wins a tie.
    if (std::abs(points[static_cast<std::size_t>(i)] - position) <
        std::abs(points[static_cast<std::size_t>(nearest)] - position)) {
      nearest = i;
    }
  }
  return nearest;
}

int ScrollRectIndicators::FlickPage(float position) const {
  const int last = static_cast<int>(points.size()) - 1;
  if (last < 1) return 0;
  const float reached = kReachedShare * (points[1] - points[0]);
  // Walks from the current page in the flick's direction. With five pages, index 1 and direction
  // 1, reached is 0.05: at position 0.28 page 1 is only 0.03 away and is kept; at 0.32 it is 0.07
  // behind, so page 2, which lies ahead, is taken.
  for (int page = std::clamp(index, 0, last); page >= 0 && page <= last; page += direction) {
    const float offset = points[static_cast<std::size_t>(page)] - position;
    const bool near = std::abs(page - index) <= 1 && std::abs(offset) < reached;
    const bool beyond = direction > 0 ? offset > 0.0f : offset < 0.0f;
    if (near || beyond) return page;
  }
  return direction > 0 ? last : 0;
}

void ScrollRectIndicators::ChoosePage(int page) {
  MoveToPage(page);
  // Uses index, not page, because MoveToPage has clamped it.
  const std::size_t chosen = static_cast<std::size_t>(index);
  if (chosen < indicatorToggles.size() && indicatorToggles[chosen]) {
    indicatorToggles[chosen]->SetIsOn(true);
  }
}

void ScrollRectIndicators::MoveToPage(int page) {
  if (points.empty()) return;
  index = std::clamp(page, 0, std::max(screens - 1, 0));
  // A second bound, since screens can be changed after Awake has sized points.
  index = std::min(index, static_cast<int>(points.size()) - 1);
  target = points[static_cast<std::size_t>(index)];
  lerp = true;
  UpdateIndicator();
  if (onChanged) onChanged(index);
}

void ScrollRectIndicators::SetPage(int page) {
  MoveToPage(page);
  SetPosition(target);
  // MoveToPage has just switched the glide on; the view is already at its target.
  lerp = false;
}

void ScrollRectIndicators::Update() {
  if (!lerp || !scrollRect) return;
  const float position = Position();
  const float step =
      scrollRect->elasticity * static_cast<float>(speed) * platform::Time::deltaTime();
  // Covers a share of the remaining distance: elasticity 0.1, speed 10 and a 0.02 s frame give
  // 0.02 of it. The cap of 1 keeps a long frame from overshooting.
  const float next = position + (target - position) * std::min(step, 1.0f);
  // Shrinking steps would only creep up on the target, so the last bit is jumped and the glide
  // ends.
  if (std::abs(next - target) < kSnapDone) {
    SetPosition(target);
    lerp = false;
    return;
  }
  SetPosition(next);
}

void ScrollRectIndicators::UpdateIndicator() {
  if (tabText) tabText->text = tabName + std::to_string(index + 1);
}
