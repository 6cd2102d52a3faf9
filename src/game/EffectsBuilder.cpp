// The earning managers, the effect pools and their placeholder art.
#include "game/EffectsBuilder.h"

#include <string>

#include "board/EarningManager.h"
#include "board/FxRaiseGold.h"
#include "board/GameActionManager.h"
#include "board/GameIdleAction.h"
#include "core/PoolComponent.h"
#include "core/PoolRegister.h"
#include "platform/widgets.h"

namespace {

using PoolId = PoolEnums::PoolId;

// Above the cars and the level badges.
constexpr int kEffectOrder = 20;
constexpr int kFlyOrder = 30;

// A sprite of `size` world units; with a duration it returns itself to its pool after it.
PoolTemplate SpriteTemplate(PoolId poolID, const char* sprite, float size, float duration) {
  return [poolID, sprite, size, duration](platform::Node& node) {
    node.SetSize({size, size});
    auto& renderer = node.Add<platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = duration > 0.0f ? kEffectOrder : kFlyOrder;
    if (duration > 0.0f) {
      auto& timer = node.Add<PoolComponent>();
      timer.poolID = poolID;
      timer.duration = duration;
    }
  };
}

// The same, drawn over the interface: effects that play on an open window.
PoolTemplate OverlaySpriteTemplate(PoolId poolID, const char* sprite, float size, float duration) {
  return [base = SpriteTemplate(poolID, sprite, size, duration)](platform::Node& node) {
    base(node);
    platform::SetSortingLayer(node, platform::SortingLayer::Overlay);
  };
}

PoolTemplate RaiseTextTemplate(PoolId poolID, float fontSize, platform::Color colour) {
  return [poolID, fontSize, colour](platform::Node& node) {
    node.SetSize({360, fontSize * 1.5f});
    auto& text = node.Add<platform::Text>();
    text.fontSize = fontSize;
    text.color = colour;
    text.bold = true;
    // Room for long amounts, so that showing one never grows the string.
    text.text.reserve(32);
    auto& raise = node.Add<FxRaiseGold>();
    raise.poolID = poolID;
    raise.text = &text;
  };
}

}  // namespace

void EffectsBuilder::Build(platform::Scene& scene) {
  platform::Node& managers = scene.world().AddChild("EarningManagers");
  managers.AddChild("EarningManager").Add<EarningManager>();
  managers.AddChild("GameIdleAction").Add<GameIdleAction>();
  managers.AddChild("GameActionManager").Add<GameActionManager>();

  // Counts cover a busy moment (a large coin reward flies up to 39 sprites); every pool may
  // grow past them.
  auto& world = scene.world().AddChild("PoolRegister-Effects").Add<PoolRegister>();
  world.poolData = {
      {PoolId::FxItem_Coins, SpriteTemplate(PoolId::FxItem_Coins, "coin", 0.9f, 0.0f), 40, true},
      {PoolId::FxItem_Diamond, SpriteTemplate(PoolId::FxItem_Diamond, "diamond", 0.9f, 0.0f), 10,
       true},
      {PoolId::FxItemRedPack, SpriteTemplate(PoolId::FxItemRedPack, "red_pack", 1.0f, 0.0f), 6,
       true},
      {PoolId::FxStarExp, SpriteTemplate(PoolId::FxStarExp, "fx_star", 0.9f, 0.0f), 4, true},
      {PoolId::FxSunshine, SpriteTemplate(PoolId::FxSunshine, "fx_sunshine", 3.0f, 0.8f), 2, true},
      {PoolId::FxExplode_Firework,
       SpriteTemplate(PoolId::FxExplode_Firework, "fx_firework", 1.4f, 0.5f), 12, true},
      {GameActionManager::FxTapUpgrade,
       SpriteTemplate(GameActionManager::FxTapUpgrade, "fx_tap", 2.0f, 0.5f), 2, true},
      {PoolId::FxTapFlower, SpriteTemplate(PoolId::FxTapFlower, "fx_flower", 2.4f, 0.6f), 2, true},
      {PoolId::FxTapCoins, SpriteTemplate(PoolId::FxTapCoins, "fx_tap_coins", 2.0f, 0.5f), 4, true},
      {PoolId::FxTapBox, SpriteTemplate(PoolId::FxTapBox, "fx_tap", 2.4f, 0.5f), 2, true},
      {PoolId::FxTapDiamonds,
       OverlaySpriteTemplate(PoolId::FxTapDiamonds, "fx_tap_diamonds", 2.0f, 0.5f), 2, true},
      // The speed-up announcing itself when its window closes, over the whole board.
      {PoolId::FxUIDisplaySpeedUp,
       OverlaySpriteTemplate(PoolId::FxUIDisplaySpeedUp, "fx_speed_up", 8.0f, 1.2f), 1, true},
      {PoolId::FxLevelUpItem, SpriteTemplate(PoolId::FxLevelUpItem, "fx_level_up", 2.4f, 1.0f), 2,
       true},
      {PoolId::FxLevelUp, SpriteTemplate(PoolId::FxLevelUp, "fx_level_up", 4.0f, 1.0f), 1, true},
  };

  // Floating texts are interface texts placed over the world point they belong to.
  auto& texts = scene.canvas().AddChild("PoolRegister-Texts").Add<PoolRegister>();
  texts.poolData = {
      {PoolId::FxRaiseGold,
       RaiseTextTemplate(PoolId::FxRaiseGold, 40.0f, platform::Color::Hex(0xffe066)), 16, true},
      {GameActionManager::FxUIRaiseGold,
       RaiseTextTemplate(GameActionManager::FxUIRaiseGold, 48.0f, platform::Color::Hex(0xffe066)),
       2, true},
  };
}
