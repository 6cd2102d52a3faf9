// The storage of the reference report server: reports, wheel-table requests, cash-outs and
// local logins, behind one interface with a SQLite and a PostgreSQL backend. Every call is
// safe from any handler thread and is one database transaction of its own, so a decision
// holds whichever server instance on the same database takes the request.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_fwd.h"

namespace reportd {

// The database cannot be reached (or was lost and is being reconnected): the request gets
// an error answer and nothing about it was stored.
class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Report {
  std::string kind;   // the path word: spaceRecord, progress or dialRecord
  std::string query;  // the raw query
  std::vector<std::pair<std::string, std::string>> fields;  // decoded, in order
};

struct CashoutRequest {
  std::string openid;
  std::string appId;
  std::string userId;
  std::int64_t amountFen = 0;
  std::string description;
  std::string requestId;  // "" for a request sent without one
};

enum class CashoutOutcome {
  Paid,
  OverLimit,        // paying it would pass the limit of the open id
  Voided,           // its request id was answered "unknown" by a status query before it came
  NotItsRequestId,  // the request id was first sent with another open id or amount
};

enum class CashoutState { Paid, Refused, Unknown, NotItsRequestId };

struct StoreSettings {
  int poolSize = 8;  // database connections of this instance
  int readers = 8;   // SQLite: connections that only read, one a network thread
};

class ReportBatcher;

class ReportStore {
 public:
  virtual ~ReportStore();
  ReportStore(const ReportStore&) = delete;
  ReportStore& operator=(const ReportStore&) = delete;

  // Returns once the report is committed; it shares its transaction with the reports that
  // other threads add meanwhile.
  void AddReport(const std::string& kind, const std::string& query,
                 const std::vector<std::pair<std::string, std::string>>& fields);
  // The same without waiting: `done` is called on the committing thread with the error of
  // the commit, null once the report is committed.
  void SubmitReport(const std::string& kind, const std::string& query,
                    const std::vector<std::pair<std::string, std::string>>& fields,
                    std::function<void(std::exception_ptr)> done);
  // Commits every report of `reports` in one transaction.
  virtual void AddReports(const std::vector<Report>& reports) = 0;
  virtual void AddWheelRequest(const std::string& userId, const std::string& packageId) = 0;

  // Decides and records a cash-out in one transaction: a request id seen before with the
  // same open id and amount gives its first outcome, with others NotItsRequestId, and
  // records nothing more; otherwise it is paid when the open id's paid total stays within
  // `limitFen`.
  virtual CashoutOutcome CashOut(const CashoutRequest& request, std::int64_t limitFen) = 0;
  // The state of a request id for `openid` (NotItsRequestId when another open id sent it);
  // an id never seen is voided in the same transaction, so that the request arriving late
  // is refused.
  virtual CashoutState QueryCashout(const std::string& openid, const std::string& requestId) = 0;

  virtual void AddLogin(const std::string& accessToken, const std::string& refreshToken,
                        const std::string& openid) = 0;
  virtual std::optional<std::string> OpenIdOfToken(const std::string& accessToken) = 0;
  // Whether OpenIdOfToken answers from local storage without waiting for a writer, so that a
  // network thread may call it.
  virtual bool ReadsWithoutWaiting() const { return false; }
  // The most file descriptors the storage holds at once.
  virtual int MostDescriptors() const = 0;

  // Every row of "reports", "wheel" or "cashouts" as JSON objects, oldest first; throws
  // std::invalid_argument for another name.
  virtual std::vector<platform::Json> Dump(const std::string& table) = 0;

 protected:
  // `committers`: report batches that may commit at once.
  explicit ReportStore(int committers = 1);
  // Commits the reports still pending and stops their thread; the first step of a
  // backend's destructor, while AddReports can still run.
  void FinishReports();

 private:
  std::unique_ptr<ReportBatcher> batcher_;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL, anything else is a SQLite file
// created when missing. Applies the schema's migrations; throws std::runtime_error when the
// database cannot be opened.
std::unique_ptr<ReportStore> OpenReportStore(const std::string& db, const StoreSettings& settings);

}  // namespace reportd
