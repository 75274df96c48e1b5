#pragma once
// The HTTP side of plumvale-server: cpp-httplib's request parsing and routing, on a connection
// loop of our own, so that no slow, idle or oversized client can hold the server. Each
// connection has one worker; a request must arrive within its time-outs (a silent gap, the
// whole head, the whole request), an idle connection is closed after the keep-alive time-out,
// one peer may hold only so many connections, and a body over the cap is refused with 413
// before any of it is read.
//
//   auto http = MakeGuardedHttp(limits, cert, key);   // plain HTTP when cert is empty
//   http->Server().Post(...);                         // routes as on any httplib::Server
//   http->Server().bind_to_any_port("127.0.0.1");
//   http->Serve();                                    // until Shutdown() from another thread

#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace plumvale::server {

// Settings of plumvale-server (main.cpp), with the defaults it starts with.
struct ConnectionLimits {
  // Connections served at once, each on a worker of its own; one more is refused (503).
  int workers = 512;
  // Connections one address may hold at once; 0: no limit (behind a load balancer every client
  // arrives from the balancer's address).
  int maxPerPeer = 32;
  double readTimeout = 2.0;       // the longest silence while a request arrives
  double headTimeout = 5.0;       // the request line and headers, from their first byte
  double requestTimeout = 30.0;   // a whole request, body included
  double keepAliveTimeout = 2.0;  // the wait for a connection's next (or first) request
  double writeTimeout = 5.0;      // the longest a reply may wait for the client to read
  int keepAliveRequests = 100;    // requests on one connection before it is closed
  std::size_t maxBodyBytes = 4u << 20;
};

class GuardedHttp {
 public:
  virtual ~GuardedHttp() = default;
  virtual httplib::Server& Server() = 0;
  // Accepts on the bound socket until Shutdown(); false when nothing is bound.
  virtual bool Serve() = 0;
  // Stops accepting, ends every open connection and returns once Serve() has returned or was
  // never called.
  virtual void Shutdown() = 0;
  virtual bool Serving() const = 0;
  // Connections open now (tests and benchmarks watch it).
  virtual int OpenConnections() const = 0;
  // Whether the TLS certificate and key loaded (always true for plain HTTP).
  virtual bool Valid() const = 0;
};

// HTTPS when certFile and keyFile are both given.
std::unique_ptr<GuardedHttp> MakeGuardedHttp(const ConnectionLimits& limits,
                                             const std::string& certFile,
                                             const std::string& keyFile);

}  // namespace plumvale::server
