// The HUD's counters, the purchase button and the free-box timer.
#include "ui/UIGameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "ads/AdSlotId.h"
#include "ads/AdsManager.h"
#include "board/EarningManager.h"
#include "board/GameActionManager.h"
#include "board/GameManager.h"
#include "core/ActionEventDispatcher.h"
#include "core/ActionManagerExtension.h"
#include "core/ApplicationManager.h"
#include "core/Contains.h"
#include "core/CurrencyEnums.h"
#include "core/Durations.h"
#include "core/GameCommonVariable.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/MissionManagerExtension.h"
#include "core/PlayerData.h"
#include "core/TextFormat.h"
#include "economy/CarUpgradeNow.h"
#include "economy/LackCoinManager.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "platform/movie.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "ui/ApplicationLanguage.h"
#include "ui/AudioEnums.h"
#include "ui/MissionManager.h"
#include "ui/TutorialEnums.h"
#include "ui/TutorialManager.h"

namespace {

// Offers below this unlocked level are always level 1; from it on, up to five levels below
// the highest minus four compete.
constexpr int kFirstComparedUnlock = 6;
// Counts the levels tried below the starting one, so with that one up to six prices are compared.
constexpr int kCandidateCount = 5;
// The instant-upgrade offer: from unlocked level 4, for offers below L - 3, with chance 0.06.
constexpr int kUpgradeOfferFromUnlock = 4;
constexpr float kUpgradeOfferChance = 0.06f;
constexpr float kShakeSeconds = 0.1f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// The tutorial hears of every purchase tap and of every purchase.
void NoteTutorialBuyTap() {
  // Sets a flag on the tutorial if there is one; `InteractBuyItems` calls this before it knows
  // whether the purchase goes through, so refused taps count too.
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->IsTapBuyItem = true;
}
void PostTutorialCompleted(const void* sender) {
  TutorialManagerExtension::PostCompletedTutorial(sender, TutorialEnums::TutorialId::HowToPlayGame);
}
// Hooks for owners that come with their own work: the windows opened from here (lack of
// coins; the instant-upgrade offer, which answers whether it took the purchase over). Then
// the board's hint hand and the tap effect at the purchase icon.
void HideHintHand() {
  if (GameManager* board = GameManager::Instance) board->HideHand();
}
void PlayTapEffectAt(platform::Vec3 position) {
  if (GameActionManager* effects = GameActionManager::Instance) effects->InstanceFxTap(position);
}
void OpenLackCoinWindow(bool offerFree) {
  // Without the window the tap has no further effect here. `offerFree` is decided by the caller:
  // false after a failed payment, computed from the tap count in `InteractLackCoinManager`.
  if (LackCoinManager* window = LackCoinManager::Instance) {
    window->EnableWheelRedPackManager(offerFree);
  }
}
// Takes the paid purchase over; without the offer's window the car is given as usual.
bool OpenUpgradeNowOffer(int level) {
  CarUpgradeNow* offer = CarUpgradeNow::Instance;
  // False sends `OnBuyCompleted` on to the ordinary box, so a purchase isn't lost when the offer
  // has no window.
  if (!offer) return false;
  offer->SetReward(level);
  return true;
}
// The earnings sum's text for the income label.
std::string ProfitPerSecText() {
  return EarningManager::Instance ? EarningManager::Instance->GetProfitPerSec() : "0";
}

// Price per level-1 car of (value, unit) for a car of `level`, in the unit `unit`.
double PerLevelOneCar(double value, int level) { return value / std::pow(2.0, level - 1); }

// Whether the first price per level-1 car is strictly above the second; the amount of the
// higher unit is brought down to the lower one for the comparison.
bool CostsMorePerCar(double valueA, int unitA, int levelA, double valueB, int unitB, int levelB) {
  // A car of level n counts as 2^(n-1) level-1 cars: at level 4 a price of 800 is 800 / 8 = 100
  // per car.
  double a = PerLevelOneCar(valueA, levelA);
  double b = PerLevelOneCar(valueB, levelB);
  // Each step of unit is a factor of 1000: 2 in unit 1 against 1500 in unit 0 is compared as 2000
  // against 1500. At most one of these two lines applies, and equal units need neither.
  if (unitA > unitB) a *= std::pow(1000.0, unitA - unitB);
  if (unitB > unitA) b *= std::pow(1000.0, unitB - unitA);
  return a > b;
}

platform::Vec3 WorldOf(const platform::Node* widget) {
  // A missing widget gives the zero vector, and a missing camera gives the raw screen position
  // with z 0, so callers get a point in either case and needn't check.
  if (!widget) return {};
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen = widget->position().XY();
  return camera ? camera->ScreenToWorldPoint(screen) : platform::Vec3{screen.x, screen.y, 0.0f};
}

void CollectShownTexts(const platform::Node& node, platform::Json& texts) {
  // A hidden node ends the walk for its whole subtree, since its children can't be seen either.
  // Texts are keyed by node name, so of two shown nodes with the same name the one visited later
  // replaces the earlier.
  if (!node.activeSelf()) return;
  const auto* text = node.Get<platform::Text>();
  if (text && !text->text.empty()) texts[node.name()] = text->text;
  for (const auto& child : node.children()) CollectShownTexts(*child, texts);
}

}  // namespace

