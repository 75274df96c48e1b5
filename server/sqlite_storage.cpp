/*
 * Keeps the server's tables, levels, maps, devices, user data, events, notices and languages in
 * one SQLite database, with JSON documents stored as text. A data method first takes mutex_; a
 * writer then opens a Transaction, runs its Statements and commits, and an exception on the way
 * undoes them all. Methods named ...Locked take neither lock nor transaction, so several can run
 * inside one that the caller already holds. Edits to tables, levels and maps also raise a counter
 * in versions within the same transaction; the bulk Seed does not.
 */
#include "sqlite_storage.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace plumvale::server {
namespace {

// Run at each open, so each statement must tolerate an existing database. A table that is already
// there keeps its old columns: changing a column list here does not alter it. INSERT OR IGNORE
// likewise keeps counters that have already risen, and adds only missing ones at 1.
const char* const SCHEMA = R"(
CREATE TABLE IF NOT EXISTS versions(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL,
                                    version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS table_rows(name TEXT PRIMARY KEY, rows TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS levels(gid INTEGER PRIMARY KEY, row TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS maps(gid INTEGER NOT NULL, mid INTEGER NOT NULL, row TEXT NOT NULL,
                                PRIMARY KEY(gid, mid));
CREATE TABLE IF NOT EXISTS devices(device_id TEXT PRIMARY KEY, secret TEXT NOT NULL,
                                   confirmed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS user_data(device_id TEXT PRIMARY KEY, data TEXT NOT NULL,
                                     updated INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, device_id TEXT NOT NULL,
                                  kind TEXT NOT NULL, gid INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS notices(nid INTEGER PRIMARY KEY, device_id TEXT NOT NULL,
                                   message TEXT NOT NULL, item_idx INTEGER NOT NULL,
                                   item_count INTEGER NOT NULL, is_read INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS languages(lang TEXT PRIMARY KEY, rows TEXT NOT NULL);
INSERT OR IGNORE INTO versions(seq, name, version) VALUES (1, 'coin', 1), (2, 'option', 1),
                                                          (3, 'game', 1), (4, 'map', 1);
)";

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// One prepared statement; throws on a failed step so a transaction rolls back whole.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // On failure SQLite leaves stmt_ null, so nothing leaks although the destructor does not run
    // after this throw.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement& Bind(int i, const std::string& v) {
    // Placeholders count from 1, while result columns count from 0. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, so the string need not outlive the call.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // True while a row is ready.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(sqlite3_errmsg(db_));
  }
  std::string Text(int col) const {
    // The text is fetched before its length, because the fetch may convert the value and change
    // its size. The explicit length keeps embedded zero bytes; NULL becomes an empty string.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : "";
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

json ParseStored(const std::string& text, json fallback) {
  // With exceptions off, bad text yields a discarded value instead of a throw, so one damaged row
  // does not fail the whole read.
  json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? fallback : j;
}

int RowInt(const json& row, const char* key) {
  // A missing key, a string such as "3" or a fraction such as 3.0 all give 0. A row that is not an
  // object has no keys and gives 0 too.
  auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer()) return 0;
  return it->get<int>();
}

}  // namespace

// BEGIN IMMEDIATE ... COMMIT, or ROLLBACK when the scope is left by an exception.
class SqliteStorage::Transaction {
 public:
  explicit Transaction(SqliteStorage& s) : s_(s) {
    // IMMEDIATE takes the write lock before the first read, so a value read inside stays valid
    // until the commit. SQLite does not nest BEGIN, so one Transaction must end before the next
    // starts.
    if (!s_.Exec("BEGIN IMMEDIATE")) throw std::runtime_error(s_.error_);
  }
  void Commit() {
    // done_ is set only after COMMIT succeeds, so a failed commit still ends in ROLLBACK and does
    // not leave the connection inside a transaction.
    if (!s_.Exec("COMMIT")) throw std::runtime_error(s_.error_);
    done_ = true;
  }
  ~Transaction() {
    if (!done_) s_.Exec("ROLLBACK");
  }

 private:
  SqliteStorage& s_;
  bool done_ = false;
};

// Does not throw when SQLite refuses: a failed open or setup leaves db_ null and the reason in
// error_.
SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. A failed open can still
    // allocate a handle, which has to be closed as well.
    error_ = db_ ? sqlite3_errmsg(db_) : "cannot open database";
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(SCHEMA)) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqliteStorage::~SqliteStorage() {
  if (db_) sqlite3_close(db_);
}

bool SqliteStorage::Exec(const char* sql) {
  char* message = nullptr;
  // sqlite3_exec runs all statements in the string, which SCHEMA relies on, and stops at the first
  // error. Its message is allocated by SQLite and must go back through sqlite3_free.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error_ = message ? message : "sqlite error";
    sqlite3_free(message);
    return false;
  }
  return true;
}

std::vector<TableVersion> SqliteStorage::TableVersions() {
  std::lock_guard lock(mutex_);
  std::vector<TableVersion> out;
  Statement st(db_, "SELECT seq, name, version FROM versions ORDER BY seq");
  while (st.Step())
    out.push_back({static_cast<int>(st.Int(0)), st.Text(1), static_cast<int>(st.Int(2))});
  return out;
}

void SqliteStorage::BumpLocked(const std::string& table) {
  // Adds one in SQL, with no separate read. A name without a row in versions changes nothing and
  // raises no error.
  Statement(db_, "UPDATE versions SET version = version + 1 WHERE name = ?").Bind(1, table).Step();
}

void SqliteStorage::BumpTableVersion(const std::string& table) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  BumpLocked(table);
  tx.Commit();
}

json SqliteStorage::TableRows(const std::string& table) {
  std::lock_guard lock(mutex_);
  Statement st(db_, "SELECT rows FROM table_rows WHERE name = ?");
  st.Bind(1, table);
  return st.Step() ? ParseStored(st.Text(0), json::array()) : json::array();
}

// Swaps the whole document and raises its counter in one commit, so a reader cannot see new rows
// under the old version.
void SqliteStorage::ReplaceTableRows(const std::string& table, const json& rows) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "INSERT OR REPLACE INTO table_rows(name, rows) VALUES (?, ?)")
      .Bind(1, table)
      .Bind(2, rows.dump())
      .Step();
  BumpLocked(table);
  tx.Commit();
}

