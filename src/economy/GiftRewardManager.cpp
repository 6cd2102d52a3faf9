// The key chest: dealing, keys, opening chests and the level flow around it.
#include "economy/GiftRewardManager.h"

#include <string>
#include <utility>

#include "board/GameManager.h"
#include "core/ApplicationManager.h"
#include "core/BuffType.h"
#include "core/ClaimRewardType.h"
#include "core/GameData.h"
#include "core/Ledger.h"
#include "core/PlayerData.h"
#include "economy/OptimalItem.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "ui/ApplicationLanguage.h"
#include "ui/SoundManager.h"

namespace {

// Deals one prize to each slot of optimalItems and lets the player open the slots for keys. A
// victory adds a key through OfferAfterVictory, and a full row of keys deals afresh and opens the
// dialog. createRewardItems[i] is the prize behind optimalItems[i]; OnClickGift relies on that
// pairing, so a deal must come before any click. The key count lives in PlayerData and is saved at
// each change made here. Closing the dialog runs onClosed, which lets the level flow go on.
constexpr const char* kDiamondIcon = "Diamonds Icon";
constexpr const char* kCoinIcon = "Coin_ui_hud";
constexpr int kMinDiamonds = 1;
// The integer Range leaves out its upper bound, so a diamond prize is 1 to 19.
constexpr int kMaxDiamondsExclusive = 20;
constexpr int kMinThousands = 10;
constexpr int kMaxThousandsExclusive = 50;

std::string ItemIcon(const char* index) {
  const GameData* data = GameData::Instance;
  const auto* row = data ? data->ItemIcon.GetIconData(index) : nullptr;
  // A missing table or row gives an empty icon name, and the prize is still dealt.
  return row ? row->itemIcon : std::string();
}

void Tap(const void* sender) {
  SoundManagerExtension::PlayAudioSound(sender, AudioEnums::SoundId::TapOnButton, -1);
}

}  // namespace

void GiftRewardManager::Start() { RefreshKeys(); }

GameRewardProperty GiftRewardManager::GetRewardData(ClaimRewardType type) const {
  GameRewardProperty reward;
  reward.itemType = type;
  switch (type) {
    case ClaimRewardType::Diamond:
      reward.itemIcon = ItemIcon(kDiamondIcon);
      reward.amount = platform::Random::Range(kMinDiamonds, kMaxDiamondsExclusive);
      reward.desc = ApplicationLanguage::Text_title_diamond + "+" + std::to_string(reward.amount);
      break;
    case ClaimRewardType::Coin: {
      reward.itemIcon = ItemIcon(kCoinIcon);
      const int thousands = platform::Random::Range(kMinThousands, kMaxThousandsExclusive);
      // The amount counts single coins while the text counts thousands: a draw of 25 pays 25000
      // and reads 25K.
      reward.amount = thousands * 1000;
      reward.desc = ApplicationLanguage::Text_title_coin + "+" + std::to_string(thousands) + "K";
      break;
    }
    case ClaimRewardType::Car: {
      // The claim path pays a car of the highest unlocked level, so that is the one shown.
      const int level = PlayerData::LastLevelUnlocked;
      if (const GameData* data = GameData::Instance) {
        if (const std::string* icon = data->ItemNodeIdleImage.GetIcon(level)) {
          reward.itemIcon = *icon;
        }
      }
      reward.desc = ApplicationLanguage::GetItemName(level);
      reward.amount = 1;
      break;
    }
    default:
      break;
  }
  return reward;
}

void GiftRewardManager::DealRewards() {
  // Held until the deal ends, so the draws made inside GetRewardData come from random_ too.
  const platform::RandomStream::Scope draws(random_);
  const std::size_t count = optimalItems.size();
  std::vector<GameRewardProperty> dealt;
  dealt.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    ClaimRewardType type = ClaimRewardType::Coin;
    // The last entry is the grand prize, a car or diamonds. It is tested first, so in a deal short
    // enough for kSecondPrizeIndex to be the last entry, the grand prize wins. Entries that match
    // neither test stay coins.
    if (i + 1 == count) {
      type = platform::Random::Range(0.0f, 1.0f) >= kGrandPrizeCarFrom ? ClaimRewardType::Car
                                                                       : ClaimRewardType::Diamond;
    } else if (i == kSecondPrizeIndex) {
      type = platform::Random::Range(0.0f, 1.0f) > kSecondPrizeDiamondAbove
                 ? ClaimRewardType::Diamond
                 : ClaimRewardType::Coin;
    }
    dealt.push_back(GetRewardData(type));
  }
  // Has to happen before the shuffle below, while the grand prize is still at the back.
  if (Optimal && !dealt.empty()) Optimal->sprite = dealt.back().itemIcon;
  // Drawn one by one, uniformly from those left.
  createRewardItems.clear();
  while (!dealt.empty()) {
    // With three prizes left the pick is 0, 1 or 2; the picked one is erased at once, so no prize
    // lands in two slots.
    const int pick = platform::Random::Range(0, static_cast<int>(dealt.size()));
    createRewardItems.push_back(std::move(dealt[static_cast<std::size_t>(pick)]));
    dealt.erase(dealt.begin() + pick);
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Set after the shuffle, so Index names the slot the prize ended up in, not the order it was
    // dealt in.
    createRewardItems[i].Index = static_cast<int>(i);
    if (optimalItems[i]) optimalItems[i]->InitItem(createRewardItems[i]);
  }
}

