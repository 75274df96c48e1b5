#include "postgres_database.h"

#include <libpq-fe.h>

namespace plumvale::server {
namespace {

// The statements are written with "?" for both databases; PostgreSQL numbers its parameters.
std::string Numbered(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  for (char c : sql) {
    if (c == '?') {
      out += '$';
      out += std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

// Serialises the level tables' writers: any number that no other part of the database uses.
constexpr const char* TABLES_LOCK = "SELECT pg_advisory_xact_lock(74017301)";

}  // namespace

class PostgresDatabase::Connection final : public SqlConnection {
 public:
  explicit Connection(const std::string& url) : pg_(PQconnectdb(url.c_str())) {
    if (PQstatus(pg_) != CONNECTION_OK) {
      const std::string why = PQerrorMessage(pg_);
      PQfinish(pg_);
      throw SqlError("postgresql: " + why);
    }
    // Notices ("relation already exists, skipping") are no errors and stay out of the log.
    PQsetNoticeProcessor(
        pg_, [](void*, const char*) {}, nullptr);
    // A statement that hangs would hold a request thread; ten seconds is far beyond any of ours.
    ExecScript("SET statement_timeout = '10s'; SET client_min_messages = warning");
  }
  ~Connection() override { PQfinish(pg_); }

  // A connection the server dropped is opened again for the next statement.
  void Heal() {
    if (PQstatus(pg_) != CONNECTION_OK) PQreset(pg_);
  }

  SqlRows Exec(std::string_view sql, const std::vector<SqlParam>& params) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlParam& p : params) {
      if (const auto* n = std::get_if<std::int64_t>(&p))
        texts.push_back(std::to_string(*n));
      else
        texts.push_back(std::get<std::string>(p));
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& t : texts) {
      values.push_back(t.c_str());
      lengths.push_back(static_cast<int>(t.size()));
    }
    const std::string text = Numbered(sql);
    PGresult* r = PQexecParams(pg_, text.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), lengths.data(), nullptr, 0);
    struct Clear {
      PGresult* r;
      ~Clear() { PQclear(r); }
    } clear{r};
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw SqlError("postgresql: " + std::string(PQresultErrorMessage(r)));
    SqlRows out;
    const int rows = PQntuples(r);
    const int columns = PQnfields(r);
    for (int i = 0; i < rows; ++i) {
      auto& row = out.rows.emplace_back();
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(r, i, c))
          row.emplace_back();
        else
          row.emplace_back(
              std::string(PQgetvalue(r, i, c), static_cast<std::size_t>(PQgetlength(r, i, c))));
      }
    }
    const char* tuples = PQcmdTuples(r);
    out.changed = tuples && *tuples ? std::stoll(tuples) : 0;
    return out;
  }

  void ExecScript(std::string_view sql) override {
    const std::string text(sql);
    PGresult* r = PQexec(pg_, text.c_str());
    const ExecStatusType status = PQresultStatus(r);
    const std::string why = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw SqlError("postgresql: " + why);
  }

  // synchronous_commit stays at the server's setting (on by default: the commit waits for the
  // log on disk) for durable commits; fast ones may be lost with the last moments before a
  // crash of the database server, never half.
  void Begin(CommitKind kind) override {
    ExecScript(kind == CommitKind::Durable ? "BEGIN"
                                           : "BEGIN; SET LOCAL synchronous_commit TO OFF");
  }
  void Commit() override { ExecScript("COMMIT"); }
  void Rollback() noexcept override { PQclear(PQexec(pg_, "ROLLBACK")); }
  void LockTables() override { ExecScript(TABLES_LOCK); }
  bool HasColumn(const std::string& table, const std::string& column) override {
    return Exec(
               "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
               "current_schema() AND table_name = ? AND column_name = ?",
               {table, column})
               .Int(0, 0) > 0;
  }
  const char* SerialKey() const override { return "BIGSERIAL PRIMARY KEY"; }

 private:
  PGconn* pg_;
};

PostgresDatabase::PostgresDatabase(std::string url, int connections)
    : PooledDatabase(connections), url_(std::move(url)) {
  OpenFirst();
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<SqlConnection> PostgresDatabase::Connect() {
  return std::make_unique<Connection>(url_);
}

void PostgresDatabase::Heal(SqlConnection& c) { static_cast<Connection&>(c).Heal(); }

}  // namespace plumvale::server
