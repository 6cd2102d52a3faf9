// Tween storage and stepping. Top-level tweens are stepped in start order; a sequence owns
// its tweens and steps them on its own timeline.
#include "platform/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/node.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace platform {

// Clamps t first, so each ease sees only 0 to 1. The two halves of an InOut ease meet at 0.5:
// InOutQuad gives 2 * 0.25 = 0.5 from the left and 1 - 1 / 2 = 0.5 from the right. Eases that
// overshoot return values outside 0 to 1, which callers must expect: OutBack at t = 0.5 is about
// 1.088.
float Evaluate(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float c1 = 1.70158f;
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    // Four parabola pieces that meet at 1: at t = 1 / d1 the first gives n1 / (d1 * d1) = 1, and
    // the second starts from 0.25 + 0.75 = 1. Changing one constant alone would make the value
    // jump between pieces.
    case Ease::OutBounce: {
      constexpr float n1 = 7.5625f;
      constexpr float d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
      }
      if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
      }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
    case Ease::OutElastic:
      // At t = 1 the formula leaves 2^-10 * 0.5, about 0.0005, above 1; returning t makes the
      // tween land exactly on its end value.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
  }
  return t;
}

// TweenAccess builds handles for the functions in this file.
struct TweenAccess {
  static Tween Make(Tween::Record& record);
  static Sequence MakeSequence(Tween::Record& record);
};

// What a record changes; the operands below are read according to it.
enum class TweenKind {
  Value,
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  PunchScale,
  PunchPosition,
  ShakePosition,
  ShakeScale,
  GroupAlpha,
  ImageAlpha,
  TextAlpha,
  SpriteAlpha,
  ImageColor,
  SpriteColor,
  ImageFill,
  Sequence,
};
using Kind = TweenKind;

// Bounds the direction array stored inside each record, so a shake needs no allocation of its own;
// MakeShake clamps its step count to it.
constexpr int kMaxShakeSteps = 32;

using RecordPtr = std::unique_ptr<Tween::Record>;

// A tween owned by a sequence. `start` is in seconds on the sequence's timeline, which begins once
// the sequence's own delay is over.
struct TweenPlacement {
  float start;
  RecordPtr tween;
};

// `fired` is needed because Seek passes over the whole list each time, and `at` stays in the past
// once it has been reached.
struct TweenCallback {
  float at;
  std::function<void()> callback;
  bool fired = false;
};

// One pooled tween or sequence. `target` is only the key for finding the tween, while `node` or
// `widget` is what gets written. Both are plain pointers without ownership, so the object must
// outlive the tween or have it killed first.
struct Tween::Record {
  std::uint64_t id = 0;  // 0 while the record waits in the pool
  Kind kind = Kind::Value;
  const void* target = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // time since the tween was created, delay included
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  // Set when Seek first gets past the delay, so that the start value is read once and not on each
  // frame.
  bool begun = false;
  bool finished = false;
  bool inSequence = false;
  std::function<void()> onComplete;

  // Operands.
  Node* node = nullptr;
  // Points at the widget type that `kind` names; AlphaOf and ColorOf cast it back by `kind`, so
  // the two must be set to match.
  void* widget = nullptr;
  Vec3 fromV;
  // The end value of a move or scale, but for a punch the size of the swing added to the start
  // value.
  Vec3 toV;
  float fromF = 0.0f;
  float toF = 0.0f;
  Color fromC;
  Color toC;
  float strength = 0.0f;
  int steps = 0;
  std::array<Vec3, kMaxShakeSteps> directions{};
  std::function<void(float)> setter;  // value tweens

  // Sequences.
  std::vector<TweenPlacement> children;
  std::vector<TweenCallback> callbacks;
  // Where the last appended child starts, which is where Join places its tween; 0 before the first
  // Append.
  float lastAppendStart = 0.0f;

