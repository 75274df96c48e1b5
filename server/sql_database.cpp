#include "sql_database.h"

#include <algorithm>
#include <charconv>

#include "postgres_database.h"
#include "sqlite_database.h"

namespace plumvale::server {

std::string SqlRows::Text(std::size_t row, std::size_t col) const {
  if (row >= rows.size() || col >= rows[row].size()) return {};
  return rows[row][col].value_or(std::string());
}

std::int64_t SqlRows::Int(std::size_t row, std::size_t col) const {
  const std::string text = Text(row, col);
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool SqlDatabase::IsPostgresUrl(std::string_view where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::string SqlDatabase::Redacted(const std::string& where) {
  if (!IsPostgresUrl(where)) return where;
  // scheme://user:password@host... -> scheme://user:***@host...
  const std::size_t start = where.find("://") + 3;
  const std::size_t at = where.find('@', start);
  const std::size_t colon = where.find(':', start);
  std::string out = where;
  if (at != std::string::npos && colon != std::string::npos && colon < at)
    out.replace(colon + 1, at - colon - 1, "***");
  // password=... in the query part.
  const std::size_t key = out.find("password=");
  if (key != std::string::npos) {
    const std::size_t end = out.find('&', key);
    out.replace(key + 9, (end == std::string::npos ? out.size() : end) - key - 9, "***");
  }
  return out;
}

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& where, int connections) {
  if (IsPostgresUrl(where)) return std::make_unique<PostgresDatabase>(where, connections);
  return std::make_unique<SqliteDatabase>(where, connections);
}

PooledDatabase::PooledDatabase(int limit) : limit_(static_cast<std::size_t>(std::max(1, limit))) {}

PooledDatabase::~PooledDatabase() = default;

void PooledDatabase::OpenFirst() {
  all_.push_back(Connect());
  idle_.push_back(all_.back().get());
}

SqlConnection* PooledDatabase::Take() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!idle_.empty()) {
      SqlConnection* c = idle_.back();
      idle_.pop_back();
      lock.unlock();
      Heal(*c);
      return c;
    }
    if (all_.size() < limit_) {
      // Opened outside the lock; a failure leaves the pool as it was.
      all_.push_back(nullptr);
      lock.unlock();
      try {
        auto c = Connect();
        SqlConnection* raw = c.get();
        lock.lock();
        *std::find(all_.begin(), all_.end(), nullptr) = std::move(c);
        return raw;
      } catch (...) {
        lock.lock();
        all_.erase(std::find(all_.begin(), all_.end(), nullptr));
        freed_.notify_one();
        throw;
      }
    }
    freed_.wait(lock);
  }
}

void PooledDatabase::Give(SqlConnection* c) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(c);
  }
  freed_.notify_one();
}

}  // namespace plumvale::server
