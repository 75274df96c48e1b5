#pragma once
// plumvale-server as its own process on a free port, as a designer or a player meets it: started
// on a database, its output kept in a file, ended with the test.

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level/level_table_loader.h"
#include "support/child_process.h"

namespace plumvale::test {

class ServerProcess {
 public:
  // binary: the plumvale-server to run; it seeds an empty database from the packed tables and
  // takes "editor-secret" as the editor token.
  ServerProcess(const std::string& binary, const std::string& db, const std::filesystem::path& log)
      : log_(log) {
    using namespace std::chrono_literals;
    ChildOptions o;
    o.argv = {binary,
              "--db",
              db,
              "--port",
              "0",
              "--tables",
              SourceTableDir().string(),
              "--housekeeping-minutes",
              "0"};
    o.extraEnv = {"PLUMVALE_EDITOR_TOKEN=editor-secret"};
    o.outputFile = log.string();
    process_ = std::make_unique<ChildProcess>(o);
    // It says its address once it listens.
    const std::string marker = "listening on http://127.0.0.1:";
    for (auto until = std::chrono::steady_clock::now() + 30s;
         port_ == 0 && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(20ms)) {
      const std::string text = Output();
      if (auto at = text.find(marker); at != std::string::npos)
        port_ = std::atoi(text.c_str() + at + marker.size());
    }
  }
  ~ServerProcess() { process_->Stop(SIGTERM); }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string Output() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path log_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace plumvale::test
