// The key chest: a grid of closed chests, each hiding a dealt reward (mostly coins, some
// diamonds, a car or diamonds as the grand prize); every key opens one chest and pays what
// it holds. A won battle level earns a key; with a full row of keys the chest opens after
// the victory, before the level-completion popup. A rewarded video adds a key.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "ads/AdSlotId.h"
#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/RewardData.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/widgets.h"

class OptimalItem;

class GiftRewardManager : public Singleton<GiftRewardManager>, public IDialog {
 public:
  // Keys a player can hold: one toggle each.
  static constexpr int kKeySlots = 3;
  // The chest that holds diamonds or coins, and the odds of its diamonds.
  static constexpr std::size_t kSecondPrizeIndex = 7;
  static constexpr float kSecondPrizeDiamondAbove = 0.65f;
  static constexpr float kGrandPrizeCarFrom = 0.5f;

  // Scene values.
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Node* Git_Hud = nullptr;
  platform::Node* Reward_Hud = nullptr;
  platform::Image* Optimal = nullptr;
  platform::Image* item_icon = nullptr;
  platform::Text* item_desc = nullptr;
  std::array<platform::Toggle*, kKeySlots> keyToggles{};
  // The add-key video's button: shown only while a key slot is empty, since a full row takes
  // no more keys.
  platform::Node* button_add_key = nullptr;
  std::vector<OptimalItem*> optimalItems;
  // Runs when the chest closes (the level flow goes on to its popup).
  std::function<void()> onClosed;

  std::vector<GameRewardProperty> createRewardItems;
  GameRewardProperty ClaimReward;

  // A won battle level: one more key (up to a full row); true when the chest opened, and its
  // closing then continues the level flow.
  bool OfferAfterVictory();
  // Deals a fresh set of rewards and opens the chest. Dealt on opening rather than once per
  // scene: every visit is a full chest, and a game that never opens it draws nothing from
  // the one random source.
  void EnableGiftRewardPanel();
  // A key opens the chest at `index` and pays its reward.
  void OnClickGift(int index);
  void OnClickRewardDisplay();
  // One more key after a watched video.
  void OnClickAddKey();
  void InteractCloseUpgradeShop();

  // The reward row of a kind: icon, amount and text.
  GameRewardProperty GetRewardData(ClaimRewardType type) const;

  void EnableHud() override;
  void DisableHud() override;

  bool isOpen() const { return isOpen_; }
  platform::Json ToJson() const;

 protected:
  void Start() override;

 private:
  // One reward per chest, shuffled, dealt to the chests.
  void DealRewards();
  void RefreshKeys();
  static void AddKey();

  RewardedAdOffer _KeyOffer{AdSlotId::OpenGiftCar};
  // Dealing leaves the game's main random sequence (the battle's) alone.
  platform::RandomStream random_{0xc4e5};
  bool isOpen_ = false;
};
