// The application-wide manager of the game scene: the texts of big amounts with the cached
// coin and coca counters, the currency checks and payments, the frame rate, the memory
// clean-up loop, pause and resume, the single open dialog and the short alerts.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/CurrencyEnums.h"
#include "core/IDialog.h"
#include "core/Ledger.h"
#include "core/Singleton.h"
#include "core/TextBuilder.h"
#include "platform/event.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"

struct Unit;
struct LevelData;
struct ItemNodeGroupData;
struct RandomReward;

class ApplicationManager : public Singleton<ApplicationManager> {
 public:
  // Design tables, set when the game scene starts.
  const LevelData* _LevelData = nullptr;
  const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
  const Unit* _Unit = nullptr;
  // Car odds of reward boxes and of bought and free boxes.
  const RandomReward* _RandomReward = nullptr;
  const RandomReward* _RandomTouchBox = nullptr;

  // A car level drawn from those odds for the highest unlocked level; 1 without a table.
  int GetRandomItemReward() const;
  int GetRandomItemTouchBox() const;

  // Set by the board once it is built.
  static inline bool IsGameReady = false;
  // Opens the game's store page (setting "pages.store"); says it comes soon without one.
  static void OpenUrlStore();

  // The single-dialog service: opening a dialog closes the one that is open and pauses the
  // board; closing resumes it. `panel` (may be null) pops in and out; whenever the calls
  // come, a panel ends at rest: at 1.2 when its dialog was opened last, else at 0.
  void SetDialog(IDialog* dialog, platform::Node* hud, platform::Node* panel);
  void UnSetDialog(IDialog* dialog, platform::Node* hud, platform::Node* panel);
  bool IsDialogEnable = false;
  IDialog* _IDialog = nullptr;

  // Alerts on the message bar. AlertLevelRequire returns true (and shows the text) when the
  // player's level is below `level`.
  bool AlertLevelRequire(int level);
  void AlertNoAdsAvailable();
  void AlertNoMorePark();
  void AlertCompletedMission();
  void AlertNotEnoughCurrency(CurrencyEnums::CurrencyId id);
  void AlertUpdateGame() {}

  // Credits coins through the ledger.
  void AddGold(double value, int unit);

  // Amount texts: the number, then the suffix of unit - 1 when unit > 0. Each is built in
  // the manager's one reusable buffer.
  std::string AppendFromUnit(int value, int unit);
  // The value rounded half-to-even to a whole number.
  std::string AppendFromUnit(float value, int unit);
  std::string AppendFromUnit(double value, int unit);
  // At most decimal_number decimals, trailing zero decimals dropped.
  std::string AppendFromUnit(double value, int unit, int decimal_number);
  std::string AppendFromCashUnit(double value, int unit);
  std::string AppendFromCashUnit(double value, int unit, int decimal_number);
  // A price: the whole number at or above the value. With the counters showing the whole part
  // held, a balance that reads at least the price always covers it ("16K" held never meets a
  // 16.4K price shown as "16K").
  std::string AppendPriceFromUnit(double value, int unit);

  // The counter texts the HUD asks for every frame: the whole part of the balance and its
  // suffix. The last text of each currency is kept and handed back unchanged while the unit
  // and the whole part of the value stay the same.
  const std::string& GetPlayerCoinsText(double value, int unit);
  const std::string& GetPlayerCocaText(double value, int unit);

  // Whether the balance of currency id covers (value, unit): Ads always, Lock never, any other
  // id raises ArgumentOutOfRangeException ("id"). Balance and price are compared as
  // quantities, so a balance left expanded by a payment still counts in full.
  bool IsEnoughCurrency(double value, int unit, CurrencyEnums::CurrencyId id) const;
  // Pays (value, unit) from currency id through the ledger when its balance covers it; false
  // and nothing paid otherwise. Ids above Lock raise as above.
  bool IsMinusCurrency(double value, int unit, CurrencyEnums::CurrencyId id,
                       LedgerEnums::Source source = LedgerEnums::Source::Purchase);

  // The suffix of row `unit` of the table, the last row's past its end; empty without a table.
  const std::string& GetUnit(int unit) const;

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;

 private:
  static constexpr int kNoUnit = std::numeric_limits<int>::min();

  platform::Routine CleanUpLoop();
  void OnApplicationPause(bool paused);
  // Scales the panel to `peak` and then to `end`, replacing any animation of the panel.
  platform::Tween PopPanel(platform::Node& panel, float peak, float end,
                           std::function<void()> done);

  // The clean-up loop runs while this is set.
  bool _IsUpdate = false;
  // A dialog panel pops in. Read from the pop-in itself, so a pop-in cut short by a close
  // does not leave it set.
  bool _isAniming() const { return panelPopIn_.IsActive(); }
  platform::Tween panelPopIn_;
  platform::Node* poppingPanel_ = nullptr;
  // Counts openings: a close whose panel finishes shrinking after another dialog opened
  // leaves that dialog's pause in place.
  std::uint64_t dialogOpenings_ = 0;
  platform::Event<bool>::Id pauseListener_ = 0;

  void AppendSuffix(int unit);
  // The counter text of (value, unit), rebuilt only when its unit or whole part changed.
  const std::string& CachedCounterText(double value, int unit, double& cachedValue, int& cachedUnit,
                                       std::string& text);

  double _CoinsUpdate = 0.0;
  int _CoinsUnit = kNoUnit;
  double _CocaUpdate = 0.0;
  int _CocaUnit = kNoUnit;
  std::string _CoinsText;
  std::string _CocaText;
  TextBuilder _StringFast;
};
