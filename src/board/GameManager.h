// The board controller: the grid of parking cells (size, open cells, positions and indices,
// the free-cell list, the saved cell contents) and the board's start.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSlotId.h"
#include "ads/FullScreenAdRequest.h"
#include "board/INodeGrid.h"
#include "board/NodeComponent.h"
#include "core/BoxEnums.h"
#include "core/BuffType.h"
#include "core/ClaimRewardType.h"
#include "core/EquipmentEnums.h"
#include "core/Ledger.h"
#include "core/PoolEnums.h"
#include "core/Singleton.h"
#include "core/tables/ItemNodeGroupData.h"
#include "core/tables/LevelData.h"
#include "platform/camera.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/routine.h"

class BoxBehaviour;

// A cell of the grid as (column, row); (-1, -1) names no cell.
struct GridIndex {
  int x = -1;
  int y = -1;
  friend bool operator==(GridIndex, GridIndex) = default;
};

class GameManager : public Singleton<GameManager> {
 public:
  // Builds one cell object (a NodeComponent and a NodeGridComponent) into a fresh node.
  using CellTemplate = std::function<void(platform::Node&)>;

  // The anchor's layout, set at start: its scale and local position, and the gap between
  // cells. The tall-screen values are never selected (see Common::isXOrHight).
  struct AnchorLayout {
    platform::Vec3 scale;
    platform::Vec3 position;
    float distance;
  };
  static constexpr AnchorLayout kStandardLayout{{1.1f, 1.1f, 1.0f}, {0.0f, -4.7f, 0.0f}, 1.6f};
  static constexpr AnchorLayout kTallLayout{{0.9f, 0.9f, 1.0f}, {0.0f, -5.3f, 0.0f}, 1.2f};
  // The saved value of a cell holding a gift box, which holds no car: it stands there again
  // at the next start (car levels start at 1, an empty cell is -1).
  static constexpr int kGiftBoxCell = 0;

  // Scene values.
  CellTemplate _TransformNode;
  // The board anchor; cells are created under it.
  platform::Node* _TransformStartPosition = nullptr;
  int _MaxRow = 0;
  int _MaxColumn = 0;
  float _DistanceOffset = 0.0f;
  float _WidthOffset = 0.0f;
  float _HeightOffset = 0.0f;
  const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
  const LevelData* _LevelData = nullptr;
  // The death line under the shooting row; follows row 0.
  platform::Node* trigger_collider_box_death = nullptr;
  platform::Node* background = nullptr;

  // Board state.
  platform::Vec3 _DefaultPosition;
  platform::Vec3 _SetPosition;
  platform::Camera* _MainCamera = nullptr;
  bool _IsReady = false;
  bool _IsTouchReady = false;
  bool _IsEnableOutline = false;
  bool _IsInteractGame = false;
  GridIndex _FreeIndex;
  // [column][row] of the largest grid.
  std::vector<std::vector<NodeComponent*>> _ItemNode;
  std::vector<std::vector<NodeComponent*>> _GridNode;
  std::vector<std::vector<INodeGrid*>> _INodeGrids;
  // The free open cells, one (x, y) pair per index.
  std::vector<int> _FreeIndexXColumn;
  std::vector<int> _FreeIndexYColumn;
  int _Row = 0;
  int _Column = 0;
  int _MaxNodeActive = 0;
  float YPosition_Range_Camera = 0.0f;
  float XPosition_Range_Camera = 0.0f;
  std::string tag_enemy;
  bool Is_game_over_loading = false;

  // Runs the board start: layout, cells, size, free list, saved contents, handlers.
  void Start() override;

  // Cell geometry.
  platform::Vec3 GetPositionWithIndex(int xColumn, int yRow);
  int GetIndexXWithPositionX(float px) const;
  int GetIndexYWithPositionY(float py) const;

