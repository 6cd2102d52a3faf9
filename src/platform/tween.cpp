// Tween storage and stepping. Top-level tweens are stepped in start order; a sequence owns
// its tweens and steps them on its own timeline.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/node.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace platform {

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
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
  }
  return t;
}

namespace {

struct Core;
using CorePtr = std::unique_ptr<Core>;

struct Placed {
  float start;
  CorePtr tween;
};

struct TimedCallback {
  float at;
  std::function<void()> callback;
  bool fired = false;
};

struct Core {
  std::uint64_t id = 0;
  const void* target = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // time since the tween was created, delay included
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool begun = false;
  bool finished = false;
  bool inSequence = false;
  std::function<void()> begin;       // reads start values
  std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
  std::function<void()> onComplete;

  // Sequences only.
  bool isSequence = false;
  std::vector<Placed> children;
  std::vector<TimedCallback> callbacks;
  float lastAppendStart = 0.0f;

  float TotalDuration() const { return loops < 0 ? INFINITY : delay + duration * loops; }

  bool HasTarget(const void* t) const {
    if (target == t) return true;
    return std::any_of(children.begin(), children.end(),
                       [t](const Placed& p) { return p.tween->HasTarget(t); });
  }

  // Moves the tween to `time` seconds after its creation; returns true when it has ended.
  bool Seek(float time) {
    elapsed = time;
    if (time < delay) return false;
    if (!begun) {
      begun = true;
      if (begin) begin();
    }
    const float local = time - delay;
    if (isSequence) {
      for (auto& placed : children) {
        if (!placed.tween->finished && local >= placed.start) {
          placed.tween->finished = placed.tween->Seek(local - placed.start);
          if (placed.tween->finished && placed.tween->onComplete) placed.tween->onComplete();
        }
      }
      for (auto& timed : callbacks) {
        if (!timed.fired && local >= timed.at) {
          timed.fired = true;
          timed.callback();
        }
      }
      return local >= duration;
    }
    if (duration <= 0.0f) {
      if (apply) apply(Evaluate(ease, 1.0f));
      return true;
    }
    const float cycles = local / duration;
    const bool ended = loops >= 0 && cycles >= static_cast<float>(loops);
    float progress = ended ? 1.0f : cycles - std::floor(cycles);
    const int cycle = ended ? loops - 1 : static_cast<int>(std::floor(cycles));
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) progress = 1.0f - progress;
    if (apply) apply(Evaluate(ease, progress));
    return ended;
  }
};

struct Store {
  std::vector<CorePtr> active;
  std::unordered_map<std::uint64_t, Core*> byId;
  std::uint64_t nextId = 1;
  int updating = 0;
};

// Never destroyed, so nodes freed by other statics at process exit can still kill theirs.
Store& S() {
  static auto* store = new Store;
  return *store;
}

void Unindex(Core& core) {
  S().byId.erase(core.id);
  for (auto& placed : core.children) Unindex(*placed.tween);
}

Core* Lookup(std::uint64_t id) {
  const auto it = S().byId.find(id);
  return it == S().byId.end() ? nullptr : it->second;
}

Core& Create(const void* target, float duration) {
  auto core = std::make_unique<Core>();
  core->id = S().nextId++;
  core->target = target;
  core->duration = std::max(0.0f, duration);
  Core& ref = *core;
  S().byId[ref.id] = &ref;
  S().active.push_back(std::move(core));
  return ref;
}

// Takes a top-level tween out of the active list so a sequence can own it.
CorePtr Adopt(std::uint64_t id) {
  auto& active = S().active;
  const auto it = std::find_if(active.begin(), active.end(),
                               [id](const CorePtr& c) { return c && c->id == id && !c->finished; });
  if (it == active.end()) return nullptr;
  CorePtr core = std::move(*it);
  core->inSequence = true;
  // Erasing would shift an ongoing update loop; leave a hole that the sweep removes.
  return core;
}

void Sweep() {
  if (S().updating > 0) return;
  auto& active = S().active;
  for (auto& core : active) {
    if (core && core->finished) Unindex(*core);
  }
  std::erase_if(active, [](const CorePtr& c) { return !c || c->finished; });
}

void Finish(Core& core, bool complete) {
  if (core.finished) return;
  if (complete) {
    if (core.loops < 0) core.loops = 1;
    core.Seek(core.TotalDuration());
  }
  core.finished = true;
  if (complete && core.onComplete) core.onComplete();
}

Tween Handle(Core& core) { return MakeHandle(core.id); }

Tween MakeVec3(Node& node, float duration, Vec3 to, Vec3 (Node::*get)() const,
               void (Node::*set)(Vec3)) {
  Core& core = Create(&node, duration);
  auto from = std::make_shared<Vec3>();
  core.begin = [&node, from, get] { *from = (node.*get)(); };
  core.apply = [&node, from, to, set](float t) { (node.*set)(Lerp(*from, to, t)); };
  return Handle(core);
}

