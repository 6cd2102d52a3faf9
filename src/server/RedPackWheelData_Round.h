// One round of the red-pack wheel table: its normal sectors and its doubled sectors, each
// by sector number (1..8).
#pragma once

#include <map>

#include "server/RedPackWheelServerData.h"

struct RedPackWheelData_Round {
  std::map<int, RedPackWheelServerData> LocationCommonDatas;
  std::map<int, RedPackWheelServerData> LocationDoubleDatas;
};
