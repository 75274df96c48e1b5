#include "sqlite_database.h"

#include <sqlite3.h>

#include <map>

namespace plumvale::server {

class SqliteDatabase::Connection final : public SqlConnection {
 public:
  Connection(const std::string& path, std::shared_ptr<std::mutex> writer)
      : writer_(std::move(writer)) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open database";
      sqlite3_close(db_);
      throw SqlError(why);
    }
    // Another process on the same file may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 5000);
    try {
      // Deleted rows (secrets of an earlier file, expired reports) are overwritten, not left
      // in free pages.
      ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA secure_delete=ON;");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~Connection() override {
    for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  SqlRows Exec(std::string_view sql, const std::vector<SqlParam>& params) override {
    // The server's statements are a fixed set: each is prepared once per connection.
    sqlite3_stmt*& stmt = prepared_[std::string(sql)];
    if (stmt == nullptr && sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt,
                                              nullptr) != SQLITE_OK) {
      prepared_.erase(std::string(sql));
      throw SqlError(sqlite3_errmsg(db_));
    }
    struct Reset {
      sqlite3_stmt* s;
      ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
      }
    } reset{stmt};
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
        sqlite3_bind_int64(stmt, at, *n);
      } else {
        const std::string& s = std::get<std::string>(params[i]);
        sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    SqlRows out;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) throw SqlError(sqlite3_errmsg(db_));
      auto& row = out.rows.emplace_back();
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back();
          continue;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row.emplace_back(
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
      }
    }
    out.changed = sqlite3_changes(db_);
    return out;
  }

  void ExecScript(std::string_view sql) override {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : "sqlite error";
      sqlite3_free(message);
      throw SqlError(why);
    }
  }

  // WAL with synchronous NORMAL syncs only at checkpoints: a killed process loses nothing that
  // was committed, a power loss may lose the last commits. FULL syncs the log at each commit.
  void Begin(CommitKind kind) override {
    writer_->lock();
    durable_ = kind == CommitKind::Durable;
    // IMMEDIATE takes the write lock at once, so two writers never deadlock on an upgrade.
    try {
      if (durable_) ExecScript("PRAGMA synchronous=FULL");
      ExecScript("BEGIN IMMEDIATE");
    } catch (...) {
      End();
      throw;
    }
  }
  void Commit() override {
    ExecScript("COMMIT");
    End();
  }
  void Rollback() noexcept override {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    End();
  }
  // BEGIN IMMEDIATE already allows one writer per file.
  void LockTables() override {}
  bool HasColumn(const std::string& table, const std::string& column) override {
    return Exec("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?", {table, column})
               .Int(0, 0) > 0;
  }
  const char* SerialKey() const override { return "INTEGER PRIMARY KEY"; }
  void Checkpoint() override { ExecScript("PRAGMA wal_checkpoint(TRUNCATE)"); }

 private:
  void End() noexcept {
    if (durable_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    durable_ = false;
    writer_->unlock();
  }

  sqlite3* db_ = nullptr;
  std::shared_ptr<std::mutex> writer_;
  std::map<std::string, sqlite3_stmt*> prepared_;
  bool durable_ = false;
};

SqliteDatabase::SqliteDatabase(const std::string& path, int connections)
    : PooledDatabase(path == ":memory:" ? 1 : connections), path_(path) {
  OpenFirst();
}

SqliteDatabase::~SqliteDatabase() = default;

std::unique_ptr<SqlConnection> SqliteDatabase::Connect() {
  return std::make_unique<Connection>(path_, writer_);
}

}  // namespace plumvale::server
