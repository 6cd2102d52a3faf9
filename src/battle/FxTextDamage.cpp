// Pop, rise and return of the damage numbers, and the hits added up into one.
#include "battle/FxTextDamage.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/ApplicationManager.h"
#include "core/Helper.h"
#include "core/PoolExtension.h"
#include "platform/camera.h"
#include "platform/time.h"
#include "platform/tween.h"

FxTextDamage::~FxTextDamage() {
  // The ring holds raw pointers, and a pooled text shown several times can fill more than one
  // slot, so every match is nulled here; AddToRecent skips null slots.
  std::replace(recent_.begin(), recent_.end(), this, static_cast<FxTextDamage*>(nullptr));
}

void FxTextDamage::Init(platform::Vec3 position, std::string_view value) {
  // Assigned into the kept string, so that its storage is reused.
  if (text_damage) text_damage->text.assign(value);
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 lane = kLanes[nextLane_++ % std::size(kLanes)];
  position.x += lane.x;
  position.y += lane.y;
  // The lane offset is added in world units before the projection. Without a camera, world
  // coordinates and the plain rise are used as they are.
  const platform::Vec2 screen = camera ? camera->WorldToScreenPoint(position) : position.XY();
  const float rise = camera ? kRise * camera->pointsPerUnit() : kRise;
  // Killed, not completed: finishing the last rise would send the text back to its pool
  // right after it was taken out.
  platform::Tweens::Kill(&node());
  node().SetPosition({screen.x, screen.y, 0.0f});
  node().SetLocalScale({kStartScale, kStartScale, kStartScale});
  platform::Tweens::Scale(node(), 1.0f, kDuration).SetEase(platform::Ease::OutBack);
  platform::Tweens::Move(node(), {screen.x, screen.y + rise, 0.0f}, kDuration).OnComplete([this] {
    // Dropping the target keeps AddToRecent from matching a finished text through the slot it may
    // still hold.
    target_ = nullptr;
    PoolExtension::SetPool(PoolId, node());
  });
}

void FxTextDamage::Show(platform::Vec3 position, double damage, int unit, const void* target) {
  target_ = target;
  origin_ = position;
  shownAt_ = platform::Time::time();
  total_ = damage;
  totalUnit_ = unit;
  Helper::FixUnit(total_, totalUnit_);
  ApplicationManager* texts = ApplicationManager::Instance;
  Init(position, texts ? texts->AppendFromUnit(total_, totalUnit_) : std::string_view{});
  // Overwrites the oldest slot, so a number pushed out of its last slot takes no more hits.
  recent_[nextRecent_++ % recent_.size()] = this;
}

bool FxTextDamage::AddToRecent(PoolEnums::PoolId pool, const void* target, platform::Vec3 position,
                               double damage, int unit) {
  // Finished texts hold a null target, which a null argument would otherwise equal.
  if (!target) return false;
  const double now = platform::Time::time();
  for (FxTextDamage* shown : recent_) {
    // Merging leaves shownAt_ and origin_ alone, so both limits count from the first hit: with
    // hits at 0, 0.2 and 0.4 s, the second merges and the third needs its own number.
    if (!shown || shown->target_ != target || shown->PoolId != pool ||
        !shown->node().activeInHierarchy() || now - shown->shownAt_ > kMergeSeconds ||
        std::hypot(position.x - shown->origin_.x, position.y - shown->origin_.y) > kMergeReach) {
      continue;
    }
    Helper::AddValue(shown->total_, shown->totalUnit_, damage, unit);
    Helper::FixUnit(shown->total_, shown->totalUnit_);
    if (ApplicationManager* texts = ApplicationManager::Instance; texts && shown->text_damage) {
      shown->text_damage->text.assign(texts->AppendFromUnit(shown->total_, shown->totalUnit_));
    }
    return true;
  }
  return false;
}
