#pragma once
// A PostgreSQL server of the test program's own: initdb in a temporary folder, pg_ctl start on
// a free loopback port (no socket file, trust for the loopback only), a database per test, and
// pg_ctl stop at the end. initdb refuses to run as root, so under root (as CI runs) the server
// runs as the unprivileged user "postgres" (or "nobody"). A watchdog child stops the server if
// the test program dies first.
//
//   std::string why;
//   auto* pg = PostgresCluster::Shared(&why);   // nullptr and why when PostgreSQL is missing
//   std::string url = pg->NewDatabase();         // "postgresql://plumvale@127.0.0.1:PORT/t3"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"

namespace plumvale::test {

class PostgresCluster {
 public:
  // The binaries' folder: $PLUMVALE_PG_BIN, else the newest /usr/lib/postgresql/*/bin.
  static std::filesystem::path BinDir() {
    if (const char* dir = std::getenv("PLUMVALE_PG_BIN"); dir && *dir) return dir;
    std::filesystem::path best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      const int version = std::atoi(entry.path().filename().c_str());
      if (version > bestVersion && std::filesystem::exists(entry.path() / "bin" / "initdb")) {
        bestVersion = version;
        best = entry.path() / "bin";
      }
    }
    return best;
  }

  // fsync off makes the tests quick; the benchmarks measure with the server's durable default.
  static std::unique_ptr<PostgresCluster> Start(bool durable, std::string* why) {
    const auto bin = BinDir();
    if (bin.empty() || !std::filesystem::exists(bin / "initdb") ||
        !std::filesystem::exists(bin / "pg_ctl")) {
      *why =
          "PostgreSQL's server programs (initdb, pg_ctl) are not installed: "
          "scripts/install-deps.sh installs them (Debian package postgresql)";
      return nullptr;
    }
    auto cluster = std::unique_ptr<PostgresCluster>(new PostgresCluster(bin));
    if (!cluster->Init(why) || !cluster->Run(durable, why)) return nullptr;
    return cluster;
  }

  // The test program's one cluster, started by the first test that asks.
  static PostgresCluster* Shared(std::string* why) {
    static std::mutex mutex;
    static std::unique_ptr<PostgresCluster> shared;
    static std::string failure;
    std::lock_guard lock(mutex);
    if (!shared && failure.empty()) {
      shared = Start(false, &failure);
      if (!shared && failure.empty()) failure = "PostgreSQL did not start";
    }
    if (!shared) *why = failure;
    return shared.get();
  }

  ~PostgresCluster() {
    if (running_)
      RunTool({(bin_ / "pg_ctl").string(), "-D", Data(), "-m", "immediate", "-w", "stop"});
    watchdog_.reset();
    if (watchdogPipe_ >= 0) ::close(watchdogPipe_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& database) const {
    return "postgresql://plumvale@127.0.0.1:" + std::to_string(port_) + "/" + database;
  }
  // A database no other test uses.
  std::string NewDatabase() {
    static std::atomic<int> counter{0};
    const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    PGconn* c = PQconnectdb(Url("postgres").c_str());
    PQclear(PQexec(c, ("CREATE DATABASE " + name).c_str()));
    PQfinish(c);
    return Url(name);
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  explicit PostgresCluster(std::filesystem::path bin) : bin_(std::move(bin)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "plumvale-pg-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam("postgres");
      if (!user) user = ::getpwnam("nobody");
      if (user) {
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        // chown of the folder only: initdb makes the rest as that user.
        [[maybe_unused]] const int r = ::chown(folder_.c_str(), *uid_, *gid_);
      }
    }
  }
  std::string Data() const { return (folder_ / "data").string(); }

  int RunTool(std::vector<std::string> argv) {
    ChildOptions o;
    o.argv = std::move(argv);
    o.uid = uid_;
    o.gid = gid_;
    o.workDir = folder_.string();
    o.outputFile = (folder_ / "tools.log").string();
    o.extraEnv = {"LC_ALL=C", "TZ=UTC"};
    ChildProcess p(o);
    return p.Wait();
  }

  std::string Log() const {
    std::string out;
    for (const char* name : {"tools.log", "server.log"}) {
      std::ifstream in(folder_ / name);
      std::stringstream text;
      text << in.rdbuf();
      out += text.str();
    }
    return out.size() > 2000 ? out.substr(out.size() - 2000) : out;
  }

  bool Init(std::string* why) {
    if (RunTool({(bin_ / "initdb").string(), "-D", Data(), "-U", "plumvale", "-A", "trust", "-E",
                 "UTF8", "--locale=C", "--no-sync"}) != 0) {
      *why = "initdb failed: " + Log();
      return false;
    }
    return true;
  }

  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  bool Run(bool durable, std::string* why) {
    // A port taken between the probe and the start: another try on another port.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
      port_ = FreePort();
      std::string settings = "-p " + std::to_string(port_) +
                             " -c listen_addresses=127.0.0.1 -c unix_socket_directories='' "
                             "-c max_connections=300 -c shared_buffers=32MB";
      if (!durable) settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
      running_ = RunTool({(bin_ / "pg_ctl").string(), "-D", Data(), "-l",
                          (folder_ / "server.log").string(), "-w", "-t", "60", "-o", settings,
                          "start"}) == 0;
    }
    if (!running_) {
      *why = "pg_ctl start failed: " + Log();
      return false;
    }
    StartWatchdog();
    return true;
  }

  // A child that waits on a pipe this process holds: when the pipe breaks (this process is
  // gone, however it ended) it stops the server.
  void StartWatchdog() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // The read end is the child's: it keeps it across exec; the write end stays here alone.
    ::fcntl(fds[0], F_SETFD, 0);
    ChildOptions o;
    o.argv = {"/bin/sh", "-c",
              "read _ <&" + std::to_string(fds[0]) +
                  "; exec \"$0\" -D \"$1\" -m immediate stop >/dev/null 2>&1",
              (bin_ / "pg_ctl").string(), Data()};
    o.uid = uid_;
    o.gid = gid_;
    o.workDir = folder_.string();
    o.outputFile = "/dev/null";
    o.dieWithParent = false;
    o.keepFd = fds[0];
    watchdog_ = std::make_unique<ChildProcess>(o);
    ::close(fds[0]);
    watchdogPipe_ = fds[1];
  }

  std::filesystem::path bin_;
  std::filesystem::path folder_;
  std::optional<uid_t> uid_;
  std::optional<gid_t> gid_;
  int port_ = 0;
  bool running_ = false;
  std::unique_ptr<ChildProcess> watchdog_;
  int watchdogPipe_ = -1;
};

}  // namespace plumvale::test
