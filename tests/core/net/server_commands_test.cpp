// The smaller server commands against a real plumvale-server: customer-service notices, the
// language table and the progress copy; and replies that lack their block.
#include <gtest/gtest.h>

#include <optional>

#include "core/net/net_request_language.h"
#include "core/net/net_request_user_cs_reward.h"
#include "core/net/net_request_user_data.h"
#include "server_session.h"
#include "support/loopback_server.h"

namespace {

using plumvale::NetFailure;
using plumvale::NetFailureKind;
using plumvale::NetworkManager;
using plumvale::PlayerDataManager;

class ServerCommandsTest : public ::testing::Test {
 protected:
  bool Settle() {
    return run.StepUntil([] { return NetworkManager::Instance().PendingCount() == 0; });
  }
  nettest::TempFolder folder;
  nettest::RealServer real{folder.path() / "server.sqlite"};
  // Built last, as it needs the address of the running server, whose database in turn lies in
  // folder. Teardown runs the other way round.
  nettest::GameRun run{folder.path() / "data", real.server.BaseUrl()};
};

TEST_F(ServerCommandsTest, NoticesArriveOnceAndAnAcknowledgedOneIsGone) {
  // The server files notices by device, so this one must be stored under the same id the game
  // sends with its request.
  const std::string device = PlayerDataManager::GetDeviceID();
  const int nid = real.storage.AddNotice(device, {0, "sorry for the outage", 1, 300});
  std::vector<plumvale::PackageDataUserCSRewardData> notices;
  int replies = 0;
  plumvale::NetRequestUserCSReward::Request([&](const plumvale::ResPacketUserCSReward* r) {
    ++replies;
    // The list is copied out, as the test reads it after the callback has returned. The block
    // needs no null check: a reply without it goes to the failure callback instead.
    notices = r->m_USER_NOTICE->user_notice;
  });
  ASSERT_TRUE(Settle());
  ASSERT_EQ(replies, 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].nid, nid);
  EXPECT_EQ(notices[0].message, "sorry for the outage");
  EXPECT_EQ(notices[0].item_idx, 1);
  EXPECT_EQ(notices[0].item_count, 300);

  plumvale::NetRequestUserCSReward::RequestRewarded(nid);
  // The acknowledgement must be finished before the list is asked for again; with both in flight,
  // the second list could still hold the notice.
  ASSERT_TRUE(Settle());
  plumvale::NetRequestUserCSReward::Request([&](const plumvale::ResPacketUserCSReward* r) {
    ++replies;
    EXPECT_FALSE(r->IsError());
    notices = r->m_USER_NOTICE->user_notice;
  });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(replies, 2);
  // notices kept the first reply's entry until now, so an empty list can only come from the second
  // reply.
  EXPECT_TRUE(notices.empty());
}

TEST_F(ServerCommandsTest, TheLanguageTableOfTheAskedLanguageArrives) {
  // One row: the inner list of pairs becomes a JSON object, and json::array keeps the outer list
  // an array.
  real.storage.ReplaceLanguageRows(
      "KR", nlohmann::json::array({{{"lang_key", "PLAY"}, {"lang_value", "play-kr"}}}));
  std::vector<plumvale::PacketDataLanguageData> rows;
  plumvale::NetRequestLanguage::Request(
      "KR", [&](const plumvale::ResPacketLanguage* r) { rows = r->m_SPEC_LANG->mobile_lang; });
  ASSERT_TRUE(Settle());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lang_key, "PLAY");
  EXPECT_EQ(rows[0].lang_value, "play-kr");
}