// Returns an array even for a single gid, empty when there is no such level. A row that cannot be
// parsed becomes {} and keeps its place.
json SqliteStorage::LevelRows(std::optional<int> gid) {
  std::lock_guard lock(mutex_);
  json out = json::array();
  Statement st(
      db_, gid ? "SELECT row FROM levels WHERE gid = ?" : "SELECT row FROM levels ORDER BY gid");
  if (gid) st.Bind(1, *gid);
  while (st.Step()) out.push_back(ParseStored(st.Text(0), json::object()));
  return out;
}

json SqliteStorage::MapRows(std::optional<int> gid) {
  std::lock_guard lock(mutex_);
  json out = json::array();
  Statement st(db_, gid ? "SELECT row FROM maps WHERE gid = ? ORDER BY mid"
                        : "SELECT row FROM maps ORDER BY gid, mid");
  if (gid) st.Bind(1, *gid);
  while (st.Step()) out.push_back(ParseStored(st.Text(0), json::object()));
  return out;
}

void SqliteStorage::SaveLevelRowLocked(const json& row) {
  // The gid column is taken from the JSON itself, so a row without an integer gid lands under 0.
  // An existing row is replaced whole, not merged.
  Statement(db_, "INSERT OR REPLACE INTO levels(gid, row) VALUES (?, ?)")
      .Bind(1, RowInt(row, "gid"))
      .Bind(2, row.dump())
      .Step();
  BumpLocked("game");
}