void UIGameManager::Start() {
  _CurrentProcessTimeGetReward = kMaxTimeGetReward;
  _MaxTimeGetReward = kMaxTimeGetReward;
  _IsInteractReady = true;
  if (item_price_buy) position_box = item_price_buy->node().position();
  // Zero matches no offered level, because `InitDataBuy` raises anything below 1 to 1. The first
  // `SetBuyItem_Icon` therefore loads the row and icon instead of taking the same-level shortcut.
  level_buying = 0;
  SetBuyItem_Icon();
  if (TimeManager::Instance) {
    // The callback holds a bare `this`, so the id is kept for `OnSingletonDestroy` to unregister
    // before the object goes away.
    timeUpdate_ = TimeManager::Instance->RegisterTimeUpdate([this] { UpdateTime(); });
  }
  RefreshCoins();
  RefreshDiamonds();
  RefreshCoca();
  RefreshLevel();
  RefreshExp();
  RefreshRedPack();
  RegisterHandlers();
  RefreshProfitPerSec();
  HandleRefreshCompleteMission();
  AttachSlidingElements();
  ReloadWheel();
  SwitchRedPackCashingBtn(true);
  SetLevelProgressVisible(false);
  SetHeart(total_heart);
  ShowRunningBoosts();
  AdsManager::LoadAd(AdSlotId::PauseFullScreen);
}

void UIGameManager::OnSingletonDestroy() {
  // An id of 0 means `Start` never registered the timer, for instance because there was no
  // `TimeManager`.
  if (TimeManager::Instance && timeUpdate_ != 0) {
    TimeManager::Instance->UnregisterTimeUpdate(timeUpdate_);
  }
  timeUpdate_ = 0;
  // The countdown's callbacks write to this object, so the tween has to end with it.
  unlimitedTween_.Kill();
  RemoveHandlers();
  // The movie is closed only if this HUD started it, and the flag is already false by the time
  // `Close` runs.
  if (std::exchange(playingDemo_, false)) platform::Movie::Close();
}

// The HUD's action handlers, in the order they are registered.
const std::array<UIGameManager::ActionHandler, 10>& UIGameManager::ActionHandlers() {
  using Action = ActionEnums::ActionID;
  // Registering and removing both walk this one table, so an action added here is also removed at
  // teardown. The array size is part of the return type, so a new entry means changing the 10
  // here, in the function's signature and in the header.
  static const std::array<ActionHandler, 10> handlers{{
      {Action::RefreshUICoins,
       &EventCallback::Bind<&UIGameManager::HandleRefreshCoins, UIGameManager>},
      {Action::RefreshUICoca, &EventCallback::Bind<&UIGameManager::RefreshCoca, UIGameManager>},
      {Action::RefreshUIDiamonds,
       &EventCallback::Bind<&UIGameManager::HandleRefreshDiamonds, UIGameManager>},
      {Action::RefreshUIRedPack,
       &EventCallback::Bind<&UIGameManager::RefreshRedPack, UIGameManager>},
      {Action::SetStateInteractUI,
       &EventCallback::Bind<&UIGameManager::HandleStateInteractUI, UIGameManager>},
      {Action::RefreshLanguage,
       &EventCallback::Bind<&UIGameManager::HandleRefreshLanguage, UIGameManager>},
      {Action::RefreshUICompleteMission,
       &EventCallback::Bind<&UIGameManager::HandleRefreshCompleteMission, UIGameManager>},
      {Action::SpeedUp, &EventCallback::Bind<&UIGameManager::HandleSpeedUp, UIGameManager>},
      {Action::MoreCash, &EventCallback::Bind<&UIGameManager::HandleMoreCash, UIGameManager>},
      {Action::AddDamage, &EventCallback::Bind<&UIGameManager::HandleAddDamage, UIGameManager>},
  }};
  return handlers;
}

