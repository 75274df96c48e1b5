#pragma once
// SqlDatabase in one SQLite file in WAL mode: readers do not wait for the writer, and a killed
// process leaves the last committed state. One connection behind a mutex serves every thread;
// other processes on the same machine may open the same file.

#include <mutex>
#include <string>

#include "sql_database.h"

struct sqlite3;

namespace plumvale::server {

class SqliteDatabase final : public SqlDatabase {
 public:
  // Throws SqlError when the file cannot be opened.
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;

 protected:
  SqlConnection* Take() override;
  void Give(SqlConnection* c) override;

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
  std::mutex mutex_;
};

}  // namespace plumvale::server
