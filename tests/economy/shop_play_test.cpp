// The shop on a whole game: the car page's offers, buying on a full board, car upgrades,
// equipment levels with their free video, and the instant-upgrade offer's outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/WeaponBehaviour.h"
#include "board/BasePlaneComponent.h"
#include "board/GameManager.h"
#include "core/ActionManagerExtension.h"
#include "core/Contains.h"
#include "core/Helper.h"
#include "core/PlayerData.h"
#include "economy/CarUpgradeNow.h"
#include "economy/ShopManager.h"
#include "economy/UIEquipmentView.h"
#include "economy/UIItemView.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "shop_fixture.h"
#include "support/temp_folder.h"
#include "ui/ApplicationLanguage.h"

namespace {

using shop_testing::ShopGame;

// Coins are stored as a mantissa and a power of a thousand, so "900" with unit 3 is 900 * 1000^3 =
// 9e11. The tests that refuse a purchase rely on this being plenty, so that a refusal cannot come
// from a lack of coins.
void Rich(platform::SettingsStore& store, int unlocked) {
  store.SetInt("PlayerLevelUnlocked", unlocked);
  store.SetString("PlayerCoins", "900");
  store.SetInt("PlayerCoinsUnit", 3);
  store.SetInt("PlayerDiamonds", 500);
}

UIItemView& Page() { return *ShopManager::Instance->cat_shop_view; }

// Folds mantissa and unit into one number, so that balances can be compared even when a payment
// changes the unit: 900 with unit 1 gives 900000.
double FullCoins() { return PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit); }

// A null button counts as not shown. Asking the hierarchy rather than the button's own flag also
// makes a button under a hidden parent count as not shown.
bool Shown(const platform::Button* button) { return button && button->node().activeInHierarchy(); }

// Ends only because each level-1 box takes a free cell; if SetBoxReward stopped placing boxes, the
// loop would not finish.
void FillBoard() {
  GameManager& board = *GameManager::Instance;
  while (board.IsFreeIndexGrid()) board.SetBoxReward(1, false);
}

// Dump hands over the messages shown since the previous Dump and drops them, so a message can be
// found once. Call this before anything else that dumps, including Reaches and BoxLevels, or the
// text is already gone.
bool MessageShown(GameHost& host, const std::string& text) {
  const platform::Json messages = host.Dump()["messages"];
  return std::any_of(messages.begin(), messages.end(),
                     [&text](const platform::Json& shown) { return shown == text; });
}

// With ten levels unlocked, the pages fall into bands: 1 to 6 sell for coins, 7 and 8 for
// diamonds, 9 and 10 show the not-unlocked button, and from 11 on the name is hidden as well. The
// walk runs to 12 to cross each border.
TEST(ShopPlay, CarPageWithTenUnlockedOffersCoinsDiamondsNotUnlockedAndLocked) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  game.Press("transform_shop_button");
  EXPECT_EQ(game.host().Dump()["dialog"], "ShopManager");
  // The page opens on the highest level sold for coins, where the video car is offered.
  ASSERT_EQ(Page().level, 6);
  EXPECT_TRUE(game.Reaches("button_ad_free"));
  // Five steps back from level 6 reach level 1, where the walk through the levels starts.
  for (int i = 0; i < 5; ++i) game.Press("button_previous");
  ASSERT_EQ(Page().level, 1);
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    UIItemView& page = Page();
    EXPECT_EQ(Shown(page.button_buy), level <= 6);
    EXPECT_EQ(Shown(page.button_unlock), level == 7 || level == 8);
    EXPECT_EQ(Shown(page.button_not_unlocked), level == 9 || level == 10);
    EXPECT_EQ(Shown(page.button_ad_free), level == 6);
    EXPECT_EQ(page.text_name->text == "????", level >= 11);
    // The level is told once.
    const std::string levelText = "等级 " + std::to_string(level) + "/30";
    EXPECT_EQ(page.text_level->text, levelText);
    std::vector<platform::Text*> texts;
    page.node().GetAllInChildren(texts);
    // Searches every text found under the page, not just the level label, so a second label
    // repeating "6/30", for example, would raise the count to 2.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const platform::Text* text) {
                              return text->text.find(std::to_string(level) + "/30") !=
                                     std::string::npos;
                            }),
              1);
    // The last pass does not turn the page, as there is no level 13 to check.
    if (level < 12) game.Press("button_next");
  }
}