void GiftRewardManager::RefreshKeys() {
  for (int i = 0; i < kKeySlots; ++i) {
    // Lights the row from the first slot: two keys switch on slots 0 and 1, and a count above
    // kKeySlots simply lights them all.
    if (keyToggles[i]) keyToggles[i]->SetIsOn(i < PlayerData::OptimalKey);
  }
  if (button_add_key) button_add_key->SetActive(PlayerData::OptimalKey < kKeySlots);
}

void GiftRewardManager::AddKey() {
  // Keys beyond a full row (an old save may hold them) are kept, not cut down.
  if (PlayerData::OptimalKey >= kKeySlots) return;
  PlayerData::OptimalKey += 1;
  PlayerData::SaveOptimalKey();
}

bool GiftRewardManager::OfferAfterVictory() {
  AddKey();
  // A row that was already full passes this test as well, so keys left unspent bring the chest
  // back after the next victory. False tells the caller that no dialog was opened.
  if (PlayerData::OptimalKey < kKeySlots) return false;
  EnableGiftRewardPanel();
  return true;
}

void GiftRewardManager::EnableGiftRewardPanel() {
  // Deals even when the dialog is already open, in which case EnableHud returns early and only the
  // prizes are replaced.
  DealRewards();
  if (Reward_Hud) Reward_Hud->SetActive(false);
  RefreshKeys();
  EnableHud();
}

void GiftRewardManager::EnableHud() {
  if (isOpen_) return;
  isOpen_ = true;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->SetDialog(this, Transform_Hud, Transform_Panel);
  }
  _KeyOffer.Shown();
}

void GiftRewardManager::DisableHud() {
  // Closed from outside as well: the level flow must go on either way.
  if (!isOpen_) return;
  // Cleared before the calls below, so a DisableHud reached from one of them stops at the guard
  // instead of closing twice.
  isOpen_ = false;
  if (ApplicationManager* application = ApplicationManager::Instance) {
    application->UnSetDialog(this, Transform_Hud, Transform_Panel);
  }
  platform::Log::Debug("默认关卡奖励");
  // The callback is taken out of onClosed before it runs, so it fires once, and it may set a new
  // onClosed for the next opening without losing it.
  if (std::function<void()> closed = std::exchange(onClosed, {})) closed();
}

void GiftRewardManager::OnClickGift(int index) {
  // The range test on createRewardItems also covers optimalItems below, since DealRewards gives
  // both the same length; before the first deal the list has no entry to open.
  if (!isOpen_ || PlayerData::OptimalKey <= 0 || index < 0 ||
      static_cast<std::size_t>(index) >= createRewardItems.size()) {
    return;
  }
  OptimalItem* item = optimalItems[static_cast<std::size_t>(index)];
  if (item && item->isClaim) return;
  // The key and the chest go first: whatever the payment opens, it cannot be paid twice.
  PlayerData::OptimalKey -= 1;
  PlayerData::SaveOptimalKey();
  RefreshKeys();
  if (item) item->Open();
  // Kept as a member copy, so the payment and the reward display below use the same prize.
  ClaimReward = createRewardItems[static_cast<std::size_t>(index)];
  if (GameManager* board = GameManager::Instance) {
    board->CliamReward(ClaimReward.itemType, ClaimReward.amount, 0, ClaimReward.UpEquipment,
                       BuffType::Box, LedgerEnums::Source::KeyChest);
  }
  if (item_icon) item_icon->sprite = ClaimReward.itemIcon;
  if (item_desc) item_desc->text = ClaimReward.desc;
  if (Reward_Hud) Reward_Hud->SetActive(true);
}

void GiftRewardManager::OnClickRewardDisplay() {
  if (Reward_Hud) Reward_Hud->SetActive(false);
}

void GiftRewardManager::OnClickAddKey() {
  Tap(this);
  if (!isOpen_ || PlayerData::OptimalKey >= kKeySlots) return;
  // The answer does not test isOpen_, so a watched video adds its key even if the dialog has
  // closed by then. AddKey checks for a full row again, because the count may have changed during
  // the wait.
  _KeyOffer.Ask([this](bool watched) {
    if (!watched) return;
    AddKey();
    RefreshKeys();
  });
}

void GiftRewardManager::InteractCloseUpgradeShop() {
  Tap(this);
  DisableHud();
}

platform::Json GiftRewardManager::ToJson() const {
  platform::Json items = platform::Json::array();
  for (std::size_t i = 0; i < createRewardItems.size(); ++i) {
    const GameRewardProperty& reward = createRewardItems[i];
    // A slot without a widget is reported as not open.
    const OptimalItem* item = i < optimalItems.size() ? optimalItems[i] : nullptr;
    items.push_back({{"type", std::string(EnumName(reward.itemType))},
                     {"amount", reward.amount},
                     {"desc", reward.desc},
                     {"open", item && item->isClaim}});
  }
  return {{"open", isOpen_},
          {"keys", PlayerData::OptimalKey},
          {"reward_shown", Reward_Hud && Reward_Hud->activeSelf()},
          {"items", items},
          {"waitingForVideo", _KeyOffer.isWaiting()}};
}
