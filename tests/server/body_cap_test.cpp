// A request body over the cap is refused with 413 before the server reads any of it (an
// unauthenticated 512 MB post must not take the server's memory), and a progress record over its
// own cap is not stored.
#include <thread>

#include "server_backends.h"
#include "support/raw_socket.h"

namespace servertest {
namespace {

using plumvale::test::RawSocket;
using plumvale::test::StatusOf;

using namespace std::chrono_literals;

class BodyCapTest : public BackendTest {};

TEST_P(BodyCapTest, ABodyOverTheCapIsRefusedBeforeItIsSent) {
  auto served = Serve();
  const std::string head =
      "POST /plum_vale/game_data HTTP/1.1\r\nHost: x\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 536870912\r\n";
  struct Case {
    const char* name;
    std::string request;
  };
  const Case cases[] = {
      {"a declared length", head + "\r\n"},
      {"a client that asks first", head + "Expect: 100-continue\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawSocket s(served.server->Port());
    ASSERT_TRUE(s.Send(c.request));
    // Not one byte of the body has gone: the answer comes all the same.
    const std::string reply = s.Receive(3s);
    EXPECT_EQ(StatusOf(reply), 413) << reply.substr(0, 200);
    EXPECT_TRUE(s.ClosedByServer(2s));
  }
  // A chunked body has no length to check up front: it is refused, as any body without one.
  RawSocket chunked(served.server->Port());
  ASSERT_TRUE(
      chunked.Send("POST /plum_vale/game_data HTTP/1.1\r\nHost: x\r\nContent-Type: "
                   "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // Sent beside the reading: the server stops reading at the cap, answers and closes.
  std::thread sender([&chunked] {
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'a') + "\r\n";
    for (int i = 0; i < 6 && chunked.Send(chunk); ++i) {
    }
  });
  EXPECT_EQ(StatusOf(chunked.Receive(5s)), 411);
  sender.join();
  // A head that never ends is cut off long before it could fill the memory.
  RawSocket headers(served.server->Port());
  ASSERT_TRUE(headers.Send("POST /plum_vale/game_data HTTP/1.1\r\n"));
  for (int i = 0; i < 2000 && headers.Send("X-Filler: " + std::string(100, 'h') + "\r\n"); ++i) {
  }
  EXPECT_TRUE(headers.ClosedByServer(3s));
  // The server goes on as before.
  auto r = Post(served.server->Port(), "game_data", "device_id=d&patch=1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

TEST_P(BodyCapTest, AProgressRecordOverItsCapIsNotStored) {
  auto options = Options();
  options.maxProgressBytes = 4096;
  auto served = Serve(options);
  const std::string secret(64, 'e');
  httplib::Client client("127.0.0.1", served.server->Port());
  client.set_tcp_nodelay(true);
  struct Case {
    std::size_t padding;
    int status;
  };
  for (const Case c : {Case{5000, 413}, Case{100, 200}}) {
    SCOPED_TRACE(c.padding);
    const nlohmann::json save = {
        {"device_id", "dev-big"},
        {"access_token", secret},
        {"user_data", {{"gid", 4}, {"etc_1", std::string(c.padding, 'x')}}}};
    auto r = client.Post("/plum_vale/canvas/save", save.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(served.storage->LoadUserData("dev-big").has_value(), c.status == 200);
  }
}

PLUMVALE_ON_BOTH_BACKENDS(BodyCapTest);

}  // namespace
}  // namespace servertest