  // Cell contents.
  NodeComponent* GetNodeInGrid(int xColumn, int yRow) const;
  bool IsExistsNodeInGrid(int xColumn, int yRow) const;
  bool IsOutOfMaxBase(int xColumn, int yRow) const;
  bool IsOutOfGrid(int xColumn, int yRow) const;
  static bool IsBaseActiveWeapon(int yRow) { return yRow == 0; }
  // The only way the grid changes: writes the node (or none) and saves the cell's key.
  void SetNodeInGrid(int xColumn, int yRow, NodeComponent* node);
  // Places a new opened car of the row on the cell; null when its pool gives no object.
  NodeComponent* SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn, int yRow,
                                 std::function<void()> OnCompleted = {});
  // Puts an opened car of `level` on every free open cell of the shooting row (saved), so that
  // no lane is left open; returns how many it placed.
  int FillShootingRow(int level);
  void SetStateInGrid(int xColumn, int yRow, bool isActive);

  // Cell visuals.
  void SetEnableNodeIconItem(int level, int xColumn, int yRow, std::string_view key);
  void SetDisableNodeIconItem(int xColumn, int yRow);
  void SetEnableNodeIconBack(int xColumn, int yRow);
  void SetDisableNodeIconBack(int xColumn, int yRow);
  void EnableLevelNode(int xColumn, int yRow, int level);
  void DisableLevelNode(int xColumn, int yRow);
  void EnableOutlineSelected(int instanceId, int level);
  void DisableOutlineSelected();

  // The free list.
  void SetFreeIndexGrid(int xColumn, int yRow);
  void SetUnFreeIndexGrid(int xColumn, int yRow);
  // Takes a random free cell out of the list; (-1, -1) when there is none.
  GridIndex GetFreeIndexGrid();
  // Takes the first free cell, but only one below the shooting row; else (-1, -1).
  GridIndex GetFreeIndexRandomGrid();
  bool IsFreeIndexGrid() const { return !_FreeIndexXColumn.empty(); }
  void InitFreeList();
  void UpdateFreeList();

  // Sizes the board for the player level; also after every level-up.
  void InstanceBase();
  // Places the saved cars.
  void LoadBase();

  // Whole-board passes.
  void OnRefreshUpgradeItems(int level);
  // The damage and critical-hit fractions of Contains from the equipment levels, at start
  // and on RefreshEquipmentData (GameManagerEquipment.cpp).
  void OnRefreshUpgradeEquipment();
  // An equipment level was bought: the refresh its ability asks for.
  void OnUpgradeCompleted(EquipmentEnums::AbilityId id);
  // Action-bus handlers: the interaction switch (a bool) and a car upgrade (the level).
  void HandleStateInteractGame(const std::any& param);
  void HandleRefreshUpgradeItems(const std::any& param);
  void RefreshStateShooter(bool state);
  // Hint pair in the shooting row: two nodes at rest of one level up to 2.
  std::vector<platform::Vec3> GetFreeGridNode() const;
  // The first pair of nodes at rest of one level anywhere on the board.
  std::vector<platform::Vec3> GetRandomFreeToUseItemNode() const;
  platform::Vec3 GetPositionBusyItemNode();
  platform::Vec3 GetPositionFreeItemNode() const;

  // Screen edges of the battle area.
  bool IsOutSiteLeft(float px) const { return px < -XPosition_Range_Camera; }
  bool IsOutSiteRight(float px) const { return px > XPosition_Range_Camera; }
  bool IsOutSiteDown(float py) const { return py < -YPosition_Range_Camera; }
  bool IsActiveGetHit(float py) const { return py < YPosition_Range_Camera; }
  // The height of the shooting row as enemies see it: 1.5 above the death line; and the
  // death line itself. The origin without a death line.
  platform::Vec3 GetTransformStartPosition() const;
  platform::Vec3 GetTransformStartPosition1() const;
  // A revival's grace: the death line costs no heart while it lasts.
  bool isInvincible() const { return invincibleTime > 0.0f; }

  // Coin payments of the cars (and of rewards that pay like them). The idle payment shows
  // the amount at the car and credits it without writing (the save manager writes the coins
  // a beat later); the tap payment is credited and saved at once, and its coins then fly to
  // the HUD counter.
  void FxDisplayEarnCoin(double profit_earn, int profit_unit_earn, platform::Vec3 position,
                         LedgerEnums::Source source = LedgerEnums::Source::IdleEarning);
  void FxEarnCoin(double profit_earn, int profit_unit_earn, platform::Vec3 position,
                  LedgerEnums::Source source = LedgerEnums::Source::TapEarning);
  // A floating coin text over a world position.
  void FxDisplayGold(platform::Vec3 position, std::string_view value);

  // The board and the earnings freeze while a dialog is open.
  void OnPause();
  void OnResume();

  // ---- Touch, drag, merge and delete ----

  // A merge reports the first tutorial's running step complete; deleting cars needs the
  // tutorial saved as complete.

  // The held node.
  bool _IsBeginDrag = false;
  // The held node has moved at least 0.1 units.
  bool _IsDrag = false;
  // A drag position waits for the render step.
  bool _IsRenderDrag = false;
  // The held node was busy (a closed box) when touched.
  bool _IsNodeInBusy = false;
  GridIndex _PreviousIndex;
  GridIndex _LastIndex;
  NodeComponent* _NodeComponentInDrag = nullptr;
  NodeComponent* _NodeComponentMerge = nullptr;
  platform::Node* _TransformInDrag = nullptr;
  platform::Vec3 _DragPosition;
  platform::Vec3 _OffsetPosition;
  // The trash bin: its sprite, its anchor, the point its rectangle is centred on, and its
  // size and position as measured at start.
  platform::Node* transform_delete_house = nullptr;
  platform::Node* transform_delete_position = nullptr;
  platform::Node* transform_delete = nullptr;
  float height_delete_house = 0.0f;
  float width_delete_house = 0.0f;
  platform::Vec3 position_delete_house;
  bool is_enable_delete_house = false;
  // Remaining invincibility after a revival, in seconds.
  float invincibleTime = 0.0f;
  // The keep-car offer after merges.
  int MergeKeep_Count = 0;
  const ItemNodeData* keepCarData = nullptr;
  NodeComponent* keepNodeComponent = nullptr;
  // The hint hand.
  platform::Node* _TransformHand = nullptr;
  bool isHandTips = false;
  int HandStatus = 0;
  float Time_HandTips = 3.0f;

  // The touch step, once per frame.
  void Update() override;
  // The drag render step and the hint hand, after the frame.
  void LateUpdate() override;

  // No node is held or dragged and no board animation runs.
  bool isAutom() const { return !_IsBeginDrag && !_IsDrag && _IsReady; }
  void EnableTouch() { _IsTouchReady = true; }
  void DisableTouch() {}
  void OnInteractGame(bool state) { _IsInteractGame = state; }

  // Records a newly reached car level (saved); the merge that reached it shows it once its
  // car appears.
  void SetUnlockHighItem(int level);
  void SetKeepcarData(int level, NodeComponent* node);
  void ActivationKeepCar(bool is);
  // Whether ActivationKeepCar(true) would place the offered car now (its cell is still free).
  bool IsKeepCarPlaceable() const;
  // Arms the hint hand for a new player.
  void ArmHandTips();
  // The first tutorial was saved as complete: the board's own hints may start.
  void EnableFreeGridHandTips() { ArmHandTips(); }
  void HideHand();
  // Experience, booked and then shown. A merge books its experience at the drop, in the same
  // save transaction as its cells, and shows it when its star reaches the HUD.
  // Books a grant: at most one player level per grant, the surplus kept; the experience and
  // the level are saved together. True when the grant raised the level.
  bool GrantExp(int exp);
  // Shows a booked grant: after a level-up the level label, the larger board, the battle of
  // the new level and the mission event; then the experience bar.
  void ShowExp(bool raisedLevel);
  // Both at once.
  void SetExp(int exp) { ShowExp(GrantExp(exp)); }
  // The next player level, booked (saved) and shown.
  void LevelUp();

  // Board effects; each completes the running tweens of its object first.
  void FxMergeTwo(platform::Vec3 position, platform::Node& tf1, platform::Node& tf2,
                  std::function<void()> OnCompleted);
  void FxMoveNode(platform::Vec3 position, platform::Node& tf1, std::function<void()> OnCompleted);
  void FxPutNode(platform::Node& tf1, std::function<void()> OnCompleted = {});
  void FxTapNode(platform::Node& tf1, std::function<void()> OnCompleted = {});
  void FxAppear(platform::Node& tf, std::function<void()> OnCompleted);
  void FxDeAppear(platform::Node& tf, std::function<void()> OnCompleted);
  void FxStarsExp(platform::Vec3 start, platform::Vec3 end, std::function<void()> OnCompleted);
  void FXSunshine(platform::Vec3 position);
  void FxShakeScale(platform::Node& transform);

  // One entry per open cell in index order: {"x", "y", "node": {"level", "kind"} or null}.
  platform::Json BoardToJson() const;

  // The level flow (GameManagerLevelFlow.cpp).
  // Seconds of the revival's grace.
  static constexpr float kRevivalInvincibleSeconds = 6.0f;
  // The revival was offered in this level (cleared by the level start).
  bool onShowRevival = false;
  // The end of a lost level waits for its full-screen ad.
  bool isEndGameAD = false;
  FullScreenAdRequest _EndGameAD{AdSlotId::FullScreen};
  // An enemy touched the death line: a plain one breaks uncounted in coins, a boss stays;
  // either costs a heart unless the revival's grace lasts.
  void OnDeathBoxContact(platform::Collider2D& other);
  // The last heart went in wave level 1 or 2: the level is played again.
  void RestartNow();
  // The last heart went later: the revival offer, once per level, else the end.
  void EnableGameOver();
  // The revival's outcome: full hearts and a grace, or the end of the lost level.
  void RevivalResult(bool isResult);
  // The battle level was won (it is raised already): the victory, then the victory popup.
  void EnableNextGame();
  // The per-level offers of the HUD back to their start.
  void ResetParameter();
  // Starts the level (again) from its first wave after the new-wave overlay.
  platform::Routine Enumerator_Animation_NextWave();
  void StartNextWave();

  // Boxes, the waiting reward cars and the claim path (GameManagerRewards.cpp).
  // Free-box timer firings that bring the next gift box (0 = not drawn yet), and those
  // counted towards it.
  int RandomBox = 0;
  int TouchBoxRewardValue = 0;
  // The reward-car routine is running.
  bool isRunRewardCar = false;

  // A bought or rewarded car in a box on a random free cell. With no free cell a reward car
  // (isTemporary) waits in the reward-car list; a bought one only shows the no-parking alert.
  void SetBoxReward(int item_level, bool isTemporary);
  // A box with the first waiting car, or a random car of the touch-box odds.
  void SetRandomCar();
  // A box with a random car of the reward-box odds; on a full board the car waits for a
  // free cell.
  void SetRandomReward();
  // The free-box timer's box: a gift box when one is due, else (below unlocked level 7) a
  // random car.
  void SetRandomTouchBoxReward();
  // Counts a timer firing towards the next gift box; true when it placed one.
  bool GetRandomGift();
  // Places a gift box on a random free cell; false when none is free.
  bool GetCarGift();
  // Places a gift box on `cell`, taken off the free list, and counts it out.
  bool PlaceGiftBox(GridIndex cell);
  // Opens every closed car box at rest (gift boxes stay closed).
  void ForceUnlockAllBoxes();
  // The ability an upgrade reward raises: the named one while it is below its highest level,
  // else the first of the table that still is, so that a reward never lifts an ability past
  // its limit; None when every ability is at its highest.
  static EquipmentEnums::AbilityId UpgradableAbility(EquipmentEnums::AbilityId named);
  // The one path every reward is paid through; coins, diamonds and red packs reach the ledger
  // under `source`.
  void CliamReward(ClaimRewardType itemType, double amount, int amount_unit,
                   EquipmentEnums::AbilityId UpEquipment, BuffType buff,
                   LedgerEnums::Source source = LedgerEnums::Source::Reward);
  // Hands the waiting reward cars out every 0.5 s while cells are free; one instance at most.
  platform::Routine Enumerator_RewardCar();
  void StartRewardCar();
  // Takes a box of the pool, sets it up on `cell` and writes it into the grid. Null when
  // the pool gives none; the cell is then free again.
  BoxBehaviour* PlaceBox(PoolEnums::PoolId poolId, BoxEnums::BoxId icon, const ItemNodeData* row,
                         GridIndex cell);

  // Auto-merge (GameManagerAutom.cpp).
  // The next pair auto-merge may join: the first car at rest below the shooting row, column
  // by column, that has a partner at rest of its level below the shooting row; cars of the
  // top level are passed over. Empty when there is none.
  std::vector<NodeComponent*> GetFreeToUseItemNode() const;
  // Merges `toNode` into `forNode`'s cell, booked at once like a drop of the finger; no
  // keep-car offer, no tutorial, no hint hand.
  void AutomMerge(NodeComponent& forNode, NodeComponent& toNode);

 protected:
  void OnSingletonDestroy() override;

 private:
  // Whether (x, y) names an allocated cell (the largest grid).
  bool IsInArray(int xColumn, int yRow) const;
  void CreateCells();
  void OnTouchDown();
  void OnTouchRelease();
  void OnTouchHold();
  // What a merge booked at its drop and shows when its animation ends.
  struct MergeOutcome {
    int level = 0;
    bool unlocksLevel = false;
    bool raisesPlayerLevel = false;
    // Auto-merge joined the pair.
    bool automatic = false;
  };
  // Books a merge of the car at `from` into `cell` (cells, level, experience, mission) in one
  // save transaction and frees `from`; the animation shows it afterwards.
  void BookMerge(MergeOutcome& outcome, GridIndex from, GridIndex cell);
  void Merge(NodeComponent& held, NodeComponent& target);
  void MergeCompleted(MergeOutcome outcome, NodeComponent* held, NodeComponent* target);
  void RaiseLevel();
  void ShowLevelUp();
  void Swap(NodeComponent& held, NodeComponent& target);
  void SendBack(NodeComponent& held);
  void Move(NodeComponent& held);
  void Delete(NodeComponent& held);
  bool IsInsideDeleteHouse(platform::Vec3 position);
  void SetDeleteHouse(bool enabled);
  platform::Vec3 FingerPoint() const;
  void UpdateHandTips();
  void RegisterHandlers();
  void RemoveHandlers();

  // Start steps whose features come with later work; each is called where the start runs it.
  // The trash bin's size and position.
  void InitDeleteHouse();
  // The offline-earnings window, when there is income to collect; collecting it starts the
  // battle, which starts at once when the window does not open (GameManagerLevelFlow.cpp).
  void OfferOfflineEarnings();
  // The victory message and the mask, then the key chest when a full row of keys waits,
  // then the victory popup.
  platform::Routine Enumerator_NextGame();
  void ShowLevelCompletion();
  // The lost level's end: the mask, the battle cleared, the full-screen ad or none.
  platform::Routine Enumerator_EndGame();
  void OnEndGameAd(bool shown);
  void PlayBackgroundMusic();
  // The death-line contact handler.
  void RegisterDeathLine();
  // The first-game tutorial, or the daily login once it is complete.
  void StartTutorialOrDailyLogin();
  // A touch seen by the tutorial.
  void TutorialTapped();
  // Auto-merge is moving cars.
  static bool IsAutomMerging();
  // Tells auto-merge that its merge has settled.
  static void AutomMergeEnded();
  // Sounds of the board.
  void PlayBackwardSound() {}
  void PlayMergeCompletedSound() {}
  void PlayStarsSound() {}
  void PlayItemTouchTalkSound() {}
  // The battle of the new player level.
  void InitBattleLevel() {}
  // The new-car showcase of a newly reached car level (auto-merge's merges show it too), and
  // the keep-car window for a car level.
  void ShowUnlockItemLevel(int level);
  void ShowKeepCar(int level);
  // The HUD: its experience bar and level label, the free-box check, and where its
  // experience label and buy button are in the world.
  static void RefreshExpBar();
  static void RefreshLevelLabel();
  static void RefreshRandomReward();
  platform::Vec3 ExpLabelPosition(platform::Vec3 fallback) const;
  static bool IsBuyButtonShown();
  platform::Vec3 BuyButtonPosition() const;
  // The red dots' conditions, then the reward-car routine; an ad preload comes with later work.
  void StartHudAndAds();
  platform::RoutineHandle nextWave_;
  // The listener on the tutorial's one-time completion event.
  std::uint32_t tutorialCompletedListener_ = 0;
};