Tween MakeFloat(const void* target, float duration, float to, std::function<float()> get,
                std::function<void(float)> set) {
  Core& core = Create(target, duration);
  auto from = std::make_shared<float>();
  core.begin = [from, get = std::move(get)] { *from = get(); };
  core.apply = [from, to, set = std::move(set)](float t) { set(Lerp(*from, to, t)); };
  return Handle(core);
}

Tween MakeColor(const void* target, Color* color, Color to, float duration) {
  Core& core = Create(target, duration);
  auto from = std::make_shared<Color>();
  core.begin = [color, from] { *from = *color; };
  core.apply = [color, from, to](float t) {
    *color = {Lerp(from->r, to.r, t), Lerp(from->g, to.g, t), Lerp(from->b, to.b, t),
              Lerp(from->a, to.a, t)};
  };
  return Handle(core);
}

Tween MakePunch(Node& node, Vec3 punch, float duration, int vibrato, Vec3 (Node::*get)() const,
                void (Node::*set)(Vec3)) {
  Core& core = Create(&node, duration);
  core.ease = Ease::Linear;
  auto from = std::make_shared<Vec3>();
  const float waves = static_cast<float>(std::max(1, vibrato));
  core.begin = [&node, from, get] { *from = (node.*get)(); };
  core.apply = [&node, from, punch, waves, set](float t) {
    const float wave = std::sin(t * waves * std::numbers::pi_v<float>) * (1.0f - t);
    (node.*set)(*from + punch * wave);
  };
  return Handle(core);
}

Tween MakeShake(Node& node, float duration, float strength, int vibrato, float randomness,
                Vec3 (Node::*get)() const, void (Node::*set)(Vec3)) {
  Core& core = Create(&node, duration);
  core.ease = Ease::Linear;
  const int steps = std::max(1, vibrato);
  // Directions are drawn once so that a shake replays the same way for a given seed.
  auto directions = std::make_shared<std::vector<Vec3>>();
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < steps; ++i) {
    const float r = angle * std::numbers::pi_v<float> / 180.0f;
    directions->push_back({std::cos(r), std::sin(r), 0.0f});
    angle += 180.0f + Random::Range(-randomness, randomness);
  }
  auto from = std::make_shared<Vec3>();
  core.begin = [&node, from, get] { *from = (node.*get)(); };
  core.apply = [&node, from, directions, strength, steps, set](float t) {
    if (t >= 1.0f) {
      (node.*set)(*from);
      return;
    }
    const int step = std::min(steps - 1, static_cast<int>(t * static_cast<float>(steps)));
    (node.*set)(*from + (*directions)[static_cast<std::size_t>(step)] * (strength * (1.0f - t)));
  };
  return Handle(core);
}

}  // namespace

Tween MakeHandle(std::uint64_t id) { return Tween{id}; }

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
  if (Core* core = Lookup(id_)) core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Core* core = Lookup(id_)) core->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Core* core = Lookup(id_)) {
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (Core* core = Lookup(id_)) core->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (Core* core = Lookup(id_)) core->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Core* core = Lookup(id_)) core->onComplete = std::move(callback);
  return *this;
}

void Tween::Complete() {
  if (Core* core = Lookup(id_); core && !core->inSequence) {
    Finish(*core, true);
    Sweep();
  }
}

void Tween::Kill() {
  if (Core* core = Lookup(id_); core && !core->inSequence) {
    Finish(*core, false);
    Sweep();
  }
}

bool Tween::IsActive() const {
  const Core* core = Lookup(id_);
  return core && !core->finished;
}

// ---- Sequence ----

