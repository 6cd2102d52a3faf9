// A fresh database of its own for one test, on the throwaway cluster that ctest started
// (scripts/pg-up writes its address to $ZORVIK_PG_DIR/address); dropped with the object.
#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/reportd_case_support.h"
#include "server/server_test_support.h"

namespace pgtest {

// The cluster's address, ending in "/postgres".
inline std::string ClusterAddress() {
  const char* dir = std::getenv("ZORVIK_PG_DIR");
  if (dir == nullptr) throw std::runtime_error("ZORVIK_PG_DIR is not set: run through ctest");
  std::string address = servertest::ReadText(std::string(dir) + "/address");
  while (!address.empty() && address.back() == '\n') address.pop_back();
  if (address.empty()) throw std::runtime_error("no cluster address: did scripts/pg-up run?");
  return address;
}

// Runs one statement on a fresh connection to `address`; throws with the server's message.
inline std::string Execute(const std::string& address, const std::string& sql) {
  const std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(address.c_str()), PQfinish);
  if (PQstatus(conn.get()) != CONNECTION_OK) {
    throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(conn.get()));
  }
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()),
                                                             PQclear);
  const auto status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(conn.get()));
  }
  return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
}

class PgTestDatabase final : public servertest::TestDatabase {
 public:
  PgTestDatabase() : cluster_(ClusterAddress()), name_("zt_" + servertest::NewRequestId()) {
    Execute(cluster_, "CREATE DATABASE " + name_);
    address_ = cluster_.substr(0, cluster_.rfind('/') + 1) + name_;
  }
  ~PgTestDatabase() override {
    try {
      Execute(cluster_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The cluster is removed after the tests anyway.
    }
  }
  std::string Address() const override { return address_; }

 private:
  std::string cluster_;
  std::string name_;
  std::string address_;
};

inline servertest::CaseBackend Backend() {
  return {"Postgres", [] { return std::make_unique<PgTestDatabase>(); }};
}

}  // namespace pgtest
