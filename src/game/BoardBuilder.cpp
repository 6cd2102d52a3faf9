// The board's scene objects and their placeholder art.
#include "game/BoardBuilder.h"

#include <memory>
#include <string>

#include "battle/WeaponBehaviour.h"
#include "board/BasePlaneComponent.h"
#include "board/BoardSprites.h"
#include "board/GameManager.h"
#include "board/NodeGridComponent.h"
#include "core/PoolManager.h"
#include "core/PoolRegister.h"

namespace {

constexpr float kPadSize = BoardView::kPadSize;
// Drawn sizes in the anchor's units, as the pad's.
constexpr float kCarSize = 1.9f;
// How far each gun point sits from the car's middle, as a share of the car's size.
constexpr float kGunSpread = 0.4f;
constexpr float kBadgeSize = 0.5f;
// The trash bin stands right of the board's top, clear of every cell's touch area (a drop
// inside the bin deletes before it parks), the hint hand above everything.
constexpr float kDeleteHouseSize = 1.8f;
constexpr float kDeleteHouseGap = 0.1f;
constexpr platform::Vec3 kDeleteHousePosition{
    4.6f, BoardView::LargestBoardTouchTop() + kDeleteHouseGap + kDeleteHouseSize * 0.5f, 0.0f};
constexpr float kHandSize = 0.8f;

enum SortingOrder {
  kPad = 0,
  kOutline = 1,
  kGhost = 2,
  kAwayMarker = 3,
  kDeleteHouse = 4,
  kCar = 5,
  // Over the battle's enemies (7), bullets, muzzle flashes and breaks (up to 11): the
  // left gun fires right over the badge's corner.
  kBadge = 12,
  kHand = 20
};

platform::SpriteRenderer& AddSprite(platform::Node& parent, const char* name, std::string sprite,
                                    float size, int order, bool shown) {
  platform::Node& part = parent.AddChild(name);
  part.SetSize({size, size});
  part.SetActive(shown);
  auto& renderer = part.Add<platform::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = order;
  return renderer;
}

}  // namespace

GameManager::CellTemplate BoardBuilder::CellTemplate(const ItemNodeImage& carIcons) {
  return [&carIcons](platform::Node& cell) {
    cell.Add<NodeComponent>();
    auto& visuals = cell.Add<NodeGridComponent>();
    visuals._ItemNodeImage = &carIcons;
    AddSprite(cell, "pad", BoardSprites::Cell, kPadSize, kPad, true);
    auto& outline = AddSprite(cell, "outline", BoardSprites::Outline, BoardView::kOutlineSize,
                              kOutline, false);
    outline.color = platform::Color::Hex(0xffd54a, 0.9f);
    visuals._TransformOutlineSelect = &outline.node();
    visuals.sprite_renderer = &AddSprite(cell, "ghost", "", kCarSize, kGhost, false);
    auto& away = AddSprite(cell, "away", BoardSprites::Cell, kPadSize * 0.6f, kAwayMarker, false);
    away.color = platform::Color::Hex(0x3a4a5a, 0.8f);
    visuals._TransformIconBack = &away.node();
    auto& badge = AddSprite(cell, "level", "", kBadgeSize, kBadge, false);
    badge.node().SetLocalPosition({-kPadSize * 0.38f, kPadSize * 0.38f, 0.0f});
    visuals.transform_level_group = &badge;
  };
}

PoolTemplate BoardBuilder::CarTemplate(std::string sprite) {
  return [sprite = std::move(sprite)](platform::Node& car) {
    auto& plane = car.Add<BasePlaneComponent>();
    plane.sprite_renderer = &AddSprite(car, "renderer", sprite, kCarSize, kCar, true);
    plane.transform_renderer = &plane.sprite_renderer->node();
    // Twin guns at the car's two front corners: between them and their neighbours' they
    // leave no lane of the battle field that an enemy could come down unhit.
    auto& gun = car.Add<WeaponBehaviour>();
    for (const float side : {-1.0f, 1.0f}) {
      platform::Node& muzzle = car.AddChild(side < 0 ? "gun_left" : "gun_right");
      muzzle.SetLocalPosition({side * kCarSize * kGunSpread, kCarSize * 0.45f, 0.0f});
      gun.transform_holder.push_back(&muzzle);
    }
    plane.weapon_behaviour = &gun;
  };
}

void BoardBuilder::Build(platform::Scene& scene, const GameData& gameData) {
  platform::Node& world = scene.world();
  world.AddChild("PoolManager").Add<PoolManager>();
  // Registers start before the board, which takes its saved cars from them.
  auto& cars = world.AddChild("PoolRegister-Cars").Add<PoolRegister>();
  // One template per car row; the low levels, which fill the board early, get more copies.
  for (const ItemNodeData& row : gameData.ItemDataGroup._ItemNodeDatas) {
    const std::string* icon = gameData.ItemNodeIdleImage.GetIcon(row.Level);
    cars.poolData.push_back({row.ItemPoolId,
                             CarTemplate(icon ? *icon : BoardSprites::Car(row.Level)),
                             row.Level <= 10 ? 4 : 1, true});
  }

  platform::Node& anchor = world.AddChild("Board");
  auto& board = world.AddChild("GameManager").Add<GameManager>();
  board._TransformNode = CellTemplate(gameData.ItemNodeIdleImage);
  board._TransformStartPosition = &anchor;
  board._MaxRow = BoardView::kMaxRow;
  board._MaxColumn = BoardView::kMaxColumn;
  board._WidthOffset = BoardView::kCellSize;
  board._HeightOffset = BoardView::kCellSize;
  board._ItemNodeGroupData = &gameData.ItemDataGroup;
  board._LevelData = &gameData.LevelData;

  platform::Node& binAnchor = world.AddChild("DeleteHousePosition");
  binAnchor.SetPosition(kDeleteHousePosition);
  auto& bin =
      AddSprite(world, "DeleteHouse", BoardSprites::Bin, kDeleteHouseSize, kDeleteHouse, true);
  bin.node().SetPosition(kDeleteHousePosition);
  board.transform_delete_house = &bin.node();
  board.transform_delete_position = &binAnchor;
  board.transform_delete = &bin.node();

  // The tutorial's hand: the node is the fingertip, the drawing hangs to its lower right, so
  // that it points at a car or the purchase button from beside it.
  platform::Node& hand = world.AddChild("Hand");
  hand.SetActive(false);
  auto& drawing = AddSprite(hand, "HandDrawing", BoardSprites::Hand, kHandSize, kHand, true);
  drawing.node().SetLocalPosition({kHandSize * 0.5f, -kHandSize * 0.5f, 0.0f});
  board._TransformHand = &hand;
}