TEST_F(ServerCommandsTest, ProgressSavedOnTheServerLoadsBackIntoTheProfile) {
  // The device makes its secret once and keeps it; its first save registers it.
  const std::string secret = PlayerDataManager::GetServerSecret();
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(PlayerDataManager::GetServerSecret(), secret);

  PlayerDataManager& p = PlayerDataManager::Instance();
  p.CurrentLevelNo = 57;
  p.SetCoin(321);
  p.PayTotalDollar = 4.99f;
  p.PayCount = 1;
  p.BoosterCount = {1, 2, 3, 4, 5, 6, 7, 8};
  p.SetBuyBoosterPack("Hammer");
  int saved = 0;
  plumvale::NetRequestSaveUserData::Request([&](const plumvale::ResPacketBase*) { ++saved; });
  ASSERT_TRUE(Settle());
  ASSERT_EQ(saved, 1);
  // Looks straight into the storage, so a mistake made alike in saving and loading can't cancel
  // itself out.
  const auto stored = real.storage.LoadUserData(PlayerDataManager::GetDeviceID());
  ASSERT_TRUE(stored);
  // Dollars are stored as whole cents. 4.99f is slightly below 4.99, so cutting off 100 times its
  // value would give 498; 499 needs rounding.
  EXPECT_EQ(stored->at("pay_total"), 499);
  EXPECT_EQ(stored->at("gid"), 57);
  // The booster purchases travel as JSON text inside one string field, not as a nested object.
  EXPECT_EQ(stored->at("etc_1"), R"({"BuyBoosterV2Hammer":1})");

  // Overwrites the local values, so the 57, 321 and 4.99 checked below can only have come from the
  // server.
  p.CurrentLevelNo = 2;
  p.SetCoin(0);
  p.PayTotalDollar = 0;
  p.BoosterCount = {};
  std::optional<plumvale::FacebookUserData> loaded;
  plumvale::NetRequestLoadUserData::Request(
      [&](const plumvale::ResPacketLoadUserData* r) { loaded = r->f_USER_DATA; });
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(loaded);
  // The reply alone leaves the profile as it is; LoadData applies it. The coins must then be in
  // the stored preferences too, under CCC, not only in memory.
  loaded->LoadData();
  EXPECT_EQ(p.CurrentLevelNo, 57);
  EXPECT_EQ(p.Coin(), 321);
  EXPECT_FLOAT_EQ(p.PayTotalDollar, 4.99f);
  EXPECT_EQ(p.BoosterCount[7], 8);
  EXPECT_EQ(run.Services().Prefs().GetInt("CCC"), 321);
}

// A reply that lacks the block its command reads is an error for the failure callback; the
// reply callback never sees it.
TEST(ServerCommandReplies, AReplyWithoutItsBlockIsAnErrorNotACrash) {
  plumvale::test::LoopbackServer fake;
  std::string body;
  // One route answers every command with the current body, so the three requests of a case meet
  // the same broken reply.
  fake.server.Post(R"(/plum_vale/(.+))", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/json");
  });
  fake.Start();
  nettest::TempFolder folder;
  nettest::GameRun run(folder.path() / "data", fake.Url("/"));
  struct Case {
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"empty object", "{}"},
      {"null blocks", R"({"m_USER_NOTICE":null,"m_SPEC_LANG":null,"f_USER_DATA":null})"},
      {"blocks of the wrong type", R"({"m_USER_NOTICE":7,"m_SPEC_LANG":"x","f_USER_DATA":[]})"},
      {"not JSON", "<html>"},
      {"empty body", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler reads body on the server's thread. Changing it here is fine because the previous
    // case waited until no command was pending.
    body = c.body;
    int replies = 0;
    int failures = 0;
    auto fail = [&](const NetFailure& f) {
      ++failures;
      EXPECT_EQ(f.kind, NetFailureKind::ErrorReply);
    };
    plumvale::NetRequestUserCSReward::Request(
        [&](const plumvale::ResPacketUserCSReward*) { ++replies; }, fail);
    plumvale::NetRequestLanguage::Request(
        "EN", [&](const plumvale::ResPacketLanguage*) { ++replies; }, fail);
    plumvale::NetRequestLoadUserData::Request(
        [&](const plumvale::ResPacketLoadUserData*) { ++replies; }, fail);
    ASSERT_TRUE(run.StepUntil([] { return NetworkManager::Instance().PendingCount() == 0; }));
    EXPECT_EQ(replies, 0);
    // One failure for each of the three requests. Each command reads a different block, so each
    // has to notice for itself that its own is unusable.
    EXPECT_EQ(failures, 3);
  }
}

}  // namespace
