#pragma once
// ServerStorage in one SQLite file (":memory:" for a database that lives as long as the
// object): the embedded default of plumvale-server.

#include <string>

#include "sql_storage.h"
#include "sqlite_database.h"

namespace plumvale::server {

class SqliteStorage final : public SqlStorage {
 public:
  // Throws SqlError when the file cannot be opened or set up.
  explicit SqliteStorage(const std::string& path)
      : SqlStorage(std::make_unique<SqliteDatabase>(path)) {}
};

}  // namespace plumvale::server
