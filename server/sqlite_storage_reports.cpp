/*
 * Stores report texts by kind in a table created on first use, over the connection and mutex_ of
 * the rest of the storage. StoreReport and Reports take the lock and then call EnsureReportsTable,
 * which relies on it. A failed store throws, while a failed lookup returns what it has, possibly
 * nothing.
 */
#include <sqlite3.h>

#include <stdexcept>

#include "sqlite_storage.h"

namespace plumvale::server {

bool SqliteStorage::EnsureReportsTable() {
  // Only success is remembered, so a failed creation is tried again on the next call.
  if (!reportsTable_)
    reportsTable_ = Exec(
        "CREATE TABLE IF NOT EXISTS reports(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
        "body TEXT NOT NULL, received_at INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
  return reportsTable_;
}

void SqliteStorage::StoreReport(const std::string& kind, const std::string& body) {
  std::lock_guard lock(mutex_);
  if (!EnsureReportsTable()) throw std::runtime_error(error_);
  sqlite3_stmt* stmt = nullptr;
  // received_at is left out, so SQLite fills in the current Unix time.
  if (sqlite3_prepare_v2(db_, "INSERT INTO reports(kind, body) VALUES(?, ?)", -1, &stmt, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  sqlite3_bind_text(stmt, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(stmt);
  // Finalized before the check so that the throw cannot leak the statement; rc keeps the step's
  // result.
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
}

std::vector<std::string> SqliteStorage::Reports(const std::string& kind) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  if (!EnsureReportsTable()) return out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT body FROM reports WHERE kind = ? ORDER BY id", -1, &stmt,
                         nullptr) != SQLITE_OK)
    return out;
  sqlite3_bind_text(stmt, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out.emplace_back(text ? text : "");
  }
  sqlite3_finalize(stmt);
  return out;
}

}  // namespace plumvale::server
