#pragma once
// SqlDatabase in one SQLite file in WAL mode: readers do not wait for the writer, and a killed
// process leaves the last committed state. Reads run side by side, each on a connection of its
// own; the write transactions of this process take turns on one lock (so that none waits out
// SQLite's busy back-off); other processes on the same machine may open the same file.

#include <memory>
#include <mutex>
#include <string>

#include "sql_database.h"

namespace plumvale::server {

class SqliteDatabase final : public PooledDatabase {
 public:
  // Throws SqlError when the file cannot be opened. ":memory:" is one connection's own
  // database, so it keeps to one.
  SqliteDatabase(const std::string& path, int connections = 8);
  ~SqliteDatabase() override;

 protected:
  std::unique_ptr<SqlConnection> Connect() override;

 private:
  class Connection;
  std::string path_;
  std::shared_ptr<std::mutex> writer_ = std::make_shared<std::mutex>();
};

}  // namespace plumvale::server