TEST(ShopPlay, BuyingWithCoinsAndDiamondsGivesTheCarAndCountsIt) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  game.Press("transform_shop_button");
  const double coins = FullCoins();
  // The price is read before the press, so the check uses the price on offer at the moment of
  // buying and not one the purchase may have changed.
  const double price = Page().price.value * std::pow(1000.0, Page().price.unit);
  game.Press("button_buy");
  // The tolerance is relative to the balance because doubles of this size cannot be compared
  // exactly after a subtraction; at 9e11 coins it allows 9e5.
  EXPECT_NEAR(FullCoins(), coins - price, 1e-6 * coins);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(6), 1);
  // Moves from level 6, the last one sold for coins, to level 7, the first one sold for diamonds.
  game.Press("button_next");
  const int diamonds = PlayerData::Diamonds;
  const int diamondPrice = Page().price_diamonds;
  game.Press("button_unlock");
  EXPECT_EQ(PlayerData::Diamonds, diamonds - diamondPrice);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(7), 1);
  std::vector<int> boxes = game.BoxLevels();
  // Sorted so that the check does not depend on which cells the two boxes landed in.
  std::sort(boxes.begin(), boxes.end());
  EXPECT_EQ(boxes, (std::vector<int>{6, 7}));
}

TEST(ShopPlay, BuyingOnAFullBoardShowsTheNoSpaceTextAndCostsNothing) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  game.Press("transform_shop_button");
  // The board is filled only after the shop is open, so the buy buttons are still on offer and the
  // refusal has to come from the purchase itself.
  FillBoard();
  game.host().Dump();  // drops the messages shown so far
  const double coins = FullCoins();
  game.Press("button_buy");
  game.Press("button_next");
  game.Press("button_unlock");
  EXPECT_TRUE(MessageShown(game.host(), ApplicationLanguage::Text_description_no_more_park));
  // Exact equality is right here, unlike after a purchase: a refused one must not touch the
  // balance at all. The diamonds and both purchase counts below cover the second refusal in the
  // same way.
  EXPECT_EQ(FullCoins(), coins);
  EXPECT_EQ(PlayerData::Diamonds, 500);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(6), 0);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(7), 0);
}

TEST(ShopPlay, TheVideoCarIsGivenOnceAndRemembersTheLevel) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); }, "grant");
  game.Press("transform_shop_button");
  const double coins = FullCoins();
  game.Press("button_ad_free");
  // The saved "lastLevel" reads as 2 while nothing is stored, so reaching 8 shows that the reward
  // has been handled. The wait is bounded at 10 seconds of game time.
  ASSERT_TRUE(game.StepUntil([] { return PlayerData::LoadPref("lastLevel", 2) == 8; }, 10.0));
  // One more second gives a second grant the chance to appear; the checks below then demand
  // exactly one box and a purchase count of 1, with no coins spent.
  game.host().Advance(1.0);
  EXPECT_EQ(game.BoxLevels(), std::vector<int>{6});
  EXPECT_EQ(FullCoins(), coins);
  EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(6), 1);
  EXPECT_FALSE(Shown(Page().button_ad_free));
}

// ShopGame's default ad setting is "none", under which the video ends without a reward. The page
// must also drop its pending state, or it would go on waiting for an answer that has already come.
TEST(ShopPlay, AFailedVideoGivesNothing) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  game.Press("transform_shop_button");
  game.Press("button_ad_free");
  game.host().Advance(1.0);
  EXPECT_TRUE(game.BoxLevels().empty());
  EXPECT_EQ(PlayerData::LoadPref("lastLevel", 2), 2);
  EXPECT_FALSE(Page().isVideoPending());
}