void UIGameManager::RegisterHandlers() {
  for (const ActionHandler& handler : ActionHandlers()) {
    ActionManagerExtension::RegisterActionEvent(this, handler.id, handler.bind(this));
  }
}

void UIGameManager::RemoveHandlers() {
  // Only a live dispatcher is told: the scene may be half torn down by now.
  ActionEventDispatcher* dispatcher = ActionEventDispatcher::Instance;
  if (!dispatcher) return;
  for (const ActionHandler& handler : ActionHandlers()) {
    dispatcher->RemoveEvent(handler.id, handler.bind(this));
  }
}

// The aura and the badge say that a mission reward waits to be claimed.
void UIGameManager::HandleRefreshCompleteMission() {
  // Without a mission manager nothing counts as completed, so the aura and the badge are hidden.
  const bool completed =
      MissionManager::Instance && MissionManager::Instance->IsHaveMissionCompleted();
  for (platform::Node* node : {_FxMissionAura, icon_new_mission}) {
    // Nodes already in the wanted state are left alone, so repeated events don't reactivate them.
    if (node && node->activeSelf() != completed) node->SetActive(completed);
  }
}

void UIGameManager::HandleRefreshCoins() {
  // Comes first because the counter and the purchase button below both read this amount and unit.
  // `SetBuyItem_Icon` then chooses the offered level again, so a coin refresh may change
  // `level_buying` as well as the button.
  Helper::FixUnit(PlayerData::Coins, PlayerData::CoinUnit);
  RefreshCoins();
  SetBuyItem_Icon();
  RefreshOverTexts();
}

void UIGameManager::HandleRefreshDiamonds() {
  RefreshDiamonds();
  RefreshOverTexts();
}

void UIGameManager::HandleStateInteractUI(const std::any& param) {
  // The pointer form of `any_cast` yields null for an empty or differently typed parameter, so
  // such an event leaves the flag as it was instead of throwing.
  if (const bool* ready = std::any_cast<bool>(&param)) _IsInteractReady = *ready;
}

void UIGameManager::HandleRefreshLanguage() { RefreshProfitPerSec(); }

void UIGameManager::SetBuyItem_Icon() {
  // Works from the highest candidate down and keeps the lowest price per level-1 car. With 12
  // levels unlocked it starts at level 8 and tries 7 down to 3; with 6 unlocked it starts at 2 and
  // tries just 1; with 5 or fewer it offers level 1.
  const int unlocked = PlayerData::LastLevelUnlocked;
  int best = 1;
  if (unlocked >= kFirstComparedUnlock) {
    best = unlocked - 4;
    double bestValue = 0.0;
    int bestUnit = 0;
    Helper::Car_CurrentPrice(best, bestValue, bestUnit);
    // The `m >= 1` bound cuts the range short for low unlocks, where five levels below the start
    // would reach zero or less.
    for (int m = unlocked - 5; m >= unlocked - 4 - kCandidateCount && m >= 1; --m) {
      double value = 0.0;
      int unit = 0;
      Helper::Car_CurrentPrice(m, value, unit);
      // Ties keep the higher level.
      if (CostsMorePerCar(bestValue, bestUnit, best, value, unit, m)) {
        best = m;
        bestValue = value;
        bestUnit = unit;
      }
    }
  }
  InitDataBuy(best);
}

void UIGameManager::InitDataBuy(int level) {
  if (level <= 0) level = 1;
  const GameData* data = GameData::Instance;
  // The row and icon are reloaded only for a new level, while the price below is refreshed on
  // every call. If the level has no row, `level_buying` keeps its former value and the old offer
  // stays up.
  if (level != level_buying && data) {
    if (const ItemNodeData* row = data->ItemDataGroup.GetDataItemWithLevel(level)) {
      level_buying = level;
      price_data = row->Prices;
      price_unit_data = row->PricesUnit;
      price_buy_coefficient = row->PricesCoefficient;
      if (item_icon) {
        const std::string* icon = data->ItemNodeIdleImage.GetIcon(level);
        // A level without its own icon falls back to a name built from its number, such as
        // "car_7".
        item_icon->sprite = icon ? *icon : "car_" + std::to_string(level);
      }
    }
  }
  RefreshPriceBuy();
  ShowPrice();
}