  // Seconds from creation to the end: a delay of 0.5, a duration of 2 and 3 loops give 6.5. The
  // delay is counted once, not once per loop. An endless tween gives infinity, and a sequence that
  // takes it in never reaches its end by itself.
  float TotalDuration() const { return loops < 0 ? INFINITY : delay + duration * loops; }

  // Searches nested sequences too, so a sequence is found through a tween at any depth.
  bool HasTarget(const void* t) const {
    if (target == t) return true;
    return std::any_of(children.begin(), children.end(),
                       [t](const TweenPlacement& p) { return p.tween->HasTarget(t); });
  }
  // Records of `t` in this one's tree (itself and a sequence's own tweens).
  int TargetCount(const void* t) const {
    int count = target == t ? 1 : 0;
    for (const TweenPlacement& p : children) count += p.tween->TargetCount(t);
    return count;
  }

  void Begin();
  void Apply(float t);
  // Moves the tween to `time` seconds after its creation; returns true when it has ended.
  bool Seek(float time);
};

namespace {

Vec3 GetVec3(const Tween::Record& r) {
  switch (r.kind) {
    case Kind::Position:
      return r.node->position();
    case Kind::LocalPosition:
    case Kind::PunchPosition:
    case Kind::ShakePosition:
      return r.node->localPosition();
    // The kinds left here are LocalScale, PunchScale and ShakeScale. SetVec3 has to group the
    // kinds in the same way, or a tween would read one property and write another.
    default:
      return r.node->localScale();
  }
}

void SetVec3(Tween::Record& r, Vec3 v) {
  switch (r.kind) {
    case Kind::Position:
      r.node->SetPosition(v);
      break;
    case Kind::LocalPosition:
    case Kind::PunchPosition:
    case Kind::ShakePosition:
      r.node->SetLocalPosition(v);
      break;
    default:
      r.node->SetLocalScale(v);
      break;
  }
}

// The float that a fade or fill tween reads and writes. It is null for other kinds, and Begin and
// Apply dereference it unchecked, so a new kind routed there needs a case here as well.
float* AlphaOf(Tween::Record& r) {
  switch (r.kind) {
    case Kind::GroupAlpha:
      return &static_cast<CanvasGroup*>(r.widget)->alpha;
    case Kind::ImageAlpha:
      return &static_cast<Image*>(r.widget)->color.a;
    case Kind::TextAlpha:
      return &static_cast<Text*>(r.widget)->color.a;
    case Kind::SpriteAlpha:
      return &static_cast<SpriteRenderer*>(r.widget)->color.a;
    case Kind::ImageFill:
      return &static_cast<Image*>(r.widget)->fillAmount;
    default:
      return nullptr;
  }
}

// Takes any kind but ImageColor for a sprite, so call it for the two colour kinds only.
Color* ColorOf(Tween::Record& r) {
  return r.kind == Kind::ImageColor ? &static_cast<Image*>(r.widget)->color
                                    : &static_cast<SpriteRenderer*>(r.widget)->color;
}

}  // namespace

// Reads the start value from the live object. Seek calls this after the delay, so a tween that
// waits behind another starts from where that one left the object. Value tweens were given their
// start by the caller, and sequences have none.
void Tween::Record::Begin() {
  switch (kind) {
    case Kind::Value:
    case Kind::Sequence:
      break;
    case Kind::Rotation:
      fromF = node->localRotation();
      break;
    case Kind::GroupAlpha:
    case Kind::ImageAlpha:
    case Kind::TextAlpha:
    case Kind::SpriteAlpha:
    case Kind::ImageFill:
      fromF = *AlphaOf(*this);
      break;
    case Kind::ImageColor:
    case Kind::SpriteColor:
      fromC = *ColorOf(*this);
      break;
    default:
      fromV = GetVec3(*this);
      break;
  }
}