TEST(ShopPlay, ACarUpgradeRaisesPriceEarningAndTheCarsOnTheBoard) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  GameManager& board = *GameManager::Instance;
  // The car is put on cell 0,0 directly, without a purchase, so the coins are untouched before the
  // upgrade. The pointer is used again after the upgrade, so the game must not be restarted in
  // between.
  auto* car = dynamic_cast<BasePlaneComponent*>(
      board.SetBaseItemGrid(board._ItemNodeGroupData->GetDataItemWithLevel(3), 0, 0));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->weapon_behaviour, nullptr);
  game.Press("transform_shop_button");
  game.Press("tab_upgrades");
  // The rows are in level order from zero, so index 2 is the car of level 3. The dump is a copy,
  // which keeps the old texts for the comparison after the press.
  const platform::Json before = game.host().Dump()["shop"]["CarUpgradeItems"][2];
  const double coins = FullCoins();
  game.Press("button_upgrade_item-3");
  const platform::Json after = game.host().Dump()["shop"]["CarUpgradeItems"][2];
  EXPECT_EQ(after["upgrades"], 1);
  EXPECT_EQ(PlayerData::GetNumberUpgradeItemProfitCoefficient(3), 1);
  EXPECT_NE(after["text_price"], before["text_price"]);
  EXPECT_NE(after["text_earning"], before["text_earning"]);
  EXPECT_LT(FullCoins(), coins);
  // The car of that level on the board earns and shoots with the upgrade.
  EXPECT_EQ(car->level_upgrade, 1);
  EXPECT_EQ(car->weapon_behaviour->weapon_level_updated, 1);
  // Rows beyond the first page are reached by paging.
  EXPECT_FALSE(game.Reaches("button_upgrade_item-7"));
  game.Press("button_scroll_next");
  EXPECT_TRUE(game.Reaches("button_upgrade_item-7"));
  // Rows above the highest unlocked level stay hidden and cannot be bought.
  game.Press("button_scroll_next");
  // Level 13 is above the ten unlocked levels, so its button must stay out of reach even after
  // paging on.
  EXPECT_FALSE(game.Reaches("button_upgrade_item-13"));
}

// Buys one level each of ability 2, the discount, and ability 9, the damage. Both must take effect
// at once, without a restart.
TEST(ShopPlay, EquipmentDiscountLowersTheHudPriceAndTheBattleFeelsDamage) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  double before = 0;
  int beforeUnit = 0;
  Helper::Car_CurrentPrice(1, before, beforeUnit);
  game.Press("transform_equipments_button");
  EXPECT_EQ(game.host().Dump()["shop"]["panel"], "upgrade_transform");
  game.Press("button_upgrade-discount_buy");
  game.Press("button_upgrade-increase_damage");
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(2), 1);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(9), 1);
  double after = 0;
  int afterUnit = 0;
  Helper::Car_CurrentPrice(1, after, afterUnit);
  // One discount level takes one percent off, so a price of 100 becomes 99. Both prices are
  // expanded first, because the discount could move the price into a lower unit.
  EXPECT_NEAR(after * std::pow(1000.0, afterUnit), 0.99 * before * std::pow(1000.0, beforeUnit),
              1e-9 * before);
  EXPECT_GT(Contains::EquipmentPercentIncreaseDamage, 0.0f);
  game.Press("button_close_shop");
  game.host().Advance(1.0);
  EXPECT_TRUE(game.host().Dump()["dialog"].is_null());
}

// A player with 10 coins, so that every limited equipment row is out of reach, and videos
// that are watched.
void TenCoinsAndUnlockedLevelTen(platform::SettingsStore& store) {
  // No coin unit is written, so the amount stays in unit 0 and FullCoins gives exactly 10.
  store.SetInt("PlayerLevelUnlocked", 10);
  store.SetString("PlayerCoins", "10");
}

// The equipment row whose free-upgrade button shows, or null.
UIEquipmentView* FreeUpgradeRow() {
  // Returns the first match and does not notice a second one; the test below counts the rows
  // itself. The button's own flag is read, so the answer does not depend on whether the panel
  // around it is visible.
  for (UIEquipmentView* view : ShopManager::Instance->equipment_view_list) {
    if (view->button_free->node().activeSelf()) return view;
  }
  return nullptr;
}

TEST(ShopPlay, TheFreeUpgradeGoesToAnUnaffordableLimitedRowAndIsPaidByTheVideo) {
  ShopGame game(TenCoinsAndUnlockedLevelTen, "grant");
  // The choice is made anew as the panel opens, so it is checked over five openings rather than
  // trusted after one.
  for (int opening = 0; opening < 5; ++opening) {
    game.Press("transform_equipments_button");
    const platform::Json rows = game.host().Dump()["shop"]["equipment_view_list"];
    int free = 0;
    for (const auto& row : rows) {
      free += row["free"].get<bool>() ? 1 : 0;
      // An ability without a maximum never offers it.
      if (row["ability"] == "IncreaseEarnCoins") {
        EXPECT_FALSE(row["free"].get<bool>());
      }
    }
    EXPECT_EQ(free, 1);
    game.Press("button_close_shop");
  }
  game.Press("transform_equipments_button");
  UIEquipmentView* chosen = FreeUpgradeRow();
  ASSERT_NE(chosen, nullptr);
  // The ability is noted before the press because the row hides its free button afterwards and
  // FreeUpgradeRow could no longer find it.
  const int ability = static_cast<int>(chosen->abilityId);
  game.Press(chosen->button_free->node().name());
  ASSERT_TRUE(
      game.StepUntil([ability] { return PlayerData::GetEquipmentUpgrade(ability) == 1; }, 10.0));
  // Runs on past the first raise, so that a reward applied twice would show as level 2.
  game.host().Advance(1.0);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(ability), 1);
  EXPECT_EQ(FullCoins(), 10.0);
  EXPECT_FALSE(chosen->button_free->node().activeSelf());
}

