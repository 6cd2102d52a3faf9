// The one schema of the report server's storage: versioned migrations for both backends,
// applied in order at start by each backend under its own lock.
#pragma once

#include <span>
#include <string>

namespace reportd {

enum class Dialect { Sqlite, Postgres };

struct Migration {
  int version;
  const char* sql;  // statements in the common subset; "{id}" stands for the row id column
};

// Every migration, oldest first; a version is never changed once released, only added to.
std::span<const Migration> Migrations();

// The statements of `migration` for one database.
std::string MigrationSql(const Migration& migration, Dialect dialect);

// Creates the table that records the versions applied.
constexpr const char* kSchemaVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations(version BIGINT PRIMARY KEY,"
    " applied_at BIGINT NOT NULL)";

}  // namespace reportd
