#include "guarded_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/log/log.h"

namespace plumvale::server {
namespace {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

// A request line with its headers; the game's are under 1 KB.
constexpr std::size_t MAX_HEAD_BYTES = 64 * 1024;
// Multipart boundaries and chunk sizes around a body at the cap.
constexpr std::size_t MAX_FRAMING_BYTES = 64 * 1024;

Deadline After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, seconds)));
}

// Waits for the socket until the deadline; false when it passed first.
bool WaitFor(int fd, short events, Deadline until) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left < 0) return false;
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

// Set by the routes while they answer; the connection closes after that reply.
thread_local bool closeAfterReply = false;

// One connection's bytes, plain or TLS. Receive: bytes read, 0 at the end of the stream, -1
// on failure or a passed deadline. Send: all bytes or -1.
class Channel {
 public:
  explicit Channel(int fd) : fd_(fd) {}
  virtual ~Channel() = default;
  virtual ssize_t Receive(char* buf, std::size_t n, Deadline until) = 0;
  virtual ssize_t Send(const char* buf, std::size_t n, Deadline until) = 0;
  // Bytes received and not yet handed out (TLS records already decrypted).
  virtual bool Pending() const { return false; }
  virtual void Goodbye() {}
  int Fd() const { return fd_; }

 protected:
  int fd_;
};

class PlainChannel final : public Channel {
 public:
  using Channel::Channel;
  ssize_t Receive(char* buf, std::size_t n, Deadline until) override {
    if (!WaitFor(fd_, POLLIN, until)) return -1;
    const ssize_t r = ::recv(fd_, buf, n, 0);
    return r < 0 ? -1 : r;
  }
  ssize_t Send(const char* buf, std::size_t n, Deadline until) override {
    std::size_t sent = 0;
    while (sent < n) {
      if (!WaitFor(fd_, POLLOUT, until)) return -1;
      const ssize_t r = ::send(fd_, buf + sent, n - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (r <= 0) return -1;
      sent += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(n);
  }
};

// TLS over a non-blocking socket, so that every wait keeps to its deadline, the handshake's too.
class TlsChannel final : public Channel {
 public:
  TlsChannel(int fd, SSL_CTX* ctx) : Channel(fd), ssl_(SSL_new(ctx)) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (ssl_) SSL_set_fd(ssl_, fd_);
  }
  ~TlsChannel() override {
    if (ssl_) SSL_free(ssl_);
  }
  bool Handshake(Deadline until) {
    if (!ssl_) return false;
    for (;;) {
      const int r = SSL_accept(ssl_);
      if (r == 1) return true;
      if (!Wait(SSL_get_error(ssl_, r), until)) return false;
    }
  }
  ssize_t Receive(char* buf, std::size_t n, Deadline until) override {
    for (;;) {
      const int r = SSL_read(ssl_, buf, static_cast<int>(std::min<std::size_t>(n, 1 << 20)));
      if (r > 0) return r;
      const int error = SSL_get_error(ssl_, r);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (!Wait(error, until)) return -1;
    }
  }
  ssize_t Send(const char* buf, std::size_t n, Deadline until) override {
    std::size_t sent = 0;
    while (sent < n) {
      const int r =
          SSL_write(ssl_, buf + sent, static_cast<int>(std::min<std::size_t>(n - sent, 1 << 20)));
      if (r > 0) {
        sent += static_cast<std::size_t>(r);
        continue;
      }
      if (!Wait(SSL_get_error(ssl_, r), until)) return -1;
    }
    return static_cast<ssize_t>(n);
  }
  bool Pending() const override { return SSL_pending(ssl_) > 0; }
  void Goodbye() override { SSL_shutdown(ssl_); }

 private:
  bool Wait(int error, Deadline until) {
    ERR_clear_error();
    if (error == SSL_ERROR_WANT_READ) return WaitFor(fd_, POLLIN, until);
    if (error == SSL_ERROR_WANT_WRITE) return WaitFor(fd_, POLLOUT, until);
    return false;
  }
  SSL* ssl_;
};

std::string AddressText(const sockaddr_storage& a, int* port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    if (port) *port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    if (port) *port = ntohs(v6->sin6_port);
  }
  return text;
}

