/*
 * Drives the HTTP client against a loopback server and checks the one response each request hands
 * to its callback. The fixture registers routes that echo what arrived or misbehave on purpose, so
 * a test can read in the reply body how the client encoded its parameters, headers and payload.
 * Callbacks are delivered while the client is polled, so a test sends first and then polls or runs
 * until idle before it looks at results. The last two tests put the reachability monitor on the
 * same client and drive its timing with a fake clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/http/reachability_monitor.h"
#include "platform/log/log.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

using platform::HttpClient;
using platform::HttpResponse;
using platform::HttpResult;

namespace {

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEcho(false);
    auto& s = server.server;
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = "GET";
      for (const auto& [k, v] : req.params) out += " " + k + "=" + v;
      res.set_content(out, "text/plain");
    });
    s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Nineteen characters keep all of multipart/form-data but drop the boundary after it; the
      // urlencoded type is cut to application/x-www-f.
      std::string out = req.get_header_value("Content-Type").substr(0, 19) + "|";
      if (req.is_multipart_form_data()) {
        for (const auto& [k, f] : req.files) out += k + "=" + f.content + ";";
      } else {
        // The pairs come out sorted by key, not in the order sent, because the server keeps them
        // in an ordered multimap.
        for (const auto& [k, v] : req.params) out += k + "=" + v + ";";
      }
      out += "|expect=" + req.get_header_value("Expect");
      res.set_content(out, "text/plain");
    });
    s.Post("/json", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Key") +
                          "|" + req.body,
                      "application/json");
    });
    s.Put("/put", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(std::to_string(req.body.size()) + "|" + req.get_header_value("x-api-key"),
                      "text/plain");
    });
    s.Get("/status/404", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("missing", "text/plain");
    });
    s.Post("/status/500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    s.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    s.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++probeHits;
      res.set_content("ok", "text/plain");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'f'), "application/octet-stream");
    });
    s.Get("/bounce", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server.Start();
  }
  void TearDown() override { platform::Log::SetEcho(true); }

  // Sends, runs the client until the callback ran, returns what it got.
  HttpResponse Run(const std::function<void(platform::HttpCallback)>& send) {
    // Stays empty if no callback comes; value_or then returns a default response, so the test
    // fails on its expectations instead of on a bad dereference.
    std::optional<HttpResponse> got;
    int calls = 0;
    send([&](const HttpResponse& r) {
      got = r;
      ++calls;
    });
    EXPECT_TRUE(http.RunUntilIdle(10.0));
    // Catches a callback that never came as well as one that came twice.
    EXPECT_EQ(calls, 1);
    return got.value_or(HttpResponse{});
  }

  // Atomic because the handler counts on a server thread while the test reads. Declared before the
  // server so that it is destroyed after it.
  std::atomic<int> probeHits{0};
  plumvale::test::LoopbackServer server;
  HttpClient http{5.0};
};

}  // namespace

TEST_F(Http, EveryRequestShape) {
  auto r = Run([&](auto cb) {
    // The & in the value has to be escaped: sent raw, it would end q at "a b" and start another
    // parameter named c.
    http.Get(server.Url("/echo"), {{"fields", "49155"}, {"q", "a b&c"}}, cb);
  });
  EXPECT_EQ(r.result, HttpResult::Finished);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "GET fields=49155 q=a b&c");
  EXPECT_EQ(r.Header("content-type"), "text/plain");

  r = Run([&](auto cb) {
    // A raw + would be read back as a space and a raw & would split the pair, so the echo proves
    // the escaping.
    http.PostForm(server.Url("/form"), {{"device", "android"}, {"zip", "0"}, {"txt", "é+&="}}, cb);
  });
  EXPECT_EQ(r.body, "application/x-www-f|device=android;txt=é+&=;zip=0;|expect=");

  r = Run([&](auto cb) {
    http.PostForm(server.Url("/form"), {{"user_data", std::string(300, 'u')}}, cb, true);
  });
  EXPECT_EQ(r.body, "multipart/form-data|user_data=" + std::string(300, 'u') + ";|expect=");

  r = Run([&](auto cb) {
    http.PostJson(server.Url("/json"), R"({"a":1})", {{"X-Key", "k1"}}, cb);
  });
  EXPECT_EQ(r.body, R"(application/json|k1|{"a":1})");

  r = Run([&](auto cb) {
    http.Put(server.Url("/put"), std::string(5000, 'p'), {{"x-api-key", "abc"}}, cb);
  });
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.body, "5000|abc");
  EXPECT_TRUE(r.ok());
}

TEST_F(Http, FailuresReachTheCallerAsTheRightOutcome) {
  // A reply with an error status is still a finished exchange: result stays Finished, status and
  // body are filled in, and only ok() turns false.
  auto r = Run([&](auto cb) { http.Get(server.Url("/status/404"), {}, cb); });
  EXPECT_EQ(r.result, HttpResult::Finished);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "missing");
  EXPECT_FALSE(r.ok());

  r = Run([&](auto cb) { http.PostForm(server.Url("/status/500"), {}, cb); });
  EXPECT_EQ(r.result, HttpResult::Finished);
  EXPECT_EQ(r.status, 500);

  r = Run([&](auto cb) {
    platform::HttpRequest req;
    req.url = server.Url("/slow");
    // Per-request limit, well under the 1.5 s the route sleeps; status is 0 because no reply
    // arrived.
    req.timeoutSeconds = 0.3;
    http.Send(req, cb);
  });
  EXPECT_EQ(r.result, HttpResult::TimedOut);
  EXPECT_EQ(r.status, 0);

  const std::string closed = plumvale::test::LoopbackServer::ClosedHost() + "/";
  r = Run([&](auto cb) { http.Get(closed, {}, cb); });
  EXPECT_EQ(r.result, HttpResult::Error);
  EXPECT_TRUE(r.unreachable);

  // Run also expects exactly one callback for each of these, so a URL refused up front must still
  // report through the callback.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http://"}) {
    r = Run([&](auto cb) { http.Get(url, {}, cb); });
    EXPECT_EQ(r.result, HttpResult::Error) << url;
  }
  // A redirect to another scheme is not followed.
  r = Run([&](auto cb) { http.Get(server.Url("/bounce"), {}, cb); });
  EXPECT_EQ(r.result, HttpResult::Error);
}

TEST_F(Http, AbortAndCallbackThreadAndReentrancy) {
  std::optional<HttpResult> aborted;
  // Abort does not call back itself: the callback runs in the next Poll, so a caller can abort
  // without being re-entered.
  auto id = http.Get(server.Url("/slow"), {}, [&](const HttpResponse& r) { aborted = r.result; });
  http.Poll();
  http.Abort(id);
  EXPECT_FALSE(aborted);  // never inside Abort
  http.Poll();
  EXPECT_EQ(aborted, HttpResult::Aborted);

  // A callback may send the next request; callbacks run on the polling thread.
  auto mainThread = std::this_thread::get_id();
  std::vector<std::string> bodies;
  http.Get(server.Url("/echo"), {{"n", "1"}}, [&](const HttpResponse& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    bodies.push_back(r.body);
    // Sent from inside a callback, this request counts as pending work, so the single RunUntilIdle
    // below waits for its reply as well.
    http.Get(server.Url("/echo"), {{"n", "2"}},
             [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  EXPECT_TRUE(http.RunUntilIdle(10.0));
  EXPECT_EQ(bodies, (std::vector<std::string>{"GET n=1", "GET n=2"}));
}

TEST_F(Http, DownloadToFileOnlyOnSuccess) {
  plumvale::test::TempDir dir;
  auto target = dir / "promo.bin";
  auto r = Run([&](auto cb) { http.DownloadToFile(server.Url("/file"), target, cb); });
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(platform::Files::ReadText(target)->size(), 100000u);
  auto other = dir / "missing.bin";
  r = Run([&](auto cb) { http.DownloadToFile(server.Url("/status/404"), other, cb); });
  EXPECT_EQ(r.status, 404);
  EXPECT_FALSE(platform::Files::Exists(other));
  // A cap ends a longer reply as an error and writes nothing; a reply of exactly the cap passes.
  auto capped = dir / "capped.bin";
  // One byte less than the 100000 the route sends, so the cap is exceeded by the smallest possible
  // amount.
  r = Run([&](auto cb) { http.DownloadToFile(server.Url("/file"), capped, cb, 99999); });
  EXPECT_EQ(r.result, platform::HttpResult::Error);
  EXPECT_NE(r.error.find("longer than 99999"), std::string::npos) << r.error;
  EXPECT_FALSE(platform::Files::Exists(capped));
  r = Run([&](auto cb) { http.DownloadToFile(server.Url("/file"), capped, cb, 100000); });
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(platform::Files::ReadText(capped)->size(), 100000u);
}

TEST_F(Http, ReachabilityFollowsTheServer) {
  platform::FakeClock clock;
  platform::ReachabilityMonitor monitor;
  std::vector<platform::NetStatus> seen;
  monitor.AddStatusChanged([&](platform::NetStatus s) { seen.push_back(s); });

  // StartProbing sets PendingVerification at once; the verdict comes when the client has run the
  // probe.
  monitor.StartProbing(http, clock, server.Url("/echo"), 30.0);
  EXPECT_EQ(monitor.Status(), platform::NetStatus::PendingVerification);
  http.RunUntilIdle(10.0);
  EXPECT_EQ(monitor.Status(), platform::NetStatus::Verified);

  monitor.StartProbing(http, clock, plumvale::test::LoopbackServer::ClosedHost() + "/", 30.0);
  http.RunUntilIdle(10.0);
  EXPECT_EQ(monitor.Status(), platform::NetStatus::Offline);

  // The server answers, but with 503, which counts as Mismatch rather than Offline.
  monitor.StartProbing(http, clock, server.Url("/down"), 30.0);
  http.RunUntilIdle(10.0);
  EXPECT_EQ(monitor.Status(), platform::NetStatus::Mismatch);

  monitor.StartProbing(http, clock, "", 30.0);
  EXPECT_EQ(monitor.Status(), platform::NetStatus::Offline);

  monitor.SetStatus(platform::NetStatus::Error);
  monitor.SetStatus(platform::NetStatus::Error);  // no change, no call
  using S = platform::NetStatus;
  // Three probed starts give two changes each, the last start one and the first SetStatus one:
  // eight in all.
  EXPECT_EQ(seen,
            (std::vector<S>{S::PendingVerification, S::Verified, S::PendingVerification, S::Offline,
                            S::PendingVerification, S::Mismatch, S::Offline, S::Error}));
}

TEST_F(Http, ReachabilityProbesAgainAfterTheInterval) {
  platform::FakeClock clock;
  platform::ReachabilityMonitor monitor;
  monitor.StartProbing(http, clock, server.Url("/probe"), 30.0);
  http.RunUntilIdle(10.0);
  // The clock has not moved, so this Update must not probe again.
  monitor.Update();
  http.RunUntilIdle(10.0);
  EXPECT_EQ(probeHits.load(), 1);
  // One second past the 30 s interval makes the next Update send a second probe.
  clock.Advance(std::chrono::seconds(31));
  monitor.Update();
  http.RunUntilIdle(10.0);
  EXPECT_EQ(probeHits.load(), 2);
}