void UIGameManager::RefreshPriceBuy() {
  discount_prices = 0.0;
  if (const GameData* data = GameData::Instance) {
    // Turns a percentage into a share between 0 and 1: 25 becomes 0.25, and anything above 100
    // stays at 1.
    discount_prices = std::clamp(
        static_cast<double>(data->GetEquipmentPercents(EquipmentEnums::AbilityId::DiscountBuy)) /
            100.0,
        0.0, 1.0);
  }
  number_buy_times = PlayerData::GetNumberBuyItemProfitCoefficient(level_buying);
  // The price is asked for by level alone; neither the discount share nor the purchase count is
  // passed in.
  Helper::Car_CurrentPrice(level_buying, price, price_unit);
}

void UIGameManager::OnIncreaseNumberTimeBuy() {
  // `number_buy_times` must already hold the count of `level_buying`, which `RefreshPriceBuy`
  // loads. The new count is saved before the price is asked for, because
  // `Helper::Car_CurrentPrice` isn't given the count.
  number_buy_times += 1;
  PlayerData::SaveItemProfitCoefficient(level_buying, number_buy_times);
  // Priced afresh from the new count, in whole coins, as every price of the car is.
  Helper::Car_CurrentPrice(level_buying, price, price_unit);
  ShowPrice();
}

void UIGameManager::ShowPrice() {
  // In free-purchase mode the label belongs to `SetPriceBuy`, which writes the seconds left there.
  // The choice of button below still runs in both modes.
  if (!UnlimitedBuy && item_price_buy && ApplicationManager::Instance) {
    item_price_buy->text = ApplicationManager::Instance->AppendPriceFromUnit(price, price_unit);
  }
  ShowBuyButton(
      Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, price, price_unit));
}

void UIGameManager::ShowBuyButton(bool affordable) {
  // The two buttons are each other's opposite, so one is shown at a time. Free-purchase mode shows
  // the purchase button whatever the balance.
  const bool buy = UnlimitedBuy || affordable;
  if (buyCarButton) buyCarButton->node().SetActive(buy);
  if (GetCoinButton) GetCoinButton->node().SetActive(!buy);
}

// Reads the button's own state rather than a separate flag, so it follows whatever `ShowBuyButton`
// last set; without a button the answer is false.
bool UIGameManager::isBuyCar() const { return buyCarButton && buyCarButton->node().activeSelf(); }

void UIGameManager::InteractBuyItems() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnCraft, -1.0f);
  NoteTutorialBuyTap();
  HideHintHand();
  GameManager* board = GameManager::Instance;
  if (!board) return;
  // Room is checked before payment, so a full board costs the player nothing and doesn't start the
  // free-purchase countdown either.
  if (!board->IsFreeIndexGrid()) {
    if (ApplicationManager::Instance) ApplicationManager::Instance->AlertNoMorePark();
    return;
  }
  // The price, the purchase count and the box reach the save together or not at all.
  platform::SettingsStore::Batch batch;
  // The batch declared above lives until this method returns, so it spans the payment, the count
  // and the box, as well as the early return when payment fails.
  if (!UnlimitedBuy) {
    ApplicationManager* application = ApplicationManager::Instance;
    // A refused payment, or no application to take it, ends the purchase here: no count, no box,
    // just the lack-of-coins window.
    if (!application ||
        !application->IsMinusCurrency(price, price_unit, CurrencyEnums::CurrencyId::Cash,
                                      LedgerEnums::Source::BuyCar)) {
      OpenLackCoinWindow(false);
      return;
    }
    PlayTapEffectAt(GetPositionTouchBox());
    FxShakeBox();
  } else if (!ClickUnlimitedBuy) {
    // The ten seconds run from the first free purchase, not from the moment the mode was granted;
    // later purchases find `ClickUnlimitedBuy` set and don't restart them.
    StartUnlimitedCountdown();
  }
  OnBuyCompleted();
  // Posted last, since `HandleRefreshCoins` may move `level_buying` to another level, and the
  // count and the box above must still refer to the one just bought.
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
}