// Writes the value for eased progress t, computed from the stored start value and not from the
// current one, so steps do not accumulate error and a skipped frame changes nothing about the end.
void Tween::Record::Apply(float t) {
  switch (kind) {
    case Kind::Sequence:
      break;
    case Kind::Value:
      if (setter) setter(Lerp(fromF, toF, t));
      break;
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::LocalScale:
      SetVec3(*this, Lerp(fromV, toV, t));
      break;
    case Kind::Rotation:
      node->SetLocalRotation(Lerp(fromF, toF, t));
      break;
    case Kind::PunchScale:
    case Kind::PunchPosition: {
      // `steps` counts half swings, and the last factor fades them out. With 10 steps, t = 0.05
      // gives sin(pi / 2) * 0.95 = 0.95 of the punch, t = 0.15 gives -0.85, and t = 1 gives 0,
      // which is the start value again.
      const float wave =
          std::sin(t * static_cast<float>(steps) * std::numbers::pi_v<float>) * (1.0f - t);
      SetVec3(*this, fromV + toV * wave);
      break;
    }
    case Kind::ShakePosition:
    case Kind::ShakeScale: {
      if (t >= 1.0f) {
        SetVec3(*this, fromV);
        break;
      }
      // Holds one direction for a whole step while the strength falls: with 10 steps, t = 0.37
      // uses direction 3 at 0.63 of the strength. The min keeps the index below `steps` if the
      // product rounds up.
      const int step = std::min(steps - 1, static_cast<int>(t * static_cast<float>(steps)));
      SetVec3(*this, fromV + directions[static_cast<std::size_t>(step)] * (strength * (1.0f - t)));
      break;
    }
    // An overshooting ease can carry the interpolated value past its end, so alpha and fill are
    // clamped to 0 to 1 before they are stored.
    case Kind::GroupAlpha:
    case Kind::ImageAlpha:
    case Kind::TextAlpha:
    case Kind::SpriteAlpha:
    case Kind::ImageFill:
      *AlphaOf(*this) = std::clamp(Lerp(fromF, toF, t), 0.0f, 1.0f);
      break;
    // Alpha moves along with the other channels, so a fade running on the same widget writes the
    // same field, and the one stepped later in a frame wins.
    case Kind::ImageColor:
    case Kind::SpriteColor:
      *ColorOf(*this) = {Lerp(fromC.r, toC.r, t), Lerp(fromC.g, toC.g, t), Lerp(fromC.b, toC.b, t),
                         Lerp(fromC.a, toC.a, t)};
      break;
  }
}

// Takes an absolute time instead of a step, which lets Update, Finish and a parent sequence share
// it. It reports the end but, for its own record, leaves setting `finished` and running onComplete
// to the caller.
bool Tween::Record::Seek(float time) {
  elapsed = time;
  if (time < delay) return false;
  if (!begun) {
    begun = true;
    Begin();
  }
  const float local = time - delay;
  if (kind == Kind::Sequence) {
    for (auto& placed : children) {
      Record& child = *placed.tween;
      // A child gets its time from the sequence, so its own `unscaled` flag is not consulted.
      // After a long frame it still lands on its end: a 1 second child placed at 2 gets 1.5 when
      // local is 3.5 and finishes. The flag keeps it from being written again afterwards.
      if (!child.finished && local >= placed.start) {
        child.finished = child.Seek(local - placed.start);
        if (child.finished && child.onComplete) child.onComplete();
      }
    }
    // Runs after the children, so a callback placed at the end of a tween already sees that
    // tween's final value.
    for (auto& timed : callbacks) {
      if (!timed.fired && local >= timed.at) {
        timed.fired = true;
        timed.callback();
      }
    }
    return local >= duration;
  }
  // Avoids dividing by zero below: the tween jumps to its end value and finishes, whatever its
  // loop count.
  if (duration <= 0.0f) {
    Apply(Evaluate(ease, 1.0f));
    return true;
  }
  // With a duration of 2 and 3 loops, local = 5 gives 2.5 cycles: progress 0.5 in cycle 2, counted
  // from 0. At local = 6 the tween has ended, and progress is set to 1 because the fraction of 3.0
  // would be 0 and put it back at its start.
  const float cycles = local / duration;
  const bool ended = loops >= 0 && cycles >= static_cast<float>(loops);
  float progress = ended ? 1.0f : cycles - std::floor(cycles);
  const int cycle = ended ? loops - 1 : static_cast<int>(std::floor(cycles));
  // Odd cycles run backwards. Flipping before the ease makes the way back retrace the same curve.
  // A yoyo of 2 loops ends in cycle 1 with progress 0, so on its start value.
  if (loopType == LoopType::Yoyo && cycle % 2 == 1) progress = 1.0f - progress;
  Apply(Evaluate(ease, progress));
  return ended;
}