TEST(ShopPlay, AFreeUpgradeVideoThatEndsAfterThePanelWasLeftRaisesNothing) {
  ShopGame game(TenCoinsAndUnlockedLevelTen, "grant");
  game.Press("transform_equipments_button");
  UIEquipmentView* chosen = FreeUpgradeRow();
  ASSERT_NE(chosen, nullptr);
  const int ability = static_cast<int>(chosen->abilityId);
  std::string error;
  // Pressed through the host, not through ShopGame::Press, which would advance 0.6 seconds: the
  // shop has to be left while the video is still running.
  ASSERT_TRUE(game.host().Press(chosen->button_free->node().name(), error)) << error;
  ASSERT_TRUE(ShopManager::Instance->isEquipmentView());
  // The shop closes while the video plays.
  ShopManager::Instance->DisableHud();
  ASSERT_TRUE(game.StepUntil([] { return !ShopManager::Instance->isEquipmentView(); }, 10.0));
  game.host().Advance(1.0);
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(ability), 0);
  // The stored value is checked beside the one in memory, since a raise written only to the save
  // would come back at the next start. A missing key reads as 0.
  EXPECT_EQ(
      platform::SettingsStore::Current().GetInt("EquipmentUpgrade-" + std::to_string(ability), 0),
      0);
  EXPECT_EQ(FullCoins(), 10.0);
}

TEST(ShopPlay, TheUpgradeOfferGivesThePaidCarOrTheHigherOneNeverNothingOrBoth) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  CarUpgradeNow& offer = *CarUpgradeNow::Instance;

  // SetReward opens the offer directly, without a HUD purchase, so the outcome does not hang on
  // the random draw. A paid car of level 2 is exchanged for one of level 7.
  offer.SetReward(2);
  game.host().Advance(ShopGame::kPopInSeconds);
  EXPECT_EQ(game.host().Dump()["dialog"], "CarUpgradeNow");
  game.Press("button_close_offer");
  EXPECT_EQ(game.BoxLevels(), std::vector<int>{2});

  offer.SetReward(2);
  game.host().Advance(ShopGame::kPopInSeconds);
  game.Press("button_buy_upgrade");
  // The exchange costs 2 diamonds of the 500.
  EXPECT_EQ(PlayerData::Diamonds, 498);
  // The close button is ignored while the exchange shows; then the offer closes itself.
  game.Press("button_close_offer");
  ASSERT_TRUE(game.StepUntil([&game] { return game.host().Dump()["dialog"].is_null(); }, 4.0));
  std::vector<int> boxes = game.BoxLevels();
  std::sort(boxes.begin(), boxes.end());
  // The 2 comes from the first offer, which was closed, and the 7 from the second. A second 2
  // would mean that the exchange gave both cars; a missing 7, that it gave none.
  EXPECT_EQ(boxes, (std::vector<int>{2, 7}));
  EXPECT_EQ(offer.text_title->text, CarUpgradeNow::kDoneText);
}

TEST(ShopPlay, TheOfferTakesAWatchedVideo) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); }, "grant");
  CarUpgradeNow::Instance->SetReward(2);
  game.host().Advance(ShopGame::kPopInSeconds);
  game.Press("button_show_ad");
  // The offer closes itself once the video has been rewarded, so no close button is pressed. The
  // single level-7 box and the untouched diamonds show that the video alone paid for the exchange.
  ASSERT_TRUE(game.StepUntil([&game] { return game.host().Dump()["dialog"].is_null(); }, 10.0));
  EXPECT_EQ(game.BoxLevels(), std::vector<int>{7});
  EXPECT_EQ(PlayerData::Diamonds, 500);
}

