// The box pools and the HUD of the game scene.
#include "game/ShopBuilder.h"

#include "board/BoardSprites.h"
#include "board/BoxBehaviour.h"
#include "board/BoxRandomGift.h"
#include "ui/UIGameManager.h"

namespace {

// Drawn like a car (world units), above the cell pad and under the level badge.
constexpr float kBoxSize = 1.9f;
constexpr int kBoxSortingOrder = 5;
// Start copies: a few car boxes stand on the board at once, gift boxes one at a time.
constexpr int kBoxCopies = 4;
constexpr int kGiftBoxCopies = 1;

void BuildBox(platform::Node& node, BoxBehaviour& box, const BoxData& boxData, const char* sprite) {
  platform::Node& part = node.AddChild("renderer");
  part.SetSize({kBoxSize, kBoxSize});
  auto& renderer = part.Add<platform::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.sortingOrder = kBoxSortingOrder;
  box._SpriteBox = &renderer;
  box._BoxData = &boxData;
}

}  // namespace

PoolTemplate ShopBuilder::BoxTemplate(const BoxData& boxData) {
  return [&boxData](platform::Node& node) {
    BuildBox(node, node.Add<BoxBehaviour>(), boxData, BoardSprites::Box);
  };
}

PoolTemplate ShopBuilder::GiftBoxTemplate(const BoxData& boxData) {
  return [&boxData](platform::Node& node) {
    BuildBox(node, node.Add<BoxRandomGift>(), boxData, BoardSprites::GiftBox);
  };
}

void ShopBuilder::BuildBoxes(platform::Scene& scene, const GameData& gameData) {
  auto& boxes = scene.world().AddChild("PoolRegister-Boxes").Add<PoolRegister>();
  boxes.poolData.push_back(
      {PoolEnums::PoolId::BaseItemBox, BoxTemplate(gameData.BoxData), kBoxCopies, true});
  boxes.poolData.push_back(
      {PoolEnums::PoolId::BaseRewardBox, GiftBoxTemplate(gameData.BoxData), kGiftBoxCopies, true});
}

void ShopBuilder::BuildHud(platform::Scene& scene) { UIGameManager::Create(scene.canvas()); }
