// The request layer against a loopback server that fails on purpose: which callback hears of a
// failure, and that one failing command leaves the others alone.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <vector>

#include "server_session.h"
#include "support/loopback_server.h"

namespace {

using plumvale::NetFailure;
using plumvale::NetFailureKind;
using plumvale::NetworkManager;
using plumvale::WebCommand;

// A reply whose status sits in a block, like the notice and language replies.
struct ResPacketStatusProbe : plumvale::ResPacketBase, plumvale::IPacketBaseError {
  plumvale::PacketDataBase m_STATUS;
  // The answer comes from the block alone. A crypt_fail beside it in the JSON plays no part here,
  // which is what lets two replies differ in that field and still both count as errors.
  bool IsError() const override { return m_STATUS.IsError(); }
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketStatusProbe, plumvale::ResPacketBase, m_STATUS)

struct Outcome {
  // A count rather than a flag, so a callback that runs twice shows up as 2.
  int completed = 0;
  // Tells a callback that got a reply from one that was called with null; completed rises in both
  // cases.
  bool gotRecord = false;
  std::vector<NetFailure> failures;
};

// Pushes one command to path and records what reaches its callbacks.
void Push(const std::string& path, Outcome& out, float timeout = 10.0f) {
  // The callbacks hold out by reference, so the caller's Outcome has to live until the command is
  // finished. The tests declare it before Push and read it after Settle.
  auto cmd = WebCommand<ResPacketStatusProbe>::MakeForm(path, plumvale::ReqPacketBase{},
                                                        [&out](const ResPacketStatusProbe* r) {
                                                          ++out.completed;
                                                          out.gotRecord = r != nullptr;
                                                        });
  // Both fields are set before the command is moved into the manager, since cmd is empty
  // afterwards. The time-out is in seconds: the default 10.0 easily covers the 300 ms of slow_ok,
  // while 0.3 runs out during the 800 ms of hang.
  cmd->TimeOut = timeout;
  cmd->OnFailure = [&out](const NetFailure& f) { out.failures.push_back(f); };
  NetworkManager::Instance().PushWebCommand(std::move(cmd));
}

// The constructor only brings the server up. Each test starts run itself, because the base URL
// differs between tests and even between the cases of one test; Settle may be called only after
// that.
class RequestLayerTest : public ::testing::Test {
 protected:
  RequestLayerTest() {
    fake.server.Post("/plum_vale/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"crypt_fail":0,"m_STATUS":{"error":0,"result":"success"}})",
                      "application/json");
    });
    // The delay keeps this command in flight while its neighbours fail or finish. The reply also
    // has no crypt_fail, so a success must get through without that field.
    fake.server.Post("/plum_vale/slow_ok", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content(R"({"m_STATUS":{"result":"success"}})", "application/json");
    });
    fake.server.Post("/plum_vale/hang", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content("{}", "application/json");
    });
    // The body is a good reply on purpose: only the HTTP status can turn this into a failure, so a
    // layer that parsed the body first would be caught.
    fake.server.Post("/plum_vale/status500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(R"({"m_STATUS":{"result":"success"}})", "application/json");
    });
    fake.server.Post("/plum_vale/status404",
                     [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Same error block as error_crypt0 below; only crypt_fail differs. Both arrive with a
    // successful HTTP status, so the error has to be found in the body.
    fake.server.Post("/plum_vale/error_crypt1",
                     [](const httplib::Request&, httplib::Response& res) {
                       res.set_content(R"({"crypt_fail":1,"m_STATUS":{"error":7,"result":"fail"}})",
                                       "application/json");
                     });
    fake.server.Post("/plum_vale/error_crypt0",
                     [](const httplib::Request&, httplib::Response& res) {
                       res.set_content(R"({"crypt_fail":0,"m_STATUS":{"error":7,"result":"fail"}})",
                                       "application/json");
                     });
    // Started last, so no request can meet a route list that is still being filled.
    fake.Start();
  }
  bool Settle() {
    return run->StepUntil([] { return NetworkManager::Instance().PendingCount() == 0; });
  }

  // Members are destroyed in reverse order: the game run goes first, then the server it talks to,
  // then the folder holding its data.
  nettest::TempFolder folder;
  plumvale::test::LoopbackServer fake;
  std::optional<nettest::GameRun> run;
};

TEST_F(RequestLayerTest, EveryKindOfFailureReachesTheFailureCallbackAndNotTheReplyCallback) {
  struct Case {
    const char* name;
    bool closedPort;
    const char* path;
    float timeout;
    NetFailureKind kind;
    // The HTTP code for HttpStatus failures, and 0 for the other kinds, even for an error reply
    // that did arrive over HTTP.
    long status;
  };
  const Case cases[] = {
      {"refused connection", true, "ok", 10.0f, NetFailureKind::Transport, 0},
      {"time-out", false, "hang", 0.3f, NetFailureKind::TimedOut, 0},
      {"HTTP 500", false, "status500", 10.0f, NetFailureKind::HttpStatus, 500},
      {"HTTP 404", false, "status404", 10.0f, NetFailureKind::HttpStatus, 404},
      {"error reply, crypt_fail 1", false, "error_crypt1", 10.0f, NetFailureKind::ErrorReply, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base =
        c.closedPort ? plumvale::test::LoopbackServer::ClosedHost() + "/" : fake.Url("/");
    // The old run must be gone before the next is built: its destructor unbinds AppServices, which
    // would otherwise undo the binding made by the new constructor.
    run.reset();
    run.emplace(folder.path() / "data", base);
    Outcome out;
    Push(c.path, out, c.timeout);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(out.completed, 0);
    // Exactly one report per failed command; the assertion also guards the reads of failures[0]
    // below.
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].kind, c.kind);
    EXPECT_EQ(out.failures[0].status, c.status);
  }
}

TEST_F(RequestLayerTest, AnErrorReplyWithoutCryptFailReachesNoReplyCallback) {
  run.emplace(folder.path() / "data", fake.Url("/"));
  Outcome error;
  Outcome fine;
  Push("error_crypt0", error);
  Push("ok", fine);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(error.completed, 0);
  EXPECT_EQ(fine.completed, 1);
  EXPECT_TRUE(fine.gotRecord);
  EXPECT_TRUE(fine.failures.empty());
}

// Four commands overlap. The HTTP 500 comes back at once, hang is given up after about 200 ms, and
// slow_ok answers after about 300 ms, so it has to outlive both failures.
TEST_F(RequestLayerTest, OnlyTheFailingCommandIsCancelled) {
  run.emplace(folder.path() / "data", fake.Url("/"));
  Outcome slow;
  Outcome failing;
  Outcome timedOut;
  Outcome fast;
  Push("slow_ok", slow);
  Push("status500", failing);
  Push("hang", timedOut, 0.2f);
  Push("ok", fast);
  // No frame has been stepped since the pushes, so even the quick replies still count as pending.
  EXPECT_EQ(NetworkManager::Instance().PendingCount(), 4u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(failing.failures.size(), 1u);
  EXPECT_EQ(timedOut.failures.size(), 1u);
  for (const Outcome* ok : {&slow, &fast}) {
    EXPECT_EQ(ok->completed, 1);
    EXPECT_TRUE(ok->gotRecord);
    EXPECT_TRUE(ok->failures.empty());
  }
}

}  // namespace
