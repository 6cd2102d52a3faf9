// What the three countdown boosts (speed-up, damage-up, more-cash) share: the saved counter,
// its tick once a second, the switch of the boost's effect, the dialog with its time bar,
// its free video and its diamond purchase, the reward flight and the HUD timer callbacks.
// Each manager owns one, gives it its values and forwards its operations to it.
#pragma once

#include <functional>
#include <string>

#include "ads/RewardedAdOffer.h"
#include "core/IDialog.h"
#include "economy/BoostCountdown.h"
#include "economy/BuffAnimationEffect.h"
#include "platform/event.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "platform/widgets.h"

class CountdownBoost {
 public:
  struct Setup {
    BoostCountdown::Fields fields;
    // The counter's cap, which is also what one video or one purchase adds.
    int cap = 0;
    int adSlot = 0;
    // The counter stands still while the game is paused (a dialog is open).
    bool pausedWithGame = false;
    // The dialog closes as soon as a grant is paid, instead of after the reward flight.
    bool closeOnGrant = false;
    // The free video is offered only while fewer seconds than this are left.
    int freeBelow = 0;
    // Sets the boost's multiplier for a running or an idle boost.
    std::function<void(bool running)> applyEffect;
    // Tells the game that the boost runs or has ended.
    std::function<void(bool running)> postEvents;
  };

  // Dialog and HUD widgets, set by the scene builder; any may be missing.
  platform::Node* transform_hub = nullptr;
  platform::Node* Transform_Panel = nullptr;
  platform::Text* text_time_duration = nullptr;
  platform::Image* time_process_bar = nullptr;
  // More-cash only: a second bar on the HUD, over its timer, hidden while nothing remains.
  platform::Image* MoreCashTimeImage = nullptr;
  platform::Text* text_watch_ads = nullptr;
  platform::Text* label_get_profit = nullptr;
  platform::Button* button_watch_ads = nullptr;
  platform::Button* button_buy_diamonds = nullptr;
  platform::Button* button_close = nullptr;
  platform::Text* _TextDiamonds = nullptr;
  // The reward flight after a grant, and where its icon rests.
  BuffAnimationEffect* aninationtTransform = nullptr;
  static constexpr platform::Vec3 kFlightRest{-810.0f, -207.92f, 0.0f};

  // The diamond price of one purchase: that of car level max(2, LastLevelUnlocked - 2);
  // -1 when the price table has no such level.
  static int DiamondPrice();

  // Callbacks of the HUD timer: shown or hidden, and the time text.
  std::function<void(bool)> HandleStateTimeHub;
  std::function<void(const std::string&)> HandleStateTimeText;

  // Ticking is enabled; the boost runs; the dialog is open; a video is awaited.
  bool IsUpdate = false;
  bool IsReadyToUse = false;
  bool IsEnable = false;
  bool _isViewAd() const { return offer_.isWaiting(); }
  int _Diamond = 0;

  explicit CountdownBoost(Setup setup);
  ~CountdownBoost();
  CountdownBoost(const CountdownBoost&) = delete;
  CountdownBoost& operator=(const CountdownBoost&) = delete;

  int Remaining() const { return countdown_.Remaining(); }
  int Cap() const { return countdown_.Cap(); }

  // At the manager's start: the counter less the time since it was saved, the effect and its
  // events, the 1 s tick (owned by `owner`), the answers of the videos and the background.
  void Start(const void* owner);
  // At the manager's end: the counter is saved.
  void Stop();

  // Adds seconds up to the cap; starting from idle switches the effect on.
  void Grant(int seconds);

  // The dialog, opened and closed through the single-dialog service as `dialog`.
  void Open(IDialog* dialog);
  void Close(IDialog* dialog);
  // Close button: tap sound, then closes.
  void InteractClose(IDialog* dialog);
  // Free button: one video at a time; a watched one grants the cap.
  void InteractWatchAds(IDialog* dialog);
  // Diamond button: pays the price and grants the cap, in one save; a full counter, a price
  // the table lacks or too few diamonds pay nothing.
  void BuyDiamonds(IDialog* dialog);

  // The bar, the time texts and the buttons.
  void UpdateProcessTime();

 private:
  platform::Routine TickLoop();
  void OnTick();
  void SwitchEffect(bool running);
  void PlayRewardFlight(IDialog* dialog);
  void OnApplicationPause(bool paused);

  Setup setup_;
  BoostCountdown countdown_;
  RewardedAdOffer offer_;
  platform::RoutineHandle tick_;
  platform::Event<bool>::Id pauseListener_ = 0;
  bool started_ = false;
};