int SqliteStorage::SaveMapRowLocked(const json& input) {
  json row = input;
  const int gid = RowInt(row, "gid");
  int mid = RowInt(row, "mid");
  // A mid of zero or less, or a missing one, asks for the next number of this gid: with mids 1, 2
  // and 5 stored it gets 6, and with none COALESCE gives 0, so it gets 1. It is also written into
  // the JSON, so that the stored text agrees with the key.
  if (mid <= 0) {
    Statement last(db_, "SELECT COALESCE(MAX(mid), 0) FROM maps WHERE gid = ?");
    last.Bind(1, gid);
    mid = last.Step() ? static_cast<int>(last.Int(0)) + 1 : 1;
    row["mid"] = mid;
  }
  Statement(db_, "INSERT OR REPLACE INTO maps(gid, mid, row) VALUES (?, ?, ?)")
      .Bind(1, gid)
      .Bind(2, mid)
      .Bind(3, row.dump())
      .Step();
  BumpLocked("map");
  return mid;
}

void SqliteStorage::ClearMapRowsLocked(int gid) {
  Statement(db_, "DELETE FROM maps WHERE gid = ?").Bind(1, gid).Step();
  BumpLocked("map");
}

void SqliteStorage::SaveLevelRow(const json& row) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  SaveLevelRowLocked(row);
  tx.Commit();
}

int SqliteStorage::SaveMapRow(const json& input) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  const int mid = SaveMapRowLocked(input);
  tx.Commit();
  return mid;
}

void SqliteStorage::ClearMapRows(int gid) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  ClearMapRowsLocked(gid);
  tx.Commit();
}

// Applies the writes in list order, all or none. Order matters: clearing a gid and then saving two
// maps without a mid numbers them 1 and 2. Each write bumps its counter, so that list raises "map"
// by three.
void SqliteStorage::ApplyEditorWrites(const std::vector<EditorWrite>& writes) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  for (const EditorWrite& w : writes) {
    switch (w.kind) {
      case EditorWrite::Kind::LevelRow:
        SaveLevelRowLocked(w.row);
        break;
      case EditorWrite::Kind::ClearMaps:
        ClearMapRowsLocked(w.gid);
        break;
      case EditorWrite::Kind::MapRow:
        SaveMapRowLocked(w.row);
        break;
    }
  }
  tx.Commit();
}

bool SqliteStorage::Empty() {
  std::lock_guard lock(mutex_);
  // Only levels and table_rows count; maps, devices and events do not. Seed stores a "coin" and an
  // "option" row even when given no levels, so the sum is then at least 2 and the database no
  // longer empty.
  Statement st(db_, "SELECT (SELECT COUNT(*) FROM levels) + (SELECT COUNT(*) FROM table_rows)");
  return st.Step() && st.Int(0) == 0;
}

// Rows that are not objects are skipped. Unlike SaveMapRowLocked it assigns no mid, so map rows
// must bring their own: two with the same gid and mid leave only the later one.
void SqliteStorage::Seed(const json& levels, const json& maps, const json& coins,
                         const json& options) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  for (const json& row : levels) {
    if (!row.is_object()) continue;
    Statement(db_, "INSERT OR REPLACE INTO levels(gid, row) VALUES (?, ?)")
        .Bind(1, RowInt(row, "gid"))
        .Bind(2, row.dump())
        .Step();
  }
  for (const json& row : maps) {
    if (!row.is_object()) continue;
    Statement(db_, "INSERT OR REPLACE INTO maps(gid, mid, row) VALUES (?, ?, ?)")
        .Bind(1, RowInt(row, "gid"))
        .Bind(2, RowInt(row, "mid"))
        .Bind(3, row.dump())
        .Step();
  }
  for (auto [name, rows] : {std::pair{"coin", &coins}, std::pair{"option", &options}}) {
    Statement(db_, "INSERT OR REPLACE INTO table_rows(name, rows) VALUES (?, ?)")
        .Bind(1, std::string(name))
        .Bind(2, rows->dump())
        .Step();
  }
  tx.Commit();
}

// The first secret stored for a device wins: a call with A stores and returns A, and a later call
// with B still returns A. A new device starts unconfirmed by the column default.
ServerStorage::DeviceSecret SqliteStorage::TouchDevice(const std::string& deviceId,
                                                       const std::string& newSecret) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "INSERT OR IGNORE INTO devices(device_id, secret) VALUES (?, ?)")
      .Bind(1, deviceId)
      .Bind(2, newSecret)
      .Step();
  Statement st(db_, "SELECT secret, confirmed FROM devices WHERE device_id = ?");
  st.Bind(1, deviceId);
  DeviceSecret out;
  if (st.Step()) out = {st.Text(0), st.Int(1) != 0};
  tx.Commit();
  return out;
}