Sequence& Sequence::Append(Tween tween) {
  Core* seq = Lookup(id());
  if (!seq || tween.id() == id()) return *this;
  if (CorePtr child = Adopt(tween.id())) {
    seq->lastAppendStart = seq->duration;
    seq->duration += child->TotalDuration();
    seq->children.push_back({seq->lastAppendStart, std::move(child)});
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  Core* seq = Lookup(id());
  if (!seq || tween.id() == id()) return *this;
  if (CorePtr child = Adopt(tween.id())) {
    seq->duration = std::max(seq->duration, seq->lastAppendStart + child->TotalDuration());
    seq->children.push_back({seq->lastAppendStart, std::move(child)});
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  Core* seq = Lookup(id());
  if (!seq || tween.id() == id()) return *this;
  if (CorePtr child = Adopt(tween.id())) {
    const float at = std::max(0.0f, atSeconds);
    seq->duration = std::max(seq->duration, at + child->TotalDuration());
    seq->children.push_back({at, std::move(child)});
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (Core* seq = Lookup(id())) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (Core* seq = Lookup(id())) seq->callbacks.push_back({seq->duration, std::move(callback)});
  return *this;
}

// ---- Tweens ----

Tween Tweens::Move(Node& node, Vec3 to, float duration) {
  return MakeVec3(node, duration, to, &Node::position, &Node::SetPosition);
}

Tween Tweens::MoveLocal(Node& node, Vec3 to, float duration) {
  return MakeVec3(node, duration, to, &Node::localPosition, &Node::SetLocalPosition);
}

Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
  return MakeVec3(node, duration, to, &Node::localScale, &Node::SetLocalScale);
}

Tween Tweens::Scale(Node& node, float to, float duration) {
  return Scale(node, Vec3{to, to, to}, duration);
}

Tween Tweens::Rotate(Node& node, float toDegrees, float duration) {
  return MakeFloat(
      &node, duration, toDegrees, [&node] { return node.localRotation(); },
      [&node](float v) { node.SetLocalRotation(v); });
}

Tween Tweens::PunchScale(Node& node, Vec3 punch, float duration, int vibrato) {
  return MakePunch(node, punch, duration, vibrato, &Node::localScale, &Node::SetLocalScale);
}

Tween Tweens::PunchPosition(Node& node, Vec3 punch, float duration, int vibrato) {
  return MakePunch(node, punch, duration, vibrato, &Node::localPosition, &Node::SetLocalPosition);
}

Tween Tweens::ShakePosition(Node& node, float duration, float strength, int vibrato,
                            float randomness) {
  return MakeShake(node, duration, strength, vibrato, randomness, &Node::localPosition,
                   &Node::SetLocalPosition);
}

Tween Tweens::ShakeScale(Node& node, float duration, float strength, int vibrato,
                         float randomness) {
  return MakeShake(node, duration, strength, vibrato, randomness, &Node::localScale,
                   &Node::SetLocalScale);
}

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
  return MakeFloat(
      &group, duration, to, [&group] { return group.alpha; },
      [&group](float v) { group.alpha = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::Fade(Image& image, float to, float duration) {
  return MakeFloat(
      &image, duration, to, [&image] { return image.color.a; },
      [&image](float v) { image.color.a = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::Fade(Text& text, float to, float duration) {
  return MakeFloat(
      &text, duration, to, [&text] { return text.color.a; },
      [&text](float v) { text.color.a = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::Fade(SpriteRenderer& sprite, float to, float duration) {
  return MakeFloat(
      &sprite, duration, to, [&sprite] { return sprite.color.a; },
      [&sprite](float v) { sprite.color.a = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::ColorTo(Image& image, Color to, float duration) {
  return MakeColor(&image, &image.color, to, duration);
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, Color to, float duration) {
  return MakeColor(&sprite, &sprite.color, to, duration);
}

Tween Tweens::Fill(Image& image, float to, float duration) {
  return MakeFloat(
      &image, duration, to, [&image] { return image.fillAmount; },
      [&image](float v) { image.fillAmount = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
  Core& core = Create(nullptr, duration);
  core.apply = [from, to, setter = std::move(setter)](float t) { setter(Lerp(from, to, t)); };
  return Handle(core);
}

Sequence Tweens::NewSequence() {
  Core& core = Create(nullptr, 0.0f);
  core.isSequence = true;
  core.ease = Ease::Linear;
  return Sequence{core.id};
}

int Tweens::Complete(const void* target) {
  if (!target) return 0;
  int count = 0;
  // Completion callbacks may start tweens: walk a snapshot of the current ones.
  const std::size_t size = S().active.size();
  ++S().updating;
  for (std::size_t i = 0; i < size; ++i) {
    Core* core = S().active[i].get();
    if (core && !core->finished && core->HasTarget(target)) {
      Finish(*core, true);
      ++count;
    }
  }
  --S().updating;
  Sweep();
  return count;
}

int Tweens::Kill(const void* target) {
  if (!target) return 0;
  int count = 0;
  for (auto& core : S().active) {
    if (core && !core->finished && core->HasTarget(target)) {
      core->finished = true;
      ++count;
    }
  }
  Sweep();
  return count;
}

bool Tweens::IsTweening(const void* target) {
  return target && std::any_of(S().active.begin(), S().active.end(), [target](const CorePtr& c) {
           return c && !c->finished && c->HasTarget(target);
         });
}

std::size_t Tweens::Count() {
  return static_cast<std::size_t>(std::count_if(
      S().active.begin(), S().active.end(), [](const CorePtr& c) { return c && !c->finished; }));
}

void Tweens::Update() {
  ++S().updating;
  const std::size_t size = S().active.size();
  for (std::size_t i = 0; i < size; ++i) {
    Core* core = S().active[i].get();
    if (!core || core->finished) continue;
    const float dt = core->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (core->Seek(core->elapsed + dt)) {
      core->finished = true;
      if (core->onComplete) core->onComplete();
    }
  }
  --S().updating;
  Sweep();
}

void Tweens::Reset() {
  S().active.clear();
  S().byId.clear();
}

}  // namespace platform
