#pragma once
// A client connection byte by byte, for what no HTTP library sends: a request line cut short,
// a header a byte every so often, a body announced and never sent. It can come from another
// loopback address (127.0.0.2 ...), which the server counts as another client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

namespace plumvale::test {

class RawSocket {
 public:
  RawSocket(int port, const char* from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    int yes = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  }
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawSocket(RawSocket&& o) noexcept
      : fd_(std::exchange(o.fd_, -1)), connected_(o.connected_), closed_(o.closed_) {}
  RawSocket& operator=(RawSocket&& o) noexcept {
    if (this != &o) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(o.fd_, -1);
      connected_ = o.connected_;
      closed_ = o.closed_;
    }
    return *this;
  }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool Connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // What the server sent within the time (all of it up to its close, or what came by then).
  std::string Receive(std::chrono::milliseconds limit) {
    std::string out;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (bool first = true;; first = false) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 && !first) return out;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::max<long long>(0, left))) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        closed_ = true;
        return out;
      }
      out.append(buf, static_cast<std::size_t>(n));
      // A whole reply without a body, or with its body: enough for the tests.
      if (out.find("\r\n\r\n") != std::string::npos &&
          (out.find("Content-Length: 0") != std::string::npos || out.back() == '}'))
        return out;
    }
  }
  // Whether the server has closed the connection (waiting up to the time for it to).
  bool ClosedByServer(std::chrono::milliseconds limit) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + limit;
    do {
      Receive(std::max(milliseconds(0), duration_cast<milliseconds>(until - steady_clock::now())));
    } while (!closed_ && steady_clock::now() < until);
    return closed_;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
};

// The status code of a raw reply ("HTTP/1.1 413 ..." -> 413), 0 when there is none.
inline int StatusOf(const std::string& reply) {
  if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
  return std::atoi(reply.c_str() + 9);
}

}  // namespace plumvale::test