TEST(ShopPlay, AFailedVideoLeavesTheOfferOpenAndClosingGivesThePaidCar) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  CarUpgradeNow::Instance->SetReward(2);
  game.host().Advance(ShopGame::kPopInSeconds);
  game.Press("button_show_ad");
  EXPECT_EQ(game.host().Dump()["dialog"], "CarUpgradeNow");
  // The paid car is still held back at this point; it reaches the board only when the offer is
  // closed, otherwise the close below would give it a second time.
  EXPECT_TRUE(game.BoxLevels().empty());
  game.Press("button_close_offer");
  EXPECT_EQ(game.BoxLevels(), std::vector<int>{2});
}

// The shipped design data in `folder`, with one table changed by `edit`.
void CopyDataWith(const std::filesystem::path& folder, const char* tableFile,
                  const std::function<void(platform::Json&)>& edit) {
  namespace fs = std::filesystem;
  fs::copy(ZORVIK_SOURCE_DATA_DIR, folder, fs::copy_options::recursive);
  const fs::path table = folder / "tables" / tableFile;
  // The whole table is read and its stream closed at the end of this statement, before the same
  // file is opened for writing, which empties it.
  platform::Json rows = platform::Json::parse(std::ifstream(table));
  edit(rows);
  std::ofstream(table) << rows.dump();
}

TEST(ShopPlay, AnAbilityPricedInTheGarageIsNeverSold) {
  // Declared before the game so that it is destroyed after it: the game's design data lives in
  // this folder.
  testing_support::TempFolder data;
  CopyDataWith(data.Path(), "EquipmentGroupData.json",
               [](platform::Json& rows) { rows["_EquipmentData"][0]["CurrencyId"] = "Garage"; });
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); }, "none", 1, data.Path());
  game.Press("transform_equipments_button");
  const double coins = FullCoins();
  // The press itself must succeed, as the button is still there; it is the sale that is refused.
  // With 9e11 coins the refusal cannot be a matter of price.
  game.Press("button_upgrade-increase_earn_coins");
  EXPECT_EQ(PlayerData::GetEquipmentUpgrade(1), 0);
  EXPECT_EQ(FullCoins(), coins);
  EXPECT_EQ(game.host().Dump()["dialog"], "ShopManager");
}

// Whatever the draw, every paid purchase of the HUD ends as one car on the board: the car
// bought, or the higher one it was exchanged for.
TEST(ShopPlay, EveryHudPurchaseYieldsOneCarWithOrWithoutTheOffer) {
  int offers = 0;
  // The seed decides in which purchases the offer appears, so twelve of them are played to meet
  // both outcomes.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); }, "none", seed);
    int bought = 0;
    while (GameManager::Instance->IsFreeIndexGrid()) {
      const double coins = FullCoins();
      game.Press("buyCarButton");
      // A failed assertion inside Press ends only Press, not this test. This one leaves the test
      // when a purchase did not go through; without it the board would never fill and the loop
      // would not end.
      ASSERT_LT(FullCoins(), coins);
      ++bought;
      if (game.host().Dump()["dialog"] == "CarUpgradeNow") {
        ++offers;
        // Closing puts the paid car on the board before the loop asks for a free cell again, so
        // the purchase is counted as a taken cell.
        game.Press("button_close_offer");
      }
    }
    EXPECT_EQ(static_cast<int>(game.BoxLevels().size()), bought);
  }
  // Guards the test itself: if no seed had brought up an offer, the branch that closes it would
  // have gone unchecked.
  EXPECT_GT(offers, 0);
}

TEST(ShopPlay, AnOfferLeftOpenByARelaunchStillGivesThePaidCar) {
  ShopGame game([](platform::SettingsStore& store) { Rich(store, 10); });
  CarUpgradeNow::Instance->SetReward(3);
  game.Restart();
  EXPECT_EQ(game.BoxLevels(), std::vector<int>{3});
  // The default of -1 tells a key that was cleared to 0 from one that was never written.
  EXPECT_EQ(PlayerData::LoadPref(CarUpgradeNow::kOwedCarKey, -1), 0);
  // Given once: the next start finds the car on its cell and owes nothing more.
  game.Restart();
  const platform::Json dump = game.host().Dump();
  int levelThree = 0;
  for (const auto& cell : dump["board"]) {
    // Counts nodes of any kind, unlike BoxLevels, so the car is found even if it is no longer a
    // box after the restart. The null test comes first, as an empty cell has no level to read.
    levelThree += !cell["node"].is_null() && cell["node"]["level"] == 3 ? 1 : 0;
  }
  EXPECT_EQ(levelThree, 1);
}

