#pragma once
// SqlDatabase on a PostgreSQL server through libpq: a pool of connections shared by the
// request threads, so that several plumvale-server processes (behind a load balancer) serve one
// database. Every statement is sent with its parameters apart from its text.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sql_database.h"

namespace plumvale::server {

class PostgresDatabase final : public SqlDatabase {
 public:
  // The libpq address ("postgresql://user@host:port/db?connect_timeout=5"; a password is best
  // left to PGPASSWORD or ~/.pgpass). Opens the first connection at once and throws SqlError
  // when it fails; the others open when the load needs them, up to `connections`.
  PostgresDatabase(std::string url, int connections);
  ~PostgresDatabase() override;

 protected:
  SqlConnection* Take() override;
  void Give(SqlConnection* c) override;

 private:
  class Connection;
  std::string url_;
  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> all_;
  std::vector<Connection*> idle_;
};

}  // namespace plumvale::server
