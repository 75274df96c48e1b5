/*
 * Loads and saves preference values in an SQLite table over one connection. The constructor opens
 * the file, and on failure moves it aside and tries once more; if no open succeeds, db_ stays
 * null, Load returns nothing and Save returns false. Each save is one transaction, so a failed
 * step undoes the whole set and the caller can hand the same changes in again.
 */
#include "platform/prefs/sqlite_preference_backend.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace platform {
namespace {

// Kinds as stored; fixed because files outlive builds.
constexpr int KIND_INT = 0;
constexpr int KIND_FLOAT = 1;
constexpr int KIND_STRING = 2;
constexpr int KIND_BOOL = 3;

// Finalizes on every way out of the scope; a null stmt is fine, so a failed prepare needs no
// special case. sqlite3_close refuses a connection with live statements.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SqlitePreferenceBackend::SqlitePreferenceBackend(std::string path) : path_(std::move(path)) {
  if (!Open()) {
    // A failed open can still leave a handle in db_, which has to be closed before the file is
    // moved.
    Close();
    // Unreadable as a database: keep the bytes for inspection and start over.
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
      std::filesystem::rename(path_, path_ + ".corrupt", ec);
      // These side files belong to the moved database and must not sit beside the new one.
      std::filesystem::remove(path_ + "-wal", ec);
      std::filesystem::remove(path_ + "-shm", ec);
      Log::Error("preference file " + path_ + " is damaged; moved aside, starting empty");
      if (!Open()) Close();
    }
  }
  if (db_ == nullptr)
    Log::Error("preference file " + path_ + " cannot be opened; changes stay in memory");
}

SqlitePreferenceBackend::~SqlitePreferenceBackend() { Close(); }

void SqlitePreferenceBackend::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferenceBackend::Exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("preference store: ") + (err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// SQLite reads the file lazily, so damage may show only in the statements at the end; the first to
// fail makes the open fail. On false db_ may still be set, and the caller closes it.
bool SqlitePreferenceBackend::Open() {
  // FULLMUTEX lets one thread open and load while another saves on the same connection.
  if (sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The log is on disk after every commit; folding it into the file at close would only make the
  // quit wait for two more syncs. The next open reads it, and commits fold it in as they go.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // WAL with FULL sync: a finished flush is on disk, an interrupted one is rolled back.
  return Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=FULL;") &&
         Exec(
             "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
             "NULL, value);") &&
         Exec("SELECT count(*) FROM prefs;");
}

std::map<std::string, PreferenceValue> SqlitePreferenceBackend::Load() {
  std::map<std::string, PreferenceValue> out;
  if (db_ == nullptr) return out;
  Statement s;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &s.stmt, nullptr) !=
      SQLITE_OK) {
    return out;
  }
  while (sqlite3_step(s.stmt) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(s.stmt, 0);
    if (key == nullptr) continue;
    std::string k(reinterpret_cast<const char*>(key));
    switch (sqlite3_column_int(s.stmt, 1)) {
      case KIND_INT:
        out.emplace(k, static_cast<std::int32_t>(sqlite3_column_int(s.stmt, 2)));
        break;
      case KIND_FLOAT:
        out.emplace(k, static_cast<float>(sqlite3_column_double(s.stmt, 2)));
        break;
      case KIND_BOOL:
        out.emplace(k, sqlite3_column_int(s.stmt, 2) != 0);
        break;
      case KIND_STRING: {
        const void* blob = sqlite3_column_blob(s.stmt, 2);
        // Asked for after the blob, the order SQLite wants. A zero-length blob comes back as a
        // null pointer, which gives an empty string.
        int n = sqlite3_column_bytes(s.stmt, 2);
        out.emplace(k,
                    std::string(static_cast<const char*>(blob), blob ? static_cast<size_t>(n) : 0));
        break;
      }
      // The row is skipped but stays in the table. A new kind needs a case here and a bind branch
      // in Save.
      default:
        Log::Warning("preference " + k + " has an unknown kind; ignored");
        break;
    }
  }
  return out;
}

bool SqlitePreferenceBackend::Save(
    const std::map<std::string, std::optional<PreferenceValue>>& changes, bool deleteAllFirst) {
  if (db_ == nullptr) return false;
  // Takes the write lock up front, so a busy database fails here, with nothing to roll back.
  if (!Exec("BEGIN IMMEDIATE;")) return false;
  // Clearing comes first and inside the transaction, so the keys in changes survive it and a
  // rollback brings the old rows back.
  bool ok = !deleteAllFirst || Exec("DELETE FROM prefs;");
  Statement put;
  Statement del;
  ok = ok && sqlite3_prepare_v2(
                 db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);", -1,
                 &put.stmt, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &del.stmt, nullptr) ==
                 SQLITE_OK;
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* st = value ? put.stmt : del.stmt;
    // A statement that has been stepped must be reset before it can be bound again.
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (auto* i = std::get_if<std::int32_t>(&*value)) {
        sqlite3_bind_int(st, 2, KIND_INT);
        sqlite3_bind_int(st, 3, *i);
      } else if (auto* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(st, 2, KIND_FLOAT);
        sqlite3_bind_double(st, 3, *f);
      } else if (auto* s = std::get_if<std::string>(&*value)) {
        sqlite3_bind_int(st, 2, KIND_STRING);
        // Stored as a blob so any bytes survive, embedded zeros included.
        sqlite3_bind_blob(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      } else if (auto* b = std::get_if<bool>(&*value)) {
        sqlite3_bind_int(st, 2, KIND_BOOL);
        sqlite3_bind_int(st, 3, *b ? 1 : 0);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  if (ok && Exec("COMMIT;")) return true;
  // Read before ROLLBACK, which would replace the message.
  Log::Error(std::string("preference store: ") + sqlite3_errmsg(db_));
  Exec("ROLLBACK;");
  return false;
}

}  // namespace platform
