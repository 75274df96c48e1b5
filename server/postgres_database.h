#pragma once
// SqlDatabase on a PostgreSQL server through libpq: a pool of connections shared by the
// request threads, so that several plumvale-server processes (behind a load balancer) serve one
// database. Every statement is sent with its parameters apart from its text.

#include <memory>
#include <string>

#include "sql_database.h"

namespace plumvale::server {

class PostgresDatabase final : public PooledDatabase {
 public:
  // The libpq address ("postgresql://user@host:port/db?connect_timeout=5"; a password is best
  // left to PGPASSWORD or ~/.pgpass). Opens the first connection at once and throws SqlError
  // when it fails; the others open when the load needs them, up to `connections`.
  PostgresDatabase(std::string url, int connections);
  ~PostgresDatabase() override;

 protected:
  std::unique_ptr<SqlConnection> Connect() override;
  void Heal(SqlConnection& c) override;

 private:
  class Connection;
  std::string url_;
};

}  // namespace plumvale::server
