#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, run on its own thread for one test; a proxy
// of that kind in front of another loopback server; a reply cut off halfway.

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace plumvale::test {

class LoopbackServer {
 public:
  httplib::Server server;

  // Call after adding the handlers.
  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Waits for the handlers under way. An owner whose handlers use its own fields calls this in
  // its destructor, before those fields go.
  void Stop() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  ~LoopbackServer() { Stop(); }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // A port nothing listens on (bound once, then released).
  static int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
  }
  // The address of a service that is down.
  static std::string ClosedHost() { return "http://127.0.0.1:" + std::to_string(ClosedPort()); }

 private:
  int port_ = 0;
  std::thread thread_;
};

// A loopback server whose handlers pass requests on to another one on this machine, to look at
// or change what goes between the game and that server.
class LoopbackProxy : public LoopbackServer {
 public:
  explicit LoopbackProxy(int upstreamPort) : upstream_("127.0.0.1", upstreamPort) {}
  ~LoopbackProxy() { Stop(); }

  // Posts the request's body to path upstream and answers with the upstream's status and body
  // as JSON. A 502 and false when the upstream does not answer.
  bool ForwardPost(const httplib::Request& req, httplib::Response& res, const std::string& path) {
    auto reply =
        upstream_.Post(path.c_str(), req.body, req.get_header_value("Content-Type").c_str());
    if (!reply) {
      res.status = 502;
      return false;
    }
    res.status = reply->status;
    res.set_content(reply->body, "application/json");
    return true;
  }

 private:
  httplib::Client upstream_;
};

// Sends the first half of the body res holds, then drops the connection: a server gone
// mid-reply. The status and content type stay.
inline void CutReplyHalfway(httplib::Response& res) {
  auto body = std::make_shared<std::string>(std::move(res.body));
  res.body.clear();
  const std::string type = res.get_header_value("Content-Type");
  res.headers.erase("Content-Type");
  res.set_content_provider(body->size(), type.c_str(),
                           [body](size_t offset, size_t, httplib::DataSink& sink) {
                             if (offset > 0) return false;
                             sink.write(body->data(), body->size() / 2);
                             return true;
                           });
}

}  // namespace plumvale::test