// The stream httplib parses a request from: buffered reads that keep to the connection's
// deadlines. The head deadline runs from a request's first byte to the blank line that ends its
// headers, the request deadline from that first byte to the end of the body.
class GuardedStream final : public httplib::Stream {
 public:
  GuardedStream(Channel& channel, const ConnectionLimits& limits, std::string peer, int peerPort)
      : ch_(channel), limits_(limits), peer_(std::move(peer)), peerPort_(peerPort) {}

  // Whether a next request begins before the keep-alive time-out.
  bool WaitForRequest() {
    if (pos_ < len_ || ch_.Pending()) return true;
    return WaitFor(ch_.Fd(), POLLIN, After(limits_.keepAliveTimeout));
  }
  void StartRequest() {
    start_ = Clock::now();
    inHead_ = true;
    lineChars_ = 0;
    headBytes_ = 0;
    bodyBytes_ = 0;
  }
  // A read of this request ran past a deadline or a cap: the connection cannot go on.
  bool Failed() const { return failed_; }

  bool is_readable() const override {
    return pos_ < len_ || ch_.Pending() || WaitFor(ch_.Fd(), POLLIN, ReadDeadline());
  }
  bool is_writable() const override {
    return WaitFor(ch_.Fd(), POLLOUT, After(limits_.writeTimeout));
  }
  ssize_t read(char* ptr, std::size_t size) override {
    if (failed_) return -1;
    if (pos_ == len_) {
      const ssize_t n = ch_.Receive(buffer_, sizeof buffer_, ReadDeadline());
      if (n < 0) failed_ = true;
      if (n <= 0) return n;
      pos_ = 0;
      len_ = static_cast<std::size_t>(n);
    }
    std::size_t n = std::min(size, len_ - pos_);
    // The head is read up to its blank line only, so that the body's bytes count as the body.
    const bool head = inHead_;
    if (head) n = HeadPart(buffer_ + pos_, n);
    if (head ? (headBytes_ += n) > MAX_HEAD_BYTES
             : (bodyBytes_ += n) > limits_.maxBodyBytes + MAX_FRAMING_BYTES) {
      // A head without end, or a body past the cap whatever its framing said.
      failed_ = true;
      return -1;
    }
    std::memcpy(ptr, buffer_ + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, std::size_t size) override {
    return ch_.Send(ptr, size, After(limits_.writeTimeout));
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_;
    port = peerPort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    port = 0;
    ip.clear();
    if (::getsockname(ch_.Fd(), reinterpret_cast<sockaddr*>(&a), &len) == 0)
      ip = AddressText(a, &port);
  }
  socket_t socket() const override { return ch_.Fd(); }

 private:
  Deadline ReadDeadline() const {
    const Deadline gap = After(limits_.readTimeout);
    const double whole = inHead_ ? limits_.headTimeout : limits_.requestTimeout;
    const Deadline phase =
        start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(whole));
    return std::min(gap, phase);
  }
  // How many of the bytes belong to the head, which ends at its first empty line; the head's
  // phase ends with them.
  std::size_t HeadPart(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (bytes[i] == '\n') {
        const bool end = lineChars_ == 0 && sawLine_;
        lineChars_ = 0;
        sawLine_ = true;
        if (end) {
          inHead_ = false;
          sawLine_ = false;
          return i + 1;
        }
      } else if (bytes[i] != '\r') {
        ++lineChars_;
      }
    }
    return n;
  }

  Channel& ch_;
  const ConnectionLimits& limits_;
  std::string peer_;
  int peerPort_;
  char buffer_[16 * 1024];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  Deadline start_ = Clock::now();
  bool inHead_ = true;
  bool sawLine_ = false;
  bool failed_ = false;
  std::size_t lineChars_ = 0;
  std::size_t headBytes_ = 0;
  std::size_t bodyBytes_ = 0;
};

// The body length a request declares; 0 when it declares none (chunked) or none that reads.
std::uint64_t DeclaredLength(const httplib::Request& req) {
  const std::string text = req.get_header_value("Content-Length");
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

void Refusal(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(R"({"error":)" + std::to_string(status) + R"(,"result":"refused","message":")" +
                      why + R"("})",
                  "application/json");
  closeAfterReply = true;
}

