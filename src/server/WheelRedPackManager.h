// The red-pack wheel: eight sectors (six red packs, coins, the double sector) whose prices
// and chances come from the report server's table. The fixed rounds script the first spins
// one by one; afterwards each spin takes a random round. Every spin is paid by a video; the
// double sector offers a second spin, after another video, whose prize is doubled.
//
// WheelRedPackManager.cpp holds opening, spinning, collecting and closing;
// WheelRedPackManagerTable.cpp the server table: filing its rows, choosing the table of
// the next spin and writing it into the sectors.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "ads/AdSlotId.h"
#include "ads/FullScreenAdRequest.h"
#include "ads/RewardedAdOffer.h"
#include "core/EquipmentEnums.h"
#include "core/IDialog.h"
#include "core/Singleton.h"
#include "core/tables/WheelLuckyData.h"
#include "platform/json_fwd.h"
#include "platform/node.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "server/RedPackWheelData_Round.h"
#include "server/UIWheelRedPack.h"

class WheelRedPackManager : public Singleton<WheelRedPackManager>, public IDialog {
 public:
  // Round keys from this one on are random rounds.
  static constexpr int kFirstRandomRound = 101;
  static constexpr int kDoubleSector = 8;
  static constexpr int kRedPackSectors = 6;

  // Scene values.
  UIWheelRedPack* _UiWheelLucky = nullptr;
  platform::Node* Transform_Hud = nullptr;
  platform::Node* Transform_Panel = nullptr;
  std::vector<platform::Node*> _Transforms;
  // The eight sector records: authored, rewritten from the server table.
  WheelLuckyData _WheelLuckyData;
  int _MaxRoundRotation = 5;
  int _MaxPartItem = 8;

  WheelLuckyProperty _RewardId;
  bool IsReadyToGetReward = false;
  bool IsBusy = false;
  bool IsEnable = false;
  bool isDouble = false;
  int currectSpinIndex = 0;
  std::map<int, RedPackWheelData_Round> WhellDatasCommon;
  std::map<int, RedPackWheelData_Round> WhellDatasRandom;
  EquipmentEnums::AbilityId _newAbilityId = EquipmentEnums::AbilityId::None;

  void EnableWheelRedPackManager();
  void DisableWheelRedPackManager();
  void DoSpinLuckyWheel();
  void DoSpinDouble();
  void TapToGetReward();
  void ClickCloseWheelRedPackManager();
  // The double offer declined: the wheel closes, as when its video fails.
  void DeclineDouble();

  // The server's answer: on success the rounds are replaced by its rows.
  void OnWheelTable(bool success, const std::vector<RedPackWheelServerData>& rows);
  // Chooses the table of the next spin and writes it into the sectors.
  void UpdateWheelData();

  // A video or the closing full-screen ad is awaited.
  bool _isView() const;
  platform::Json ToJson() const;

  void EnableHud() override { EnableWheelRedPackManager(); }
  void DisableHud() override { DisableWheelRedPackManager(); }

 protected:
  void Start() override;

 private:
  // Makes `prize` pay the coins (value, unit): whole coins at the unit below the amount's
  // own, so that no fraction of a thousand is cut off, and its texts.
  static void SetCoinPrize(WheelLuckyProperty& prize, double value, int unit);
  // Twice the prize's red packs or coins, and its text.
  static void DoublePrize(WheelLuckyProperty& prize);
  // Pays a collected prize and drops its saved record, in one save.
  void PayPrize(const WheelLuckyProperty& prize, EquipmentEnums::AbilityId ability);
  // The report of a red-pack prize to the server.
  void ReportPrize(const WheelLuckyProperty& prize);
  // A prize the last game drew and did not pay.
  platform::Routine PayPendingPrize();
  void FileRow(const RedPackWheelServerData& row);
  void SetWeelData(const std::map<int, RedPackWheelServerData>& table);
  // A random round whose sectors can be used; nothing when none can.
  const RedPackWheelData_Round* DrawRandomRound();
  void DoSpin();
  void OnCompletedRotation();
  void RefreshView();
  void ClosePopup();
  platform::Routine PopIn();
  platform::Routine ShowReward();

  RewardedAdOffer _SpinOffer{AdSlotId::RedPackSpin};
  RewardedAdOffer _DoubleOffer{AdSlotId::RedPackSpinDouble};
  FullScreenAdRequest _CloseAd{AdSlotId::RedPackFullScreen};
  // Prize and round draws, kept out of the main sequence.
  platform::RandomStream random_{0x7ed9};
};
