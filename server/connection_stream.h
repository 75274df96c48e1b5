#pragma once
// One connection of plumvale-server as the HTTP library reads it: its bytes, plain or TLS, and
// the stream a request is parsed from, which keeps to the connection's deadlines and caps
// (ConnectionLimits). The head deadline runs from a request's first byte to the blank line that
// ends its headers, the request deadline from that first byte to the end of the body.

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "guarded_http.h"

namespace plumvale::server {

using Deadline = std::chrono::steady_clock::time_point;

Deadline After(double seconds);
// Waits for the socket until the deadline; false when it passed first.
bool WaitFor(int fd, short events, Deadline until);
// The address as text ("127.0.0.1"), and its port.
std::string AddressText(const sockaddr_storage& a, int* port);

// One connection's bytes. Receive: bytes read, 0 at the end of the stream, -1 on failure or a
// passed deadline. Send: all bytes or -1.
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

std::unique_ptr<Channel> PlainChannel(int fd);
// TLS over the socket once its handshake has ended by the deadline; null when it has not.
std::unique_ptr<Channel> TlsChannel(int fd, SSL_CTX* ctx, Deadline handshake);

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(Channel& channel, const ConnectionLimits& limits, std::string peer, int peerPort)
      : ch_(channel), limits_(limits), peer_(std::move(peer)), peerPort_(peerPort) {}

  // Whether a next request begins before the keep-alive time-out.
  bool WaitForRequest();
  void StartRequest();
  // A read of this request ran past a deadline or a cap: the connection cannot go on.
  bool Failed() const { return failed_; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, std::size_t size) override;
  ssize_t write(const char* ptr, std::size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return ch_.Fd(); }

 private:
  Deadline ReadDeadline() const;
  std::size_t HeadPart(const char* bytes, std::size_t n);

  Channel& ch_;
  const ConnectionLimits& limits_;
  std::string peer_;
  int peerPort_;
  char buffer_[16 * 1024];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  Deadline start_ = std::chrono::steady_clock::now();
  bool inHead_ = true;
  bool sawLine_ = false;
  bool failed_ = false;
  std::size_t lineChars_ = 0;
  std::size_t headBytes_ = 0;
  std::size_t bodyBytes_ = 0;
};

}  // namespace plumvale::server