void UIGameManager::OnBuyCompleted() {
  const int unlocked = PlayerData::LastLevelUnlocked;
  // With 9 levels unlocked, offers up to level 5 qualify. The conditions run left to right, so a
  // random number is drawn only for a qualifying level, and the offer is opened only after the
  // draw succeeds. Once it opens, the count, box, tutorial and mission steps below are skipped.
  if (unlocked >= kUpgradeOfferFromUnlock && level_buying < unlocked - 3 &&
      platform::Random::Value() <= kUpgradeOfferChance && OpenUpgradeNowOffer(level_buying)) {
    return;
  }
  OnIncreaseNumberTimeBuy();
  if (GameManager* board = GameManager::Instance) board->SetBoxReward(level_buying, false);
  PostTutorialCompleted(this);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnBox);
}

void UIGameManager::StartUnlimitedCountdown() {
  // Set at once so that the next purchase doesn't start a second countdown; `EndUnlimitedBuy`
  // clears it again.
  ClickUnlimitedBuy = true;
  UnlimitedTime = kUnlimitedSeconds;
  unlimitedTween_.Kill();
  // The value falls from 10 to 0 in ten seconds at a steady rate, so one unit is one second.
  // Rounding goes to the nearest: 9.6 is kept as 10 and 9.4 as 9. `UpdateTime` notices the change
  // and rewrites the label.
  unlimitedTween_ =
      platform::Tweens::Value(
          static_cast<float>(kUnlimitedSeconds), 0.0f, static_cast<float>(kUnlimitedSeconds),
          [this](float seconds) { UnlimitedTime = static_cast<int>(std::lround(seconds)); })
          .SetEase(platform::Ease::Linear)
          .SetTarget(this)
          .OnComplete([this] { EndUnlimitedBuy(); });
}

void UIGameManager::EndUnlimitedBuy() {
  // Cleared before the refresh and `ShowPrice`, which would otherwise keep the seconds on the
  // label and the purchase button in view.
  UnlimitedBuy = false;
  if (UnlimitedDesc) UnlimitedDesc->node().SetActive(false);
  UnlimitedTime = kUnlimitedSeconds;
  // No countdown value is -1, so the next time the mode is granted `UpdateTime` writes the label
  // at its first check.
  shownUnlimitedTime_ = -1;
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
  ShowPrice();
  ClickUnlimitedBuy = false;
}

void UIGameManager::InteractLackCoinManager() {
  // The count starts at 1 and grows after each tap, so the second, fourth and further even taps
  // can carry the free offer. The offered car must also lie more than four levels under the
  // highest unlocked, up to level 5 with 10 unlocked, and the free mode must not have been granted
  // yet.
  const bool offerFree = ClickLackCoinCount % 2 == 0 &&
                         level_buying < PlayerData::LastLevelUnlocked - 4 && !isGetUnlimited;
  OpenLackCoinWindow(offerFree);
  ClickLackCoinCount += 1;
}

void UIGameManager::SetPriceBuy() {
  if (!item_price_buy) return;
  item_price_buy->text = TextFormat::Format("{0}s", UnlimitedTime);
  // Remembers what the label says, so `UpdateTime` can skip the rewrite until the second changes.
  // Without a label the method returns earlier and this stays as it was.
  shownUnlimitedTime_ = UnlimitedTime;
}

void UIGameManager::RefreshRandomRewardCondition() {
  const GameManager* board = GameManager::Instance;
  // Only lifts the halt; the countdown keeps its value, which `UpdateTime` left at zero.
  if (is_max_time_touch && board && board->IsFreeIndexGrid()) is_max_time_touch = false;
}

void UIGameManager::RestartFreeBoxTimer() { _CurrentProcessTimeGetReward = _MaxTimeGetReward; }

void UIGameManager::UpdateTime() {
  // Rewritten only when the second changes, so a steady frame builds no text.
  if (UnlimitedBuy && UnlimitedTime != shownUnlimitedTime_) SetPriceBuy();

  // A halted timer resumes once a cell is free, whoever freed it.
  RefreshRandomRewardCondition();
  if (is_max_time_touch) return;
  _CurrentProcessTimeGetReward -= platform::Time::deltaTime();
  // Time is subtracted before the pause is looked at, so a pause holds the box back without
  // stopping the subtraction. Counting to below 0.1 rather than to exactly 0 means the box comes
  // about 29.9 seconds after a restart.
  if (GameCommonVariable::isPause || _CurrentProcessTimeGetReward >= 0.1f) return;
  _CurrentProcessTimeGetReward = 0.0f;
  // The free-box timer waits for the first tutorial.
  if (!TutorialManagerExtension::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)) {
    RestartFreeBoxTimer();
    return;
  }
  GameManager* board = GameManager::Instance;
  if (!board) {
    // Without a board the full interval starts over, so this path isn't taken again on every
    // update.
    RestartFreeBoxTimer();
    return;
  }
  // A full board halts the timer at zero. Once a cell is free, `RefreshRandomRewardCondition`
  // lifts the halt and the box comes in that same update, with no new 30-second wait. While
  // `isRunRewardCar` is set a full board doesn't halt it, and the box is requested anyway.
  if (!board->IsFreeIndexGrid() && !board->isRunRewardCar) {
    is_max_time_touch = true;
    return;
  }
  board->SetRandomTouchBoxReward();
  RestartFreeBoxTimer();
}

