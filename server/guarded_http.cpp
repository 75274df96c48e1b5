#include "guarded_http.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "connection_stream.h"
#include "platform/log/log.h"

namespace plumvale::server {
namespace {

using Clock = std::chrono::steady_clock;

// Set by the routes while they answer; the connection closes after that reply.
thread_local bool closeAfterReply = false;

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
    if constexpr (std::is_base_of_v<httplib::SSLServer, Http>)
      channel = TlsChannel(job.sock, this->ssl_context(), After(limits_.headTimeout));
    else
      channel = PlainChannel(job.sock);
    if (channel) {
      ConnectionStream stream(*channel, limits_, job.peer, job.port);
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
