// Layout and countdown of the stand-in video.
#include "ads/AdVideoOverlay.h"

#include <string>
#include <utility>

namespace {

// Open builds the backdrop, the card and its labels under the canvas, attaches the overlay and
// marks it as the one playing. Start launches the countdown, which rewrites the label each second
// and at the end removes the node and calls onEnd.
constexpr platform::Vec2 kCanvasSize{720, 1280};
constexpr unsigned kBackdrop = 0x05080d;
constexpr unsigned kCard = 0x1d2b3a;

platform::Text& AddLabel(platform::Node& parent, const char* name, float y, float fontSize) {
  platform::Node& node = parent.AddChild(name);
  node.SetLocalPosition({0, y, 0});
  node.SetSize({480, fontSize * 1.5f});
  auto& text = node.Add<platform::Text>();
  text.fontSize = fontSize;
  text.bold = true;
  return text;
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Open(platform::Node& canvas, std::function<void()> onEnd) {
  platform::Node& root = canvas.AddChild("AdVideoOverlay");
  root.SetSize(kCanvasSize);
  auto& backdrop = root.Add<platform::Image>();
  backdrop.color = platform::Color::Hex(kBackdrop, 0.94f);

  platform::Node& card = root.AddChild("AdVideoCard");
  card.SetSize({520, 300});
  auto& cardImage = card.Add<platform::Image>();
  cardImage.sprite = "panel";
  cardImage.color = platform::Color::Hex(kCard);
  AddLabel(card, "AdVideoTitle", 50, 44).text = "广告播放中";

  auto& overlay = root.Add<AdVideoOverlay>();
  overlay.countdown_ = &AddLabel(card, "AdVideoCountdown", -60, 64);
  overlay.countdown_->text = std::to_string(kSeconds);
  overlay.onEnd_ = std::move(onEnd);
  playing_ = &overlay;
  return overlay;
}

bool AdVideoOverlay::IsPlaying() { return playing_ != nullptr; }

void AdVideoOverlay::Start() { StartCoroutine(Countdown()); }

void AdVideoOverlay::OnDestroy() {
  // Only the overlay marked as playing clears the mark, so a late destroy of an older one leaves a
  // newer one's mark in place.
  if (playing_ == this) playing_ = nullptr;
}

// Real seconds: the video runs its length whatever the game's clock scale is.
platform::Routine AdVideoOverlay::Countdown() {
  for (int left = kSeconds; left > 0; --left) {
    countdown_->text = std::to_string(left);
    co_await platform::WaitForSecondsRealtime{1.0f};
  }
  // The callback is moved to a local and the mark cleared before the node is destroyed, so onEnd
  // runs last, needs no member, and finds IsPlaying() false.
  auto onEnd = std::exchange(onEnd_, nullptr);
  playing_ = nullptr;
  node().Destroy();
  if (onEnd) onEnd();
}
