// The cash-out answer as the cash-out window reads it.
#pragma once

#include <string>

struct RedPackCashingResultData {
  std::string err_code;  // "SUCCESS" or "ERROR"
  std::string err_code_des;
};