namespace {

// Counts per target pointer in one open-addressed table (linear probing) that holds only
// targets with tweens, so it stays about as large as the tweens running and, once grown to
// that, a steady game allocates nothing; it doubles, allocating, only when half full.
class TargetCounts {
  struct Slot {
    const void* target = nullptr;
    int count = 0;
  };
  // The shift drops low address bits that alignment tends to make equal. The mask works as a
  // modulo only because the table size is a power of two: 1024, then doubled.
  std::size_t Home(const void* target) const {
    return ((reinterpret_cast<std::uintptr_t>(target) >> 4) * 0x9E3779B97F4A7C15ull) &
           (slots_.size() - 1);
  }
  // Returns the slot of the target or the empty slot where it would go. The table must not be
  // empty, and the loop ends because at least half of the slots stay free.
  std::size_t Find(const void* target) const {
    std::size_t i = Home(target);
    while (slots_[i].target && slots_[i].target != target) i = (i + 1) & (slots_.size() - 1);
    return i;
  }

 public:
  // Ignores null targets and decrements of unknown ones. A count that falls to 0 gives up its
  // slot, so `used_` counts live targets only.
  void Add(const void* target, int change) {
    if (!target || change == 0 || (slots_.empty() && change < 0)) return;
    if (slots_.empty()) Grow();
    std::size_t i = Find(target);
    if (!slots_[i].target) {
      if (change < 0) return;
      // The 513th target in a table of 1024 makes this 1026 > 1024. Growing moves the entries, so
      // the slot found before is stale and must be looked up again.
      if (2 * (used_ + 1) > slots_.size()) {
        Grow();
        i = Find(target);
      }
      slots_[i].target = target;
      ++used_;
    }
    slots_[i].count += change;
    if (slots_[i].count <= 0) Erase(i);
  }
  int Get(const void* target) const {
    // An unknown target leads to an empty slot, whose count is 0.
    return slots_.empty() ? 0 : slots_[Find(target)].count;
  }