// The counters catch up with the balances as the reward flies land.
void UIGameManager::RefreshCoins() {
  if (!_TextCoins || !ApplicationManager::Instance) return;
  // Local copies are handed to `ShownCoins`, so adjusting the displayed amount can't touch the
  // saved balance. Without the effects manager the real balance is shown.
  double coins = PlayerData::Coins;
  int unit = PlayerData::CoinUnit;
  if (const GameActionManager* effects = GameActionManager::Instance) {
    effects->ShownCoins(coins, unit);
  }
  _TextCoins->text = ApplicationManager::Instance->GetPlayerCoinsText(coins, unit);
}

void UIGameManager::RefreshDiamonds() {
  if (!_TextDiamonds) return;
  const GameActionManager* effects = GameActionManager::Instance;
  // Falls back to the real balance when there is no effects manager to say how much has landed.
  _TextDiamonds->text = std::to_string(effects ? effects->ShownDiamonds() : PlayerData::Diamonds);
}

void UIGameManager::RefreshLevel() {
  if (_TextLevel) _TextLevel->text = std::to_string(PlayerData::Level);
}

void UIGameManager::RefreshExp() {
  const int needed = Contains::ExpNeedReach;
  // A requirement of zero or less is shown as the top level: "MAX" and a full bar. Returning here
  // also keeps the division below from dividing by zero.
  if (needed <= 0) {
    if (_TextExp) _TextExp->text = "MAX";
    if (_LevelProcess) {
      // A fill still running would overwrite the full bar on its next step, so it is finished
      // first.
      platform::Tweens::Complete(_LevelProcess);
      _LevelProcess->fillAmount = 1.0f;
    }
    return;
  }
  if (_TextExp) {
    _TextExp->text =
        TextFormat::Format("{0}/{1}", {std::to_string(PlayerData::Exp), std::to_string(needed)});
  }
  if (_LevelProcess) {
    platform::Tweens::Complete(_LevelProcess);
    // 30 of 120 points fill a quarter of the bar. Experience beyond the requirement is clamped to
    // a full bar, though the text still shows the real numbers.
    const float fill = static_cast<float>(PlayerData::Exp) / static_cast<float>(needed);
    platform::Tweens::Fill(*_LevelProcess, std::clamp(fill, 0.0f, 1.0f),
                           Durations::DurationFillAmount);
  }
}

void UIGameManager::RefreshCoca() {
  if (!_TextCoca || !ApplicationManager::Instance) return;
  _TextCoca->text =
      ApplicationManager::Instance->GetPlayerCocaText(PlayerData::Coca, PlayerData::CocaUnit);
}

void UIGameManager::RefreshRedPack() {
  if (!_TextRedPack) return;
  // Two decimals, as the balance is counted in fen.
  std::array<char, 48> yuan{};
  // 12.5 becomes "12.50". The largest float has 39 digits before the point, so with a sign, two
  // decimals and the terminator the text needs 44 characters and fits the buffer.
  std::snprintf(yuan.data(), yuan.size(), "%.2f",
                static_cast<double>(PlayerData::LoadPref("RedPackAmount", 0.0f)));
  _TextRedPack->text = yuan.data();
}

void UIGameManager::RefreshProfitPerSec() {
  if (!_TextProfitPerSec) return;
  _TextProfitPerSec->text = TextFormat::Format(
      ApplicationLanguage::Text_description_earning_each_sec, {ProfitPerSecText()});
}

void UIGameManager::FxShakeBox() {
  if (!transform_box) return;
  // Finishes a shake still under way, so quick taps don't start the next one from a half-shaken
  // scale.
  platform::Tweens::Complete(transform_box);
  platform::Tweens::ShakeScale(*transform_box, kShakeSeconds, Contains::ShakeScale, kShakeVibrato,
                               kShakeRandomness);
}

