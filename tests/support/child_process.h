#pragma once
// A program a test runs beside itself: started with fork and exec, optionally as another user
// (the test may run as root), with its output in a file or read line by line, and ended with the
// test. A child that must not outlive a crashed test dies with it.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace plumvale::test {

struct ChildOptions {
  std::vector<std::string> argv;      // argv[0] is the program's path
  std::vector<std::string> extraEnv;  // "NAME=value", added to this process's environment
  std::optional<uid_t> uid;           // run as this user (and its group)
  std::optional<gid_t> gid;
  std::string workDir;     // "" keeps this process's
  std::string outputFile;  // stdout and stderr appended here; "" reads them (Line)
  bool dieWithParent = true;
  int keepFd = -1;  // a descriptor the child keeps open (every other above 2 is closed)
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildOptions& o) {
    // Everything the child needs is made before fork: after it only exec-safe calls run.
    std::vector<std::string> args = o.argv;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const auto& e : o.extraEnv) envText.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    if (o.outputFile.empty() && ::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    int outFd = -1;
    if (!o.outputFile.empty())
      outFd = ::open(o.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (o.dieWithParent) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
      }
      const int out = o.outputFile.empty() ? pipeFds[1] : outFd;
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      // Sockets and files of the test stay out of the child (a server it starts keeps them).
      if (o.keepFd > 3) ::close_range(3, static_cast<unsigned>(o.keepFd - 1), 0);
      ::close_range(static_cast<unsigned>(std::max(3, o.keepFd + 1)), ~0u, 0);
      if (!o.workDir.empty() && ::chdir(o.workDir.c_str()) != 0) ::_exit(126);
      if (o.gid && (::setgroups(0, nullptr) != 0 || ::setgid(*o.gid) != 0)) ::_exit(125);
      if (o.uid && ::setuid(*o.uid) != 0) ::_exit(125);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    if (outFd >= 0) ::close(outFd);
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    out_ = pipeFds[0];
  }
  ~ChildProcess() {
    Stop(SIGKILL);
    if (out_ >= 0) ::close(out_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // Waits for the child to end; its exit status, or -1 when it was killed or the wait timed out.
  int Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
    if (pid_ <= 0) return status_;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
      }
      if (r < 0 || std::chrono::steady_clock::now() > until) return -1;
      ::usleep(5000);
    }
  }
  void Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    Wait(std::chrono::seconds(20));
  }

  // The next line of output (without its end), or nullopt when none came in time.
  std::optional<std::string> Line(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now())
                            .count();
      if (out_ < 0 || left <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      pending_.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  int out_ = -1;
  std::string pending_;
};

}  // namespace plumvale::test