 private:
  // Empties slot `i` and moves back the later entries of its run that may no longer be
  // found past the hole (backward-shift deletion).
  void Erase(std::size_t i) {
    const std::size_t mask = slots_.size() - 1;
    slots_[i] = {};
    --used_;
    for (std::size_t j = (i + 1) & mask; slots_[j].target; j = (j + 1) & mask) {
      const std::size_t home = Home(slots_[j].target);
      // The entry at j stays when its home lies cyclically in (i, j].
      const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      slots_[j] = {};
      i = j;
    }
  }
  // Swaps in the larger table before reinserting, since Home and Find work on `slots_` and its new
  // size. `used_` is unchanged because the same entries go back in.
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.target) slots_[Find(slot.target)] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

struct Store {
  std::vector<RecordPtr> active;
  std::vector<RecordPtr> pool;
  // Starts at 1 because id 0 marks a released record. Ids are not reused, which is how a handle
  // tells its tween from a later one in the same record.
  std::uint64_t nextId = 1;
  // A depth and not a flag: a callback run by Update may call Tweens::Complete, and the sweep has
  // to wait until the outermost loop is done.
  int updating = 0;
  // A record finished or left a hole since the last sweep; a sweep with none does nothing.
  bool sweepDue = false;
  // Records not yet released per target (sequences' own tweens included): a target with none
  // has no tween to find, so asking about it costs no scan.
  TargetCounts targets;
};

// Never destroyed, so nodes freed by other statics at process exit can still kill theirs;
// records are never freed either, so a stale handle always points at a record.
Store& S() {
  static auto* store = new Store;
  return *store;
}

void CountTarget(const void* target, int change) { S().targets.Add(target, change); }

// Finished records count until they are released, so true means only that a scan is worth doing;
// false is certain.
bool MayHaveTweens(const void* target) { return S().targets.Get(target) > 0; }

// Returns a record and, depth first, the tweens it owns to the pool. Setting the id to 0 makes old
// handles stale. Dropping the functions frees what they captured now, not when the record is next
// used.
void Release(RecordPtr record) {
  for (auto& placed : record->children) Release(std::move(placed.tween));
  Tween::Record& r = *record;
  CountTarget(r.target, -1);
  r.target = nullptr;
  r.id = 0;
  r.children.clear();
  r.callbacks.clear();
  r.onComplete = nullptr;
  r.setter = nullptr;
  S().pool.push_back(std::move(record));
}

// Takes a record from the pool or allocates one, and appends it to the active list. The reference
// stays good when that list grows, as the list holds pointers. Operands keep their old contents
// here, so each maker must set the ones its kind reads.
Tween::Record& Create(Kind kind, const void* target, float duration) {
  RecordPtr record;
  if (S().pool.empty()) {
    record = std::make_unique<Tween::Record>();
  } else {
    record = std::move(S().pool.back());
    S().pool.pop_back();
  }
  Tween::Record& r = *record;
  r.id = S().nextId++;
  r.kind = kind;
  r.target = target;
  CountTarget(target, 1);
  r.duration = std::max(0.0f, duration);
  r.delay = 0.0f;
  r.elapsed = 0.0f;
  r.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
  r.loops = 1;
  r.loopType = LoopType::Restart;
  r.unscaled = false;
  r.begun = false;
  r.finished = false;
  r.inSequence = false;
  r.node = nullptr;
  r.widget = nullptr;
  r.lastAppendStart = 0.0f;
  S().active.push_back(std::move(record));
  return r;
}

// Takes a top-level tween out of the active list so a sequence can own it.
RecordPtr Adopt(Tween::Record* record) {
  auto& active = S().active;
  const auto it = std::find_if(active.begin(), active.end(), [record](const RecordPtr& r) {
    return r.get() == record && !r->finished;
  });
  // Nothing is found for a finished tween or one that a sequence already owns, so a tween cannot
  // end up in two timelines.
  if (it == active.end()) return nullptr;
  RecordPtr adopted = std::move(*it);
  adopted->inSequence = true;
  // Erasing would shift an ongoing update loop; leave a hole that the sweep removes.
  S().sweepDue = true;
  return adopted;
}

// Releases finished records and closes the holes while keeping start order. It does nothing during
// an update, whose loops hold indexes and record pointers.
void Sweep() {
  if (S().updating > 0 || !S().sweepDue) return;
  S().sweepDue = false;
  auto& active = S().active;
  for (auto& record : active) {
    if (record && record->finished) Release(std::move(record));
  }
  std::erase_if(active, [](const RecordPtr& r) { return !r; });
}

void Finish(Tween::Record& record, bool complete) {
  if (record.finished) return;
  if (complete) {
    // An endless tween has no end to seek to, so completing it plays a single cycle and lands on
    // that cycle's end.
    if (record.loops < 0) record.loops = 1;
    // Seek also reads the start value if the delay was not over yet, and for a sequence it
    // finishes the remaining children and fires the pending callbacks.
    record.Seek(record.TotalDuration());
  }
  // Set before onComplete runs, so a callback that completes or kills the same tween again returns
  // at the top. Without `complete`, the value stays where the last step left it.
  record.finished = true;
  S().sweepDue = true;
  if (complete && record.onComplete) record.onComplete();
}

Tween MakeNodeTween(Kind kind, Node& node, Vec3 to, float duration) {
  Tween::Record& r = Create(kind, &node, duration);
  r.node = &node;
  r.toV = to;
  return TweenAccess::Make(r);
}

Tween MakeWidgetTween(Kind kind, void* widget, float to, float duration) {
  Tween::Record& r = Create(kind, widget, duration);
  r.widget = widget;
  r.toF = to;
  return TweenAccess::Make(r);
}

Tween MakeColorTween(Kind kind, void* widget, Color to, float duration) {
  Tween::Record& r = Create(kind, widget, duration);
  r.widget = widget;
  r.toC = to;
  return TweenAccess::Make(r);
}

Tween MakePunch(Kind kind, Node& node, Vec3 punch, float duration, int vibrato) {
  Tween::Record& r = Create(kind, &node, duration);
  r.node = &node;
  r.toV = punch;
  r.steps = std::max(1, vibrato);
  // Linear because Apply already shapes the swing and its decay; the default ease would squeeze
  // the swings towards the start.
  r.ease = Ease::Linear;
  return TweenAccess::Make(r);
}

Tween MakeShake(Kind kind, Node& node, float duration, float strength, int vibrato,
                float randomness) {
  Tween::Record& r = Create(kind, &node, duration);
  r.node = &node;
  r.strength = strength;
  r.steps = std::clamp(vibrato, 1, kMaxShakeSteps);
  r.ease = Ease::Linear;
  // Directions are drawn once so that a shake replays the same way for a given seed.
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < r.steps; ++i) {
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    r.directions[static_cast<std::size_t>(i)] = {std::cos(rad), std::sin(rad), 0.0f};
    // Turns about half way round each time, so the shake swings from side to side: from 30 degrees
    // a draw of 20 leads to 230. A randomness of 0 keeps it on one line.
    angle += 180.0f + Random::Range(-randomness, randomness);
  }
  return TweenAccess::Make(r);
}

}  // namespace

