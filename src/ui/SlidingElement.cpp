// Sliding HUD elements: one tween per slide, the element inactive once it is out of view.
#include "ui/SlidingElement.h"

#include <utility>

// Moves a node between two x stops. Attach puts it at the hidden stop without a tween; Request
// flips isShown_ as a slide starts, so the flag names the destination, not the arrival.
void SlidingElement::Attach(platform::Node* node) {
  node_ = node;
  isShown_ = false;
  if (!node_) return;
  platform::Vec3 at = node_->localPosition();
  at.x = hidden_.x;
  node_->SetLocalPosition(at);
  node_->SetActive(false);
}

bool SlidingElement::Request(bool show, std::function<void()> onArrived) {
  if (!node_ || show == isShown_) return false;
  isShown_ = show;
  platform::Node& node = *node_;
  // Stops an opposite slide still under way; the new one starts from wherever the node stands.
  platform::Tweens::Kill(&node);
  if (show) node.SetActive(true);
  const Stop& stop = show ? shown_ : hidden_;
  platform::Vec3 to = node.localPosition();
  to.x = stop.x;
  platform::Tweens::MoveLocal(node, to, stop.seconds)
      .SetEase(stop.ease)
      .OnComplete([&node, show, done = std::move(onArrived)] {
        if (!show) node.SetActive(false);
        if (done) done();
      });
  return true;
}