// A damaged owed level still gives the paid car, the nearest one the player could have
// bought, and the log names the key, the saved value and the repair.
TEST(ShopPlay, AnOwedCarOutsideTheUnlockedLevelsIsRepairedAndLogged) {
  struct Case {
    int saved;
    int given;
    const char* logged;
  };
  // One value on each side of the range 1..10: 1000 is brought down to 10, and -3 up to 1.
  for (const Case& c : {Case{1000, 10,
                             "saved \"UpgradeNowCar\" 1000 is outside 1..10; giving a "
                             "car of level 10"},
                        Case{-3, 1,
                             "saved \"UpgradeNowCar\" -3 is outside 1..10; giving a car "
                             "of level 1"}}) {
    SCOPED_TRACE(c.saved);
    std::vector<std::string> errors;
    // Set before the game is built, because the repair is logged during the start, inside the
    // ShopGame constructor. The text is copied into a string, since the view need not outlive the
    // call.
    platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view text) {
      if (level == platform::LogLevel::Error) errors.emplace_back(text);
    });
    ShopGame game([&c](platform::SettingsStore& store) {
      Rich(store, 10);
      store.SetInt(CarUpgradeNow::kOwedCarKey, c.saved);
    });
    // The sink holds a reference to this pass's errors, so it has to be removed before they go out
    // of scope.
    platform::Log::SetSink(nullptr);
    EXPECT_EQ(game.BoxLevels(), std::vector<int>{c.given});
    EXPECT_EQ(PlayerData::LoadPref(CarUpgradeNow::kOwedCarKey, -1), 0);
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.logged), errors.end());
  }
}

TEST(ShopPlay, TheOfferWithoutDiamondsSaysSoAndStaysOpen) {
  ShopGame game([](platform::SettingsStore& store) {
    Rich(store, 10);
    // Overrides the 500 diamonds from Rich. The exchange costs 2, so the player is exactly one
    // short.
    store.SetInt("PlayerDiamonds", 1);
  });
  CarUpgradeNow::Instance->SetReward(2);
  game.host().Advance(ShopGame::kPopInSeconds);
  game.Press("button_buy_upgrade");
  EXPECT_TRUE(MessageShown(game.host(), ApplicationLanguage::Text_description_not_enough_diamonds));
  EXPECT_EQ(PlayerData::Diamonds, 1);
  EXPECT_EQ(game.host().Dump()["dialog"], "CarUpgradeNow");
  EXPECT_TRUE(game.BoxLevels().empty());
}

TEST(ShopPlay, BadgesLightWhenTheCoinsComeToCoverAPriceAndGoWhenTheShopOpens) {
  ShopGame game([](platform::SettingsStore& store) {
    store.SetInt("PlayerLevelUnlocked", 10);
    store.SetString("PlayerCoins", "10");
  });
  // Closing the shop arms both watches: the coins are below every price.
  game.Press("transform_equipments_button");
  game.Press("button_close_shop");
  game.host().Advance(1.0);
  platform::Json hud = game.host().Dump()["hud"];
  EXPECT_FALSE(hud["transform_notice_shop"].get<bool>());
  EXPECT_FALSE(hud["transform_notice_equipments"].get<bool>());
  // Writing the fields tells nobody, so the HUD learns of the 900000 coins only through the
  // RefreshUICoins event posted below.
  PlayerData::Coins = 900;
  PlayerData::CoinUnit = 1;
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::RefreshUICoins);
  hud = game.host().Dump()["hud"];
  EXPECT_TRUE(hud["transform_notice_shop"].get<bool>());
  EXPECT_TRUE(hud["transform_notice_equipments"].get<bool>());
  // Each badge is checked after opening its own page: the equipment badge here, the car shop's
  // badge after the next opening.
  game.Press("transform_equipments_button");
  EXPECT_FALSE(game.host().Dump()["hud"]["transform_notice_equipments"].get<bool>());
  game.Press("button_close_shop");
  game.host().Advance(1.0);
  game.Press("transform_shop_button");
  EXPECT_FALSE(game.host().Dump()["hud"]["transform_notice_shop"].get<bool>());
}

}  // namespace