Tween TweenAccess::Make(Tween::Record& record) { return Tween{&record, record.id}; }
Sequence TweenAccess::MakeSequence(Tween::Record& record) { return Sequence{Make(record)}; }

// ---- Tween handle ----

Tween::Record* Tween::Get() const {
  return record_ && id_ != 0 && record_->id == id_ ? record_ : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (Record* r = Get()) r->ease = ease;
  return *this;
}

// Set delay and loops before handing the tween to a sequence: Place reads the total duration once,
// and a later change does not lengthen the timeline.
Tween& Tween::SetDelay(float seconds) {
  if (Record* r = Get()) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Record* r = Get()) {
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (Record* r = Get()) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (Record* r = Get()) {
    // Moves the count along with the key, which Kill and the quick checks rely on. The tween goes
    // on changing the same node or widget.
    CountTarget(r->target, -1);
    r->target = target;
    CountTarget(target, 1);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Record* r = Get()) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Complete() {
  // A tween inside a sequence is left alone, because its sequence drives it; complete or kill the
  // sequence instead.
  if (Record* r = Get(); r && !r->inSequence) {
    Finish(*r, true);
    Sweep();
  }
}

void Tween::Kill() {
  if (Record* r = Get(); r && !r->inSequence) {
    Finish(*r, false);
    Sweep();
  }
}

bool Tween::IsActive() const {
  const Record* r = Get();
  return r && !r->finished;
}

// ---- Sequence ----

namespace {

// Moves `child` into `seq` at `start` seconds; an appended child starts where the timeline
// ends and is the one that later joins start with.
void Place(Tween::Record* seq, Tween::Record* child, float start, bool append) {
  if (!seq || !child || child == seq) return;
  RecordPtr adopted = Adopt(child);
  if (!adopted) return;
  if (append) {
    seq->lastAppendStart = seq->duration;
    start = seq->duration;
  }
  seq->duration = std::max(seq->duration, start + adopted->TotalDuration());
  seq->children.push_back({start, std::move(adopted)});
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  Place(Get(), tween.Get(), 0.0f, true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (Record* seq = Get()) Place(seq, tween.Get(), seq->lastAppendStart, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  Place(Get(), tween.Get(), std::max(0.0f, atSeconds), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Leaves lastAppendStart as it is, so a Join after an interval still starts with the tween
  // before it.
  if (Record* seq = Get()) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Fires at the current end of the timeline, the same moment at which the next appended tween
  // starts.
  if (Record* seq = Get()) seq->callbacks.push_back({seq->duration, std::move(callback)});
  return *this;
}

// ---- Tweens ----

Tween Tweens::Move(Node& node, Vec3 to, float duration) {
  return MakeNodeTween(Kind::Position, node, to, duration);
}

Tween Tweens::MoveLocal(Node& node, Vec3 to, float duration) {
  return MakeNodeTween(Kind::LocalPosition, node, to, duration);
}

Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
  return MakeNodeTween(Kind::LocalScale, node, to, duration);
}

Tween Tweens::Scale(Node& node, float to, float duration) {
  return Scale(node, Vec3{to, to, to}, duration);
}

// Interpolates plain degrees without taking the shorter way round: from 350 to 10 turns back
// through 180.
Tween Tweens::Rotate(Node& node, float toDegrees, float duration) {
  Tween::Record& r = Create(Kind::Rotation, &node, duration);
  r.node = &node;
  r.toF = toDegrees;
  return TweenAccess::Make(r);
}

Tween Tweens::PunchScale(Node& node, Vec3 punch, float duration, int vibrato) {
  return MakePunch(Kind::PunchScale, node, punch, duration, vibrato);
}

Tween Tweens::PunchPosition(Node& node, Vec3 punch, float duration, int vibrato) {
  return MakePunch(Kind::PunchPosition, node, punch, duration, vibrato);
}

Tween Tweens::ShakePosition(Node& node, float duration, float strength, int vibrato,
                            float randomness) {
  return MakeShake(Kind::ShakePosition, node, duration, strength, vibrato, randomness);
}

Tween Tweens::ShakeScale(Node& node, float duration, float strength, int vibrato,
                         float randomness) {
  return MakeShake(Kind::ShakeScale, node, duration, strength, vibrato, randomness);
}

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
  return MakeWidgetTween(Kind::GroupAlpha, &group, to, duration);
}

Tween Tweens::Fade(Image& image, float to, float duration) {
  return MakeWidgetTween(Kind::ImageAlpha, &image, to, duration);
}

Tween Tweens::Fade(Text& text, float to, float duration) {
  return MakeWidgetTween(Kind::TextAlpha, &text, to, duration);
}

Tween Tweens::Fade(SpriteRenderer& sprite, float to, float duration) {
  return MakeWidgetTween(Kind::SpriteAlpha, &sprite, to, duration);
}

Tween Tweens::ColorTo(Image& image, Color to, float duration) {
  return MakeColorTween(Kind::ImageColor, &image, to, duration);
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, Color to, float duration) {
  return MakeColorTween(Kind::SpriteColor, &sprite, to, duration);
}

Tween Tweens::Fill(Image& image, float to, float duration) {
  return MakeWidgetTween(Kind::ImageFill, &image, to, duration);
}

// Has no target, so Complete, Kill and IsTweening by target find it only after SetTarget.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
  Tween::Record& r = Create(Kind::Value, nullptr, duration);
  r.fromF = from;
  r.toF = to;
  r.setter = std::move(setter);
  return TweenAccess::Make(r);
}

// Starts with a duration of 0 that grows as tweens and intervals are added; left empty, it ends at
// the first update after its delay.
Sequence Tweens::NewSequence() {
  return TweenAccess::MakeSequence(Create(Kind::Sequence, nullptr, 0.0f));
}

int Tweens::Complete(const void* target) {
  if (!target || !MayHaveTweens(target)) return 0;
  int count = 0;
  // Completion callbacks may start tweens: walk a snapshot of the current ones.
  const std::size_t size = S().active.size();
  // Holds back sweeps and releases that callbacks would trigger, so the indexes and `r` stay valid
  // until the loop ends.
  ++S().updating;
  for (std::size_t i = 0; i < size; ++i) {
    Tween::Record* r = S().active[i].get();
    if (r && !r->finished && r->HasTarget(target)) {
      Finish(*r, true);
      ++count;
    }
  }
  --S().updating;
  Sweep();
  return count;
}

int Tweens::Kill(const void* target) {
  if (!target || !MayHaveTweens(target)) return 0;
  // Every unreleased record of the target lies in the tree of an active tween, and the
  // target's count says how many there are: the scan stops once it has met them all. It
  // runs from the newest, the likeliest to be the target's (a hit that restarts a punch
  // among the hundreds of a battle's damage texts). Outside an update the killed records
  // are released at once and leave holes for the next sweep, so that a kill does not walk
  // the whole list a second time.
  int unseen = S().targets.Get(target);
  int count = 0;
  auto& active = S().active;
  for (std::size_t i = active.size(); i-- > 0 && unseen > 0;) {
    Tween::Record* r = active[i].get();
    if (!r) continue;
    // Must come before the skip below: finished records not yet released are part of the target's
    // count, and missing them would make the scan run on to the start of the list.
    unseen -= r->TargetCount(target);
    if (r->finished || !r->HasTarget(target)) continue;
    r->finished = true;
    S().sweepDue = true;
    ++count;
    // During an update the record may be the very one being stepped, so it is only marked and the
    // sweep releases it later.
    if (S().updating == 0) Release(std::move(active[i]));
  }
  return count;
}

bool Tweens::IsTweening(const void* target) {
  return target && MayHaveTweens(target) &&
         std::any_of(S().active.begin(), S().active.end(), [target](const RecordPtr& r) {
           return r && !r->finished && r->HasTarget(target);
         });
}

std::size_t Tweens::Count() {
  // Counts top-level entries, so a sequence is one however many tweens it owns.
  return static_cast<std::size_t>(std::count_if(
      S().active.begin(), S().active.end(), [](const RecordPtr& r) { return r && !r->finished; }));
}

// Uses the frame times held by Time, so it belongs after Time::BeginFrame. Tweens started by
// callbacks lie beyond the size taken here and get their first step in the next update.
void Tweens::Update() {
  ++S().updating;
  const std::size_t size = S().active.size();
  for (std::size_t i = 0; i < size; ++i) {
    Tween::Record* r = S().active[i].get();
    if (!r || r->finished) continue;
    const float dt = r->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (r->Seek(r->elapsed + dt)) {
      // Marked before the callback runs, so a callback that asks IsTweening no longer sees this
      // tween and can start its successor.
      r->finished = true;
      S().sweepDue = true;
      if (r->onComplete) r->onComplete();
    }
  }
  --S().updating;
  Sweep();
}

// Drops every tween without running completion callbacks. It zeroes the depth that a running
// Update or Complete still counts down, so call it from outside tween callbacks. The ids go on
// counting, so handles from before stay stale.
void Tweens::Reset() {
  for (auto& r : S().active) {
    if (r) r->finished = true;
  }
  S().updating = 0;
  S().sweepDue = true;
  Sweep();
}

}  // namespace platform
