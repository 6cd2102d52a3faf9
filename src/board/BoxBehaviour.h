// A closed box on a board cell that holds a car: it drops onto its cell and opens into that
// car when tapped. Boxes are busy nodes, so they are never lifted; a tap reaches TouchBusy,
// which lands a falling box first: a player taps the box they see.
#pragma once

#include "board/NodeComponent.h"
#include "core/BoxEnums.h"
#include "core/PoolEnums.h"
#include "core/tables/BoxData.h"
#include "platform/math.h"
#include "platform/widgets.h"

class BoxBehaviour : public NodeComponent {
 public:
  // How far above its cell a box starts its drop, in world units.
  static constexpr float kDropHeight = 3.0f;

  PoolEnums::PoolId _PoolId = PoolEnums::PoolId::BaseItemBox;
  // The drop has ended (a tap during the drop ends it at once); false again once opened.
  bool IsReady = false;
  platform::SpriteRenderer* _SpriteBox = nullptr;
  const BoxData* _BoxData = nullptr;

  // Starts the drop onto `position`.
  NodeComponent* SetPosition(platform::Vec3 position) override;
  NodeComponent* SetEnable() override;
  NodeComponent* SetDisable() override;
  void TouchBusy() override {
    if (Land()) UnBox();
  }
  PoolEnums::PoolId GetPoolId() const override { return _PoolId; }

  // Shows the look of the box kind; a kind without a row keeps the current sprite.
  void SetIcon(BoxEnums::BoxId id);
  // Opens the box into its car on the same cell, once it has landed.
  virtual void UnBox();

 protected:
  // Ends a running drop on the box's cell; false when the box is not on the board (opened).
  bool Land();
  // The shared part of opening: the effects at the box's place once it has left the board.
  void PlayOpenEffects(platform::Vec3 at) const;

 private:
  void ShowSprite(bool shown);
};
