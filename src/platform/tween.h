// Tweens: timed changes of a node or widget value with an ease, a delay, loops and a
// completion callback; sequences place tweens, intervals and callbacks on one timeline.
// Start values are read when a tween begins (after its delay). Every tween has a target
// (the node or widget it changes) so that all tweens of a target can be completed or killed.
// Tween records are pooled: once the pool has grown, starting and finishing the built-in
// tweens allocates nothing (callbacks that capture much may still allocate).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math.h"

namespace platform {

class Node;
class Image;
class Text;
class SpriteRenderer;
class CanvasGroup;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

// Eased progress for t in [0, 1]; back and elastic eases overshoot.
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// Handle of one tween or sequence; operations on a finished tween do nothing.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // -1 loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled tweens run on real time (they keep moving while the game clock is stopped).
  Tween& SetUpdate(bool unscaled);
  Tween& SetTarget(const void* target);
  Tween& OnComplete(std::function<void()> callback);

  // Jumps to the end and runs the completion callback.
  void Complete();
  void Kill();
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  // The pooled record behind the handle; its id tells whether it is still this tween.
  struct Record;

 private:
  friend struct Tweens;
  friend class Sequence;
  friend struct TweenAccess;
  Tween(Record* record, std::uint64_t id) : record_(record), id_(id) {}
  Record* Get() const;
  Record* record_ = nullptr;
  std::uint64_t id_ = 0;
};

// A timeline of tweens. Appended tweens leave the top level and play inside the sequence.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);  // starts with the previously appended tween
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend struct Tweens;
  friend struct TweenAccess;
  explicit Sequence(Tween tween) : Tween(tween) {}
};

struct Tweens {
  static Tween Move(Node& node, Vec3 to, float duration);
  static Tween MoveLocal(Node& node, Vec3 to, float duration);
  static Tween Scale(Node& node, Vec3 to, float duration);
  static Tween Scale(Node& node, float to, float duration);
  static Tween Rotate(Node& node, float toDegrees, float duration);
  // Oscillates around the start value and comes back to it.
  static Tween PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10);
  static Tween PunchPosition(Node& node, Vec3 punch, float duration, int vibrato = 10);
  // Random offsets of falling strength; `randomness` in degrees of direction change.
  static Tween ShakePosition(Node& node, float duration, float strength, int vibrato = 10,
                             float randomness = 90.0f);
  static Tween ShakeScale(Node& node, float duration, float strength, int vibrato = 10,
                          float randomness = 90.0f);
  static Tween Fade(CanvasGroup& group, float to, float duration);
  static Tween Fade(Image& image, float to, float duration);
  static Tween Fade(Text& text, float to, float duration);
  static Tween Fade(SpriteRenderer& sprite, float to, float duration);
  static Tween ColorTo(Image& image, Color to, float duration);
  static Tween ColorTo(SpriteRenderer& sprite, Color to, float duration);
  static Tween Fill(Image& image, float to, float duration);
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  static Sequence NewSequence();

  // Completes or kills every top-level tween of a target (a sequence counts when one of its
  // tweens has the target). Return how many were affected.
  static int Complete(const void* target);
  static int Kill(const void* target);
  static bool IsTweening(const void* target);

  static std::size_t Count();
  // Advances every tween; the frame loop calls it once per frame.
  static void Update();
  static void Reset();
};

}  // namespace platform
