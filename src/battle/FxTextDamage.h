// A floating damage number: it pops up from half size at the hit, rises one world unit in
// 0.5 s and goes back to its pool. It lives in the interface, over the world point; texts
// that follow each other take turns in a few lanes about it, and the hits on one enemy in
// its first moments add up into it, so that a fast row of guns shows one growing number per
// enemy instead of a pile of equal ones.
#pragma once

#include <array>
#include <string_view>

#include "core/PoolEnums.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"

class FxTextDamage : public platform::Component {
 public:
  static constexpr float kDuration = 0.5f;
  static constexpr float kStartScale = 0.5f;
  // World units the text climbs.
  static constexpr float kRise = 1.0f;
  // World offsets of the lanes from the hit, taken in turn; five lanes cover a text's life
  // at ten hits a second.
  static constexpr platform::Vec2 kLanes[] = {
      {0.0f, 0.0f}, {-0.6f, 0.3f}, {0.6f, 0.15f}, {-0.3f, 0.6f}, {0.3f, 0.45f}};
  // Seconds a new number takes in further hits on its enemy, and how far from its first hit
  // they may land (an enemy's pooled object reused far away starts a number of its own).
  static constexpr double kMergeSeconds = 0.3;
  static constexpr float kMergeReach = 1.5f;

  platform::Text* text_damage = nullptr;
  // Its own pool: FxTextDamage for normal hits, FxTextCritDamage for critical ones.
  PoolEnums::PoolId PoolId = PoolEnums::PoolId::FxTextDamage;

  FxTextDamage() = default;
  ~FxTextDamage() override;
  FxTextDamage(const FxTextDamage&) = delete;
  FxTextDamage& operator=(const FxTextDamage&) = delete;

  // Shows `value` at the world `position` and starts the pop and the rise.
  void Init(platform::Vec3 position, std::string_view value);
  // Shows a number of `damage` dealt to `target` at `position`; hits on the same target
  // shortly after add to it (see AddToRecent).
  void Show(platform::Vec3 position, double damage, int unit, const void* target);
  // Adds a hit on `target` at `position` to a number of `pool` that still takes hits; false
  // when none does and the hit needs a number of its own.
  static bool AddToRecent(PoolEnums::PoolId pool, const void* target, platform::Vec3 position,
                          double damage, int unit);

 private:
  // The numbers shown last, which later hits may add to; a destroyed one leaves its slot.
  static inline std::array<FxTextDamage*, 8> recent_{};
  static inline unsigned nextRecent_ = 0;
  // The lane of the next text, shared by all of them: only the picture depends on it.
  static inline unsigned nextLane_ = 0;

  const void* target_ = nullptr;
  platform::Vec3 origin_;
  double shownAt_ = 0.0;
  double total_ = 0.0;
  int totalUnit_ = 0;
};
