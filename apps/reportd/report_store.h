// SQLite storage of the reference report server: reports, wheel-table requests, cash-outs
// and local logins. Safe to use from the server's handler threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_fwd.h"

struct sqlite3;

namespace reportd {

class ReportStore {
 public:
  // Opens (creating when missing) the database; throws std::runtime_error on failure.
  explicit ReportStore(const std::filesystem::path& file);
  ~ReportStore();
  ReportStore(const ReportStore&) = delete;
  ReportStore& operator=(const ReportStore&) = delete;

  // One plain report: its path word, its raw query and its decoded fields in order.
  void AddReport(const std::string& kind, const std::string& query,
                 const std::vector<std::pair<std::string, std::string>>& fields);
  void AddWheelRequest(const std::string& userId, const std::string& packageId);
  // Sum of the cash-outs paid to `openid` so far, in fen.
  std::int64_t PaidFen(const std::string& openid);
  void AddCashout(const std::string& openid, const std::string& appId, const std::string& userId,
                  std::int64_t amountFen, const std::string& description, bool paid);
  void AddLogin(const std::string& accessToken, const std::string& refreshToken,
                const std::string& openid);
  std::optional<std::string> OpenIdOfToken(const std::string& accessToken);

  // Every row of "reports", "wheel" or "cashouts" as JSON objects, oldest first; throws
  // std::invalid_argument for another name.
  std::vector<platform::Json> Dump(const std::string& table);

 private:
  void Exec(const char* sql);
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace reportd