void UIGameManager::FxShakeDiamonds() {
  if (!transform_diamonds) return;
  platform::Tweens::Complete(transform_diamonds);
  platform::Tweens::ShakeScale(*transform_diamonds, kShakeSeconds, Contains::ShakeScale,
                               kShakeVibrato, kShakeRandomness);
}

platform::Vec3 UIGameManager::GetPositionHubCoins() const {
  return WorldOf(_TextCoins ? &_TextCoins->node() : nullptr);
}

platform::Vec3 UIGameManager::WorldPositionOf(const platform::Node* widget) {
  return WorldOf(widget);
}

platform::Vec3 UIGameManager::GetPositionHubDiamonds() const {
  return WorldOf(_TransformHubDiamonds);
}

platform::Vec3 UIGameManager::GetPositionHubCoca() const { return WorldOf(_TransformHubCoca); }

platform::Vec3 UIGameManager::GetPositionHubRedPack() const {
  return WorldOf(_TextRedPack ? &_TextRedPack->node() : nullptr);
}

platform::Vec3 UIGameManager::GetPositionSpeedUpButton() const {
  return WorldOf(transform_speed_up_button);
}

platform::Vec3 UIGameManager::GetPositionHubExp() const {
  return WorldOf(_TextLevel ? &_TextLevel->node() : nullptr);
}

platform::Vec3 UIGameManager::GetPositionTouchBox() const {
  return WorldOf(item_icon ? &item_icon->node() : nullptr);
}

platform::Json UIGameManager::HudToJson() const {
  // Reports widgets by field, whether or not they are visible; a missing one becomes null, which
  // keeps it apart from an empty text. The `texts` object at the end lists just what is shown, so
  // a label can appear here and be absent there.
  platform::Json hud = platform::Json::object();
  auto text = [&hud](const char* name, const platform::Text* widget) {
    hud[name] = widget ? platform::Json(widget->text) : platform::Json(nullptr);
  };
  text("_TextCoins", _TextCoins);
  text("_TextDiamonds", _TextDiamonds);
  text("_TextProfitPerSec", _TextProfitPerSec);
  text("_TextLevel", _TextLevel);
  text("_TextExp", _TextExp);
  text("item_price_buy", item_price_buy);
  text("_TextCoca", _TextCoca);
  text("_TextRedPack", _TextRedPack);
  // Null for a hidden description as well as a missing one, unlike the labels above, so its
  // presence in the dump tells that it is on screen.
  hud["UnlimitedDesc"] = UnlimitedDesc && UnlimitedDesc->node().activeSelf()
                             ? platform::Json(UnlimitedDesc->text)
                             : platform::Json(nullptr);
  hud["_LevelProcess"] = _LevelProcess ? _LevelProcess->fillAmount : 0.0f;
  hud["item_icon"] = item_icon ? platform::Json(item_icon->sprite) : platform::Json(nullptr);
  hud["buyCarButton"] = isBuyCar();
  hud["GetCoinButton"] = GetCoinButton && GetCoinButton->node().activeSelf();
  hud["transform_notice_shop"] = transform_notice_shop && transform_notice_shop->activeSelf();
  hud["transform_notice_equipments"] =
      transform_notice_equipments && transform_notice_equipments->activeSelf();
  hud["level_buying"] = level_buying;
  hud["_CurrentProcessTimeGetReward"] = _CurrentProcessTimeGetReward;
  hud["boosts"] = BoostsToJson();
  const auto shown = [](const platform::Node* node) { return node && node->activeSelf(); };
  hud["SideMenu"] = sideMenu_.isShown();
  hud["RewardADButton"] = rewardAd_.isShown();
  hud["VideoButton"] = video_.isShown();
  hud["BuffTransform"] = buff_.isShown();
  hud["Mission_Banner"] = missionBanner_.isShown();
  hud["TipsRedPoint"] = shown(TipsRedPoint);
  hud["_FxMissionAura"] = shown(_FxMissionAura);
  hud["paused"] = GameCommonVariable::isBattlePause;
  // Every text the HUD shows now, by widget name.
  platform::Json texts = platform::Json::object();
  // Starts at the HUD's own node, so if that is inactive `texts` comes out as an empty object.
  CollectShownTexts(node(), texts);
  hud["texts"] = std::move(texts);
  return hud;
}
