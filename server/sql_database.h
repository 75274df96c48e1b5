#pragma once
// The databases plumvale-server keeps its state in, behind one small interface: statements with
// "?" parameters (always bound, never pasted into the text), rows read back as text, and write
// transactions whose commit is either durable (it survives power loss) or fast (it survives a
// killed process). SqliteDatabase is one file for one machine; PostgresDatabase is a shared
// server that many plumvale-server processes use at once.
//
//   auto db = SqlDatabase::Open("postgresql://plumvale@db.internal/plumvale");
//   auto c = db->Acquire();
//   SqlRows rows = c->Exec("SELECT row FROM levels WHERE gid = ?", {std::int64_t{12}});

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace plumvale::server {

using SqlParam = std::variant<std::int64_t, std::string>;

struct SqlRows {
  std::vector<std::vector<std::optional<std::string>>> rows;
  std::int64_t changed = 0;  // rows an INSERT, UPDATE or DELETE touched

  std::size_t size() const { return rows.size(); }
  bool empty() const { return rows.empty(); }
  // A NULL reads as "" and 0.
  std::string Text(std::size_t row, std::size_t col) const;
  std::int64_t Int(std::size_t row, std::size_t col) const;
};

// A statement that failed; the transaction it ran in is rolled back by its owner.
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CommitKind {
  Fast,     // lost at most with the last moments before a power loss, never half
  Durable,  // on disk before the commit returns
};

// One connection; used by one thread at a time (see SqlDatabase::Acquire).
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlRows Exec(std::string_view sql, const std::vector<SqlParam>& params = {}) = 0;
  // Several statements without parameters (schema).
  virtual void ExecScript(std::string_view sql) = 0;
  virtual void Begin(CommitKind kind) = 0;
  virtual void Commit() = 0;
  // Never throws: it runs while an exception is already on its way.
  virtual void Rollback() noexcept = 0;
  // Inside a transaction: one writer at a time for the level tables across every process on
  // the database, until the transaction ends.
  virtual void LockTables() = 0;
  virtual bool HasColumn(const std::string& table, const std::string& column) = 0;
  // The column type of an id that numbers itself.
  virtual const char* SerialKey() const = 0;
  // Outside a transaction: what was deleted is gone from the files too, not only from the
  // tables.
  virtual void Checkpoint() {}
};

class SqlDatabase {
 public:
  // A connection held until the lease goes out of scope.
  class Lease {
   public:
    Lease(SqlDatabase& db, SqlConnection* c) : db_(&db), c_(c) {}
    Lease(Lease&& o) noexcept : db_(o.db_), c_(std::exchange(o.c_, nullptr)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (c_) db_->Give(c_);
    }
    SqlConnection* operator->() const { return c_; }
    SqlConnection& operator*() const { return *c_; }

   private:
    SqlDatabase* db_;
    SqlConnection* c_;
  };

  virtual ~SqlDatabase() = default;
  Lease Acquire() { return Lease(*this, Take()); }
  // "postgresql://..." or "postgres://..." opens PostgreSQL, anything else a SQLite file.
  // Throws SqlError when the database cannot be opened.
  static std::unique_ptr<SqlDatabase> Open(const std::string& where, int connections);
  static bool IsPostgresUrl(std::string_view where);
  // The address without its password, for logs.
  static std::string Redacted(const std::string& where);

 protected:
  virtual SqlConnection* Take() = 0;
  virtual void Give(SqlConnection* c) = 0;
};

// A database whose connections open as the load needs them, up to a limit, each used by one
// request thread at a time.
class PooledDatabase : public SqlDatabase {
 public:
  ~PooledDatabase() override;

 protected:
  explicit PooledDatabase(int limit);
  // Opens the first connection at once, so that a database that cannot be opened says so at
  // the start; throws SqlError.
  void OpenFirst();
  virtual std::unique_ptr<SqlConnection> Connect() = 0;
  // Runs on a connection before it is handed out (one the server dropped is opened again).
  virtual void Heal(SqlConnection&) {}
  SqlConnection* Take() override;
  void Give(SqlConnection* c) override;

 private:
  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<SqlConnection>> all_;
  std::vector<SqlConnection*> idle_;
};

// A write transaction: rolled back unless Commit() ran.
class SqlTransaction {
 public:
  SqlTransaction(SqlConnection& c, CommitKind kind) : c_(c) { c_.Begin(kind); }
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  ~SqlTransaction() {
    if (!done_) c_.Rollback();
  }
  void Commit() {
    c_.Commit();
    done_ = true;
  }

 private:
  SqlConnection& c_;
  bool done_ = false;
};

}  // namespace plumvale::server
