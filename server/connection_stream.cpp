/*
 * Carries a connection's bytes between a socket and the HTTP library under deadlines. Plain and
 * Tls hide how bytes move, and both sleep only in WaitFor, so a slow peer cannot hold a thread
 * past its deadline. ConnectionStream sits on top with one buffer: read refills it when empty,
 * tells head from body through HeadPart, and counts each against its cap. The caller waits with
 * WaitForRequest and calls StartRequest before each request, which resets the clock and counters
 * the deadlines rest on.
 */
#include "connection_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plumvale::server {
namespace {

using Clock = std::chrono::steady_clock;

// A request line with its headers; the game's are under 1 KB.
constexpr std::size_t MAX_HEAD_BYTES = 64 * 1024;
// Multipart boundaries and chunk sizes around a body at the cap.
constexpr std::size_t MAX_FRAMING_BYTES = 64 * 1024;

class Plain final : public Channel {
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
      // MSG_DONTWAIT keeps a blocking socket from stalling past the deadline when its buffer is
      // nearly full. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
      const ssize_t r = ::send(fd_, buf + sent, n - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (r <= 0) return -1;
      sent += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(n);
  }
};

// TLS over a non-blocking socket, so that every wait keeps to its deadline, the handshake's too.
class Tls final : public Channel {
 public:
  // SSL_new may return null. Handshake then fails, and as TlsChannel hands out a channel only
  // after a handshake, the other methods can rely on ssl_.
  Tls(int fd, SSL_CTX* ctx) : Channel(fd), ssl_(SSL_new(ctx)) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (ssl_) SSL_set_fd(ssl_, fd_);
  }
  ~Tls() override {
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
      // The peer closed TLS properly. A connection cut without that notice ends in -1 below.
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (!Wait(error, until)) return -1;
    }
  }
  ssize_t Send(const char* buf, std::size_t n, Deadline until) override {
    std::size_t sent = 0;
    while (sent < n) {
      // After a wait the call repeats with the same pointer and length, as OpenSSL expects of a
      // retried write, because sent has not moved.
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
  // Bytes already decrypted inside OpenSSL are invisible to poll, so callers ask here before they
  // wait on the socket.
  bool Pending() const override { return SSL_pending(ssl_) > 0; }
  void Goodbye() override { SSL_shutdown(ssl_); }

 private:
  // The direction comes from the error, not from the caller, since a TLS read may need to write
  // and the reverse. The error queue is cleared because leftovers would mislead the next
  // SSL_get_error.
  bool Wait(int error, Deadline until) {
    ERR_clear_error();
    if (error == SSL_ERROR_WANT_READ) return WaitFor(fd_, POLLIN, until);
    if (error == SSL_ERROR_WANT_WRITE) return WaitFor(fd_, POLLOUT, until);
    return false;
  }
  SSL* ssl_;
};

}  // namespace

Deadline After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, seconds)));
}

// Waits for the socket until the deadline; false when it passed first.
bool WaitFor(int fd, short events, Deadline until) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // The cast truncates toward zero, so a deadline passed by less than a millisecond still gets
    // one poll that does not block.
    if (left < 0) return false;
    pollfd p{fd, events, 0};
    // One poll lasts at most a minute, which keeps the value within int; a 90 second wait takes
    // two rounds.
    const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    // A hang-up or socket error also counts as ready; the read or write that follows reports it.
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

// Another address family gives an empty text and leaves port untouched.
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

std::unique_ptr<Channel> PlainChannel(int fd) { return std::make_unique<Plain>(fd); }

// On failure the Tls object is freed, but the socket stays open: no channel closes its descriptor.
std::unique_ptr<Channel> TlsChannel(int fd, SSL_CTX* ctx, Deadline handshake) {
  auto tls = std::make_unique<Tls>(fd, ctx);
  if (!tls->Handshake(handshake)) return nullptr;
  return tls;
}

bool ConnectionStream::WaitForRequest() {
  if (pos_ < len_ || ch_.Pending()) return true;
  return WaitFor(ch_.Fd(), POLLIN, After(limits_.keepAliveTimeout));
}

// pos_ and len_ are kept, because the buffer may already hold the start of this request. failed_
// is kept too, so a failed connection stays failed.
void ConnectionStream::StartRequest() {
  start_ = Clock::now();
  inHead_ = true;
  lineChars_ = 0;
  headBytes_ = 0;
  bodyBytes_ = 0;
}

bool ConnectionStream::is_readable() const {
  return pos_ < len_ || ch_.Pending() || WaitFor(ch_.Fd(), POLLIN, ReadDeadline());
}

bool ConnectionStream::is_writable() const {
  return WaitFor(ch_.Fd(), POLLOUT, After(limits_.writeTimeout));
}

// Hands out buffered bytes, so it may return fewer than size, and goes to the channel only when
// the buffer is empty. The end of the stream returns 0 without marking a failure.
ssize_t ConnectionStream::read(char* ptr, std::size_t size) {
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
  // head was copied before HeadPart could clear inHead_, so the piece that ends the head still
  // counts as head.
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

ssize_t ConnectionStream::write(const char* ptr, std::size_t size) {
  return ch_.Send(ptr, size, After(limits_.writeTimeout));
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = peer_;
  port = peerPort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  port = 0;
  ip.clear();
  if (::getsockname(ch_.Fd(), reinterpret_cast<sockaddr*>(&a), &len) == 0)
    ip = AddressText(a, &port);
}

// The earlier limit wins: with a gap of 5 s and a head limit of 10 s, a read begun 8 s into the
// head must end at 10 s, not 13. Slow single bytes therefore cannot extend a phase.
Deadline ConnectionStream::ReadDeadline() const {
  const Deadline gap = After(limits_.readTimeout);
  const double whole = inHead_ ? limits_.headTimeout : limits_.requestTimeout;
  const Deadline phase =
      start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(whole));
  return std::min(gap, phase);
}

// How many of the bytes belong to the head, which ends at its first empty line; the head's
// phase ends with them.
std::size_t ConnectionStream::HeadPart(const char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] == '\n') {
      // The line state survives between calls, so the blank line may be split over reads. "GET /
      // HTTP/1.1\r\n\r\n" returns 18; sawLine_ keeps one empty line before the request line from
      // ending the head.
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

}  // namespace plumvale::server