template <class Http>
class Guarded final : public Http, public GuardedHttp {
 public:
  template <class... Args>
  explicit Guarded(const ConnectionLimits& limits, Args&&... args)
      : Http(std::forward<Args>(args)...), limits_(limits) {
    limits_.workers = std::max(1, limits_.workers);
    limits_.keepAliveRequests = std::max(1, limits_.keepAliveRequests);
    const std::size_t cap = limits_.maxBodyBytes;
    // The library's own check of a declared length, behind the one below.
    this->set_payload_max_length(cap);
    // A declared length over the cap is refused before a byte of the body is read, and before
    // a client that asked whether to send it is told to go on. A body without a length (chunked,
    // or read to the end of the connection) would have no bound at all: it is refused too.
    this->set_pre_routing_handler([cap](const httplib::Request& req, httplib::Response& res) {
      const bool body = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" ||
                        req.method == "DELETE";
      if (body && (!req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))) {
        Refusal(res, 411, "a request body needs its Content-Length");
        return httplib::Server::HandlerResponse::Handled;
      }
      if (DeclaredLength(req) <= cap) return httplib::Server::HandlerResponse::Unhandled;
      Refusal(res, 413, "the request body is over " + std::to_string(cap) + " bytes");
      return httplib::Server::HandlerResponse::Handled;
    });
    this->set_expect_100_continue_handler(
        [cap](const httplib::Request& req, httplib::Response& res) {
          if (DeclaredLength(req) <= cap) return 100;
          Refusal(res, 413, "the request body is over " + std::to_string(cap) + " bytes");
          return 413;
        });
  }
  ~Guarded() override { Shutdown(); }

  httplib::Server& Server() override { return *this; }
  bool Valid() const override { return this->is_valid(); }
  bool Serving() const override { return serving_; }
  int OpenConnections() const override {
    std::lock_guard lock(mutex_);
    return open_;
  }

  bool Serve() override {
    const socket_t listener = this->svr_sock_;
    {
      std::lock_guard lock(mutex_);
      if (listener == INVALID_SOCKET || started_ || stopping_) return false;
      started_ = true;
    }
    // The library listens with a backlog of 5: a burst of new clients would wait for SYN
    // retries. Listening again only lengthens the queue.
    ::listen(listener, 1024);
    // Workers start as the load needs them and stay for the next connections.
    std::vector<std::thread> workers;
    serving_ = true;
    while (!stopping_) {
      pollfd p{listener, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0 || stopping_) continue;
      sockaddr_storage addr{};
      socklen_t len = sizeof addr;
      const int sock = ::accept4(listener, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
      if (sock < 0) {
        // Out of descriptors: give the open connections a moment to end.
        if (errno == EMFILE || errno == ENFILE)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      int port = 0;
      std::string peer = AddressText(addr, &port);
      if (const char* why = Admit(peer)) {
        Refuse(sock, peer, why);
        continue;
      }
      {
        std::lock_guard lock(mutex_);
        queue_.push_back({sock, std::move(peer), port});
        if (idle_ < static_cast<int>(queue_.size()) &&
            static_cast<int>(workers.size()) < limits_.workers)
          workers.emplace_back([this] { Work(); });
      }
      wake_.notify_one();
    }
    {
      std::lock_guard lock(mutex_);
      for (int s : sockets_) ::shutdown(s, SHUT_RDWR);
    }
    wake_.notify_all();
    for (auto& w : workers) w.join();
    for (const Job& job : queue_) ::close(job.sock);
    queue_.clear();
    this->svr_sock_ = INVALID_SOCKET;
    ::close(listener);
    serving_ = false;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    stopped_.notify_all();
    return true;
  }

  void Shutdown() override {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    if (!started_) {
      const socket_t listener = this->svr_sock_.exchange(INVALID_SOCKET);
      if (listener != INVALID_SOCKET) ::close(listener);
      return;
    }
    const socket_t listener = this->svr_sock_;
    if (listener != INVALID_SOCKET) ::shutdown(listener, SHUT_RDWR);
    for (int s : sockets_) ::shutdown(s, SHUT_RDWR);
    wake_.notify_all();
    stopped_.wait(lock, [this] { return done_; });
  }

 private:
  struct Job {
    int sock;
    std::string peer;
    int port;
  };

  // Null when the connection may be served, else why not.
  const char* Admit(const std::string& peer) {
    std::lock_guard lock(mutex_);
    if (open_ >= limits_.workers) return "every worker is busy";
    int& mine = perPeer_[peer];
    if (limits_.maxPerPeer > 0 && mine >= limits_.maxPerPeer)
      return "too many connections from one address";
    ++mine;
    ++open_;
    return nullptr;
  }

  void Refuse(int sock, const std::string& peer, const char* why) {
    if constexpr (!std::is_base_of_v<httplib::SSLServer, Http>) {
      static const char REPLY[] =
          "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 0\r\n"
          "Connection: close\r\n\r\n";
      [[maybe_unused]] const ssize_t sent =
          ::send(sock, REPLY, sizeof REPLY - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::close(sock);
    // One line a second at most: a flood of refusals must not flood the log too.
    const auto now = Clock::now();
    if (now - lastRefusalLog_ >= std::chrono::seconds(1)) {
      lastRefusalLog_ = now;
      platform::Log::Warning("plumvale-server: refused a connection from " + peer + ": " + why);
    }
  }

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        sockets_.insert(job.sock);
      }
      ServeConnection(job);
      std::lock_guard lock(mutex_);
      sockets_.erase(job.sock);
      --open_;
      if (--perPeer_[job.peer] <= 0) perPeer_.erase(job.peer);
    }
  }

  void ServeConnection(const Job& job) {
    int yes = 1;
    ::setsockopt(job.sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::unique_ptr<Channel> channel;
    bool linger = false;
    if constexpr (std::is_base_of_v<httplib::SSLServer, Http>) {
      auto tls = std::make_unique<TlsChannel>(job.sock, this->ssl_context());
      if (tls->Handshake(After(limits_.headTimeout))) channel = std::move(tls);
    } else {
      channel = std::make_unique<PlainChannel>(job.sock);
    }
    if (channel) {
      GuardedStream stream(*channel, limits_, job.peer, job.port);
      for (int left = limits_.keepAliveRequests; left > 0 && !stopping_; --left) {
        if (!stream.WaitForRequest()) break;
        stream.StartRequest();
        closeAfterReply = false;
        bool closed = false;
        const bool ok = this->process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed || closeAfterReply || stream.Failed()) {
          linger = closeAfterReply;
          break;
        }
      }
      channel->Goodbye();
    }
    Close(job.sock, linger);
  }

  // Closing with unread bytes (a refused body) resets the connection, and the reset can
  // overtake the reply: then the client is given a moment to read it first.
  static void Close(int sock, bool linger) {
    if (!linger) {
      ::close(sock);
      return;
    }
    ::shutdown(sock, SHUT_WR);
    char sink[4096];
    std::size_t drained = 0;
    const Deadline until = After(0.5);
    while (drained < 64 * 1024 && WaitFor(sock, POLLIN, until)) {
      const ssize_t n = ::recv(sock, sink, sizeof sink, MSG_DONTWAIT);
      if (n <= 0) break;
      drained += static_cast<std::size_t>(n);
    }
    ::close(sock);
  }

  ConnectionLimits limits_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable stopped_;
  std::deque<Job> queue_;
  std::set<int> sockets_;
  std::map<std::string, int> perPeer_;
  int open_ = 0;
  int idle_ = 0;  // workers waiting for a connection
  std::atomic<bool> serving_{false};
  std::atomic<bool> stopping_{false};
  bool started_ = false;
  bool done_ = false;
  Clock::time_point lastRefusalLog_{};
};

}  // namespace

std::unique_ptr<GuardedHttp> MakeGuardedHttp(const ConnectionLimits& limits,
                                             const std::string& certFile,
                                             const std::string& keyFile) {
  if (!certFile.empty() && !keyFile.empty())
    return std::make_unique<Guarded<httplib::SSLServer>>(limits, certFile.c_str(), keyFile.c_str());
  return std::make_unique<Guarded<httplib::Server>>(limits);
}

}  // namespace plumvale::server
