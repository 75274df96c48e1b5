// Slow, idle and trickling connections cannot silence the server: each holds one worker for a
// few seconds at most, one address holds only so many, and every other client is answered as
// usual.
#include <optional>
#include <thread>
#include <vector>

#include "server_backends.h"
#include "support/raw_socket.h"

namespace servertest {
namespace {

using plumvale::test::RawSocket;
using plumvale::test::StatusOf;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SlowClientsTest : public BackendTest {};

// A version check on a connection of its own: how long it took, or nullopt without a reply.
std::optional<double> VersionCheck(int port) {
  const auto start = Clock::now();
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(5, 0);
  auto r = client.Post("/plum_vale/game_data", "device_id=patient&patch=1",
                       "application/x-www-form-urlencoded");
  if (!r || r->status != 200 || r->body.find("m_DATA_VERSION") == std::string::npos)
    return std::nullopt;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_P(SlowClientsTest, OtherClientsAreAnsweredWithinASecondBesideSixtyFourSlowSockets) {
  struct Case {
    const char* name;
    const char* slowFrom;
    int maxPerPeer;
  };
  // From an address of their own, where the limit per address turns most of them away; and
  // from the clients' own address with no such limit, where the workers and time-outs alone hold.
  for (const Case c : {Case{"another address", "127.0.0.2", 32},
                       Case{"the clients' address, no limit per address", "127.0.0.1", 0}}) {
    SCOPED_TRACE(c.name);
    auto options = Options();
    options.connections.maxPerPeer = c.maxPerPeer;
    auto served = Serve(options);
    const int port = served.server->Port();
    std::atomic<bool> done{false};
    // Half stop in the middle of the request line; half send one byte of a request line that
    // never ends every half second. Each one the server closes is opened again at once.
    std::thread slow([&] {
      auto open = [&](int i) {
        RawSocket s(port, c.slowFrom);
        s.Send(i % 2 == 0 ? "POST /plum_vale/game_data HT" : "P");
        return s;
      };
      std::vector<RawSocket> sockets;
      for (int i = 0; i < 64; ++i) sockets.push_back(open(i));
      while (!done) {
        for (int i = 0; i < 64; ++i) {
          if (i % 2 == 1) sockets[i].Send("x");
          if (sockets[i].ClosedByServer(0ms)) sockets[i] = open(i);
        }
        std::this_thread::sleep_for(500ms);
      }
    });
    std::this_thread::sleep_for(300ms);
    // Longer than every time-out, so that the slow sockets are cut and come back meanwhile.
    int checks = 0;
    for (const auto until = Clock::now() + 6s; Clock::now() < until; ++checks) {
      const auto seconds = VersionCheck(port);
      ASSERT_TRUE(seconds) << "check " << checks << " was not answered";
      EXPECT_LT(*seconds, 1.0) << "check " << checks;
      std::this_thread::sleep_for(200ms);
    }
    done = true;
    slow.join();
    EXPECT_GT(checks, 10);
  }
}

TEST_P(SlowClientsTest, AStalledConnectionIsClosedAtItsTimeOut) {
  auto options = Options();
  options.connections.readTimeout = 0.5;
  options.connections.headTimeout = 1.0;
  options.connections.requestTimeout = 2.0;
  options.connections.keepAliveTimeout = 0.5;
  auto served = Serve(options);
  struct Case {
    const char* name;
    const char* first;    // sent on connecting
    const char* trickle;  // then sent every 0.2 s
    double closedBy;      // seconds
  };
  const std::string head =
      "POST /plum_vale/game_data HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\n";
  const Case cases[] = {
      {"connected, nothing sent", "", "", 0.5},
      {"request line cut short", "POST /plum_vale/game_da", "", 0.5},
      {"a byte of the head at a time", "P", "x", 1.0},
      {"a byte of the body at a time", head.c_str(), "d", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawSocket s(served.server->Port());
    ASSERT_TRUE(s.Connected());
    const auto start = Clock::now();
    if (*c.first) s.Send(c.first);
    bool closed = false;
    while (!closed && Clock::now() - start < 5s) {
      if (*c.trickle) s.Send(c.trickle);
      closed = s.ClosedByServer(200ms);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(closed);
    EXPECT_LT(took, c.closedBy + 1.0);
  }
  EXPECT_TRUE(VersionCheck(served.server->Port()));
}

TEST_P(SlowClientsTest, OneAddressHoldsOnlyItsShareOfConnections) {
  auto options = Options();
  options.connections.maxPerPeer = 8;
  auto served = Serve(options);
  std::vector<RawSocket> held;
  for (int i = 0; i < 12; ++i) held.emplace_back(served.server->Port(), "127.0.0.3");
  int refused = 0;
  for (auto& s : held) {
    const std::string reply = s.Receive(300ms);
    if (StatusOf(reply) == 503) ++refused;
  }
  EXPECT_EQ(refused, 4);
  // Another address is served meanwhile.
  EXPECT_TRUE(VersionCheck(served.server->Port()));
}

PLUMVALE_ON_BOTH_BACKENDS(SlowClientsTest);

}  // namespace
}  // namespace servertest