void SqliteStorage::ConfirmDevice(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "UPDATE devices SET confirmed = 1 WHERE device_id = ?").Bind(1, deviceId).Step();
  tx.Commit();
}

// No value means nothing was ever saved for the device; saved text that cannot be parsed gives an
// empty object instead.
std::optional<json> SqliteStorage::LoadUserData(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  Statement st(db_, "SELECT data FROM user_data WHERE device_id = ?");
  st.Bind(1, deviceId);
  if (!st.Step()) return std::nullopt;
  return ParseStored(st.Text(0), json::object());
}

void SqliteStorage::SaveUserData(const std::string& deviceId, const json& userData) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "INSERT OR REPLACE INTO user_data(device_id, data, updated) VALUES (?, ?, ?)")
      .Bind(1, deviceId)
      .Bind(2, userData.dump())
      .Bind(3, NowSeconds())
      .Step();
  tx.Commit();
}

void SqliteStorage::RecordEvent(const std::string& deviceId, const std::string& kind, int gid) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "INSERT INTO events(device_id, kind, gid, at) VALUES (?, ?, ?, ?)")
      .Bind(1, deviceId)
      .Bind(2, kind)
      .Bind(3, gid)
      .Bind(4, NowSeconds())
      .Step();
  tx.Commit();
}

int SqliteStorage::CountEvents(const std::string& kind, std::optional<int> gid) {
  std::lock_guard lock(mutex_);
  Statement st(db_, gid ? "SELECT COUNT(*) FROM events WHERE kind = ? AND gid = ?"
                        : "SELECT COUNT(*) FROM events WHERE kind = ?");
  st.Bind(1, kind);
  // Only the query with gid has a second placeholder.
  if (gid) st.Bind(2, *gid);
  return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

std::vector<UserNotice> SqliteStorage::UnreadNotices(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  std::vector<UserNotice> out;
  Statement st(db_,
               "SELECT nid, message, item_idx, item_count FROM notices WHERE device_id = ? AND "
               "is_read = 0 ORDER BY nid");
  st.Bind(1, deviceId);
  while (st.Step())
    out.push_back({static_cast<int>(st.Int(0)), st.Text(1), static_cast<int>(st.Int(2)),
                   static_cast<int>(st.Int(3))});
  return out;
}

int SqliteStorage::AddNotice(const std::string& deviceId, const UserNotice& notice) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_,
            "INSERT INTO notices(device_id, message, item_idx, item_count) VALUES (?, ?, ?, ?)")
      .Bind(1, deviceId)
      .Bind(2, notice.message)
      .Bind(3, notice.itemIdx)
      .Bind(4, notice.itemCount)
      .Step();
  // The last row id belongs to the connection, and mutex_ keeps another thread's insert from
  // replacing it before it is read.
  const int nid = static_cast<int>(sqlite3_last_insert_rowid(db_));
  tx.Commit();
  return nid;
}

void SqliteStorage::MarkNoticeRead(const std::string& deviceId, int nid) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  // Matching device_id as well keeps one device from marking another's notice. An unknown nid
  // changes nothing.
  Statement(db_, "UPDATE notices SET is_read = 1 WHERE device_id = ? AND nid = ?")
      .Bind(1, deviceId)
      .Bind(2, nid)
      .Step();
  tx.Commit();
}

json SqliteStorage::LanguageRows(const std::string& lang) {
  std::lock_guard lock(mutex_);
  Statement st(db_, "SELECT rows FROM languages WHERE lang = ?");
  st.Bind(1, lang);
  return st.Step() ? ParseStored(st.Text(0), json::array()) : json::array();
}

// Replaces the language's whole list. No counter is raised, as versions has no entry for
// languages.
void SqliteStorage::ReplaceLanguageRows(const std::string& lang, const json& rows) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement(db_, "INSERT OR REPLACE INTO languages(lang, rows) VALUES (?, ?)")
      .Bind(1, lang)
      .Bind(2, rows.dump())
      .Step();
  tx.Commit();
}

}  // namespace plumvale::server
