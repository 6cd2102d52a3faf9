// Pages for a scroll view: each page has its normalised position, a slow drag settles on the
// nearest page, a quick flick moves on in its direction, and the view snaps to the chosen
// page. A toggle per page and an optional tab text show which page is current.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/routine.h"
#include "platform/scroll_rect.h"
#include "platform/widgets.h"

class ScrollRectIndicators : public platform::Behaviour {
 public:
  // A drag that lasts longer than this is a slow swipe; a shorter one is a flick.
  static constexpr float kSlowDragSeconds = 0.15f;
  // A flick chooses its page this long after it ends.
  static constexpr float kFlickDelay = 0.1f;
  // Within this share of a page's width a page counts as reached.
  static constexpr float kReachedShare = 0.2f;

  platform::ScrollRect* scrollRect = nullptr;
  int screens = 1;
  std::vector<float> points;
  int speed = 10;
  float stepSize = 0.0f;
  bool lerp = false;
  float target = 0.0f;
  int index = 0;
  platform::Text* tabText = nullptr;
  std::string tabName;
  std::function<void(int)> onChanged;
  std::vector<platform::Toggle*> indicatorToggles;
  float DragTimer = 0.0f;
  int direction = 1;

  void Awake() override;
  void Update() override;

  // The scroll view's drag, as its input reports it.
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  void NextPage() { MoveToPage(index + 1); }
  void PreviousPage() { MoveToPage(index - 1); }
  // Snaps to the page.
  void MoveToPage(int page);
  // Jumps to the page at once.
  void SetPage(int page);
  void UpdateIndicator();

  // The normalised position on the axis the view scrolls along.
  float Position() const;

 private:
  platform::Routine FlickAfterDelay();
  int NearestPage(float position) const;
  int FlickPage(float position) const;
  void ChoosePage(int page);
  void SetPosition(float position);

  platform::RoutineHandle flick_;
};
