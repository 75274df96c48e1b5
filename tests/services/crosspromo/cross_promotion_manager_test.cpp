// The promotion list against plumvale-server: what the game asks, what each reply leaves, the
// media cache and the store page opened from a tap.
#include "services/crosspromo/cross_promotion_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/scene_control_manager.h"
#include "platform/render/sprite.h"
#include "services/crosspromo/cache_manager.h"
#include "services/crosspromo/cross_promo_reply.h"
#include "support/cross_promo_fixture.h"

namespace plumvale::test {
namespace {

using Quiillonplay::CrossPromo::Util::CacheManager;

// The four texts are required and must be strings, while the video is optional: a missing or
// non-text video_url gives an empty address but keeps the promotion.
TEST(CrossPromoReply, FirstObjectWithTheFourTextsIsThePromotion) {
  struct Case {
    const char* name;
    const char* reply;
    bool promotion;
    const char* video;
  };
  // The braces are left out so that a case can append a video_url, close the object itself or use
  // it outside a list.
  const std::string four =
      R"("destination_app":"PB","store_url":"https://s/p","icon_url":"https://m/i.png","image_url":"https://m/b.png")";
  const std::vector<std::pair<std::string, Case>> cases = {
      {"[{" + four + R"(,"video_url":"https://m/v.mp4"}])",
       {"with a video", "", true, "https://m/v.mp4"}},
      {"[{" + four + "}]", {"without a video", "", true, ""}},
      {"[{" + four + R"(,"video_url":7}])", {"a video that is no text", "", true, ""}},
      {"[{" + four + "},{\"destination_app\":\"XX\"}]", {"only the first counts", "", true, ""}},
      {"[]", {"an empty list", "", false, ""}},
      {R"([{"destination_app":"PB","icon_url":"i","image_url":"b"}])",
       {"no store_url", "", false, ""}},
      {R"([{"destination_app":5,"store_url":"s","icon_url":"i","image_url":"b"}])",
       {"a number for a text", "", false, ""}},
      {"{" + four + "}", {"an object, not a list", "", false, ""}},
      {"[\"PB\"]", {"a list of texts", "", false, ""}},
      {"<html>busy</html>", {"no JSON", "", false, ""}},
      {"", {"nothing", "", false, ""}},
  };
  for (const auto& [reply, c] : cases) {
    SCOPED_TRACE(c.name);
    const auto target = ParseCrossPromoReply(reply);
    ASSERT_EQ(target.has_value(), c.promotion);
    // A refused reply has no fields to compare, so the case ends once has_value matched.
    if (!target) continue;
    EXPECT_EQ(target->destinationApp, "PB");
    EXPECT_EQ(target->storeUrl, "https://s/p");
    EXPECT_EQ(target->videoUrl, c.video);
  }
}

TEST(CrossPromoReply, TheCacheNameIsAHashOfTheAddressNeverAPath) {
  const std::string a = CrossPromoMediaFileName("https://m/promo/v.MP4?x=1");
  const std::string b = CrossPromoMediaFileName("https://n/promo/v.mp4");
  // 32 characters of hash plus the four of the extension make 36. The ending is lower case
  // although the address has it in capitals with a query behind it.
  EXPECT_EQ(a.size(), 36u);
  EXPECT_TRUE(a.ends_with(".mp4"));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, CrossPromoMediaFileName("https://m/promo/v.MP4?x=1"));
  // Dot segments, a trailing slash, shell characters and percent escapes in the address must not
  // show up in the file name, which would otherwise reach the cache folder's path.
  for (const char* hostile : {"https://m/../../etc/passwd", "https://m/a/..", "https://m/v.mp4/",
                              "https://m/v.$(rm)", "https://m/%2e%2e%2fx"}) {
    SCOPED_TRACE(hostile);
    const std::string name = CrossPromoMediaFileName(hostile);
    EXPECT_TRUE(CacheManager::IsPlainName(name)) << name;
    EXPECT_EQ(name.find('/'), std::string::npos);
  }
  // No address gives no name, so a promotion without a video does not end up with a hashed file
  // name of its own.
  EXPECT_EQ(CrossPromoMediaFileName(""), "");
}

TEST(CrossPromoReply, StorePagesOpenOnlyOverHttpsOrTheStoresScheme) {
  // The scheme is matched without regard to case, https needs something after the slashes, and a
  // space in the address is refused. The amzn scheme is not accepted even though Amazon is a
  // supported store.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://store.example/apps/PB", true},
      {"HTTPS://store.example/x", true},
      {"market://details?id=com.example", true},
      {"http://store.example/apps/PB", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://a b", false},
      {"amzn://apps/android?p=x", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases)
    EXPECT_EQ(CrossPromotionManager::IsOpenableStoreUrl(url), ok) << url;
}

TEST(CrossPromoReply, AmazonIsAskedForAsAws) {
  EXPECT_EQ(CrossPromotionManager::PlatformField("amazon"), "aws");
  EXPECT_EQ(CrossPromotionManager::PlatformField("android"), "android");
  EXPECT_EQ(CrossPromotionManager::PlatformField("ios"), "ios");
}

TEST_F(CrossPromoTest, TheListRequestCarriesTheFourFields) {
  // The list has to be in place before LobbyStart, which is what makes the game ask for it.
  server_.SetList(Reply());
  LobbyStart();
  const auto asked = server_.ListRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            (nlohmann::json{
                {"from", "PV"}, {"display", "popup"}, {"platform", "android"}, {"data", "json"}}));
}

// The store setting enters through the base constructor, before a test body runs, so the Amazon
// case needs a fixture class of its own.
class CrossPromoAmazon : public CrossPromoTest {
 protected:
  CrossPromoAmazon() : CrossPromoTest({{"PLUMVALE_APP_STORE_MARKET", "AmazonStore"}}) {}
};

TEST_F(CrossPromoAmazon, TheAmazonStoreIsAskedForAsAws) {
  server_.SetList(Reply());
  LobbyStart();
  const auto asked = server_.ListRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].at("platform"), "aws");
}

// The cases run in order on one manager without a reset, so each expectation includes what the
// earlier replies left behind. Reordering them changes the expected values.
TEST_F(CrossPromoTest, EachReplyLeavesItsPromotion) {
  struct Case {
    const char* name;
    std::string list;
    bool available;
    const char* project;
    bool video;
  };
  // An unusable reply only lowers the availability flag. After QB the empty list gives false but
  // still QB; after RB the incomplete ZZ entry gives false and keeps both RB and its video. Only a
  // usable reply replaces the code and the video, which is why QB without a video clears the
  // earlier one.
  const std::vector<Case> cases = {
      {"a promotion with a video", Reply("clip.mp4", "PB"), true, "PB", true},
      {"the next one without a video clears the old video", Reply("", "QB"), true, "QB", false},
      {"an empty list", "[]", false, "QB", false},
      {"a promotion again", Reply("clip.mp4", "RB"), true, "RB", true},
      {"a reply without a store page",
       R"([{"destination_app":"ZZ","icon_url":"a","image_url":"b"}])", false, "RB", true},
      {"a reply that is no JSON", "<html>", false, "RB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetList(c.list);
    LobbyStart();
    EXPECT_EQ(Promo().IsCrossPromotionAvailable, c.available);
    EXPECT_EQ(Promo().TargetProjectCode, c.project);
    EXPECT_EQ(!Promo().TargetVideoUrl.empty(), c.video);
    // The video address and the local file path must appear and vanish together.
    EXPECT_EQ(!Promo().MediaFilePath().empty(), c.video);
    // Pictures and the lobby button are checked only for a usable reply, since after the others
    // the pictures of an earlier promotion may still be held.
    if (c.available) {
      ASSERT_TRUE(Promo().CM_SmallIcon);
      ASSERT_TRUE(Promo().CM_LargeBanner);
      EXPECT_EQ(Promo().CM_LargeBanner->width, 300.0f);
      EXPECT_EQ(Promo().CM_LargeBanner->height, 150.0f);
      EXPECT_TRUE(Promo().LobbyButton().visible);
      EXPECT_EQ(Promo().LobbyButton().projectCode, c.project);
    }
  }
}

TEST_F(CrossPromoTest, APictureThatDoesNotArriveLeavesNoPromotion) {
  struct Case {
    const char* name;
    const char* icon;
    const char* banner;
  };
  // This file is served but cannot be decoded, so the second case fails after the download rather
  // than at the request.
  server_.PutMedia("broken.png", "not a picture");
  for (const Case& c : {Case{"no icon", "missing.png", "banner.png"},
                        Case{"an icon that is no picture", "broken.png", "banner.png"},
                        Case{"no large picture", "icon.png", "missing.png"}}) {
    SCOPED_TRACE(c.name);
    // Each case can load one good picture. Without the reset, the banner from the second case and
    // the icon from the third would together look like a complete promotion.
    Promo().Reset();
    nlohmann::json entry = {{"destination_app", "PB"},
                            {"store_url", "https://store.example/apps/PB"},
                            {"icon_url", server_.Media(c.icon)},
                            {"image_url", server_.Media(c.banner)}};
    server_.SetList(nlohmann::json::array({entry}).dump());
    LobbyStart();
    // Both requests ran; the flag tells whichever finished last, and one of them failed.
    EXPECT_TRUE(!Promo().IsCrossPromotionAvailable || !Promo().CM_SmallIcon ||
                !Promo().CM_LargeBanner);
    // Whatever order the two requests finish in, both pictures must never be present together
    // here.
    EXPECT_FALSE(Promo().CM_SmallIcon && Promo().CM_LargeBanner);
  }
}

TEST_F(CrossPromoTest, TheVideoIsDownloadedOnceUnderItsHashedName) {
  server_.SetList(Reply("clip.mp4"));
  LobbyStart();
  const std::string name = Promo().MediaFileName;
  EXPECT_EQ(name, CrossPromoMediaFileName(server_.Media("clip.mp4")));
  EXPECT_TRUE(CacheManager::IsFileExist(name));
  // The full 4096 bytes must be on disk, so a partly written file would fail.
  EXPECT_EQ(std::filesystem::file_size(Promo().MediaFilePath()), 4096u);
  EXPECT_EQ(Promo().MediaFilePath(), CacheManager::Path() + name);
  EXPECT_TRUE(CacheManager::Path().ends_with("/QuillonplayAds/"));
  // A second lobby start finds it in the cache.
  LobbyStart();
  LobbyStart();
  // Three lobby starts have run by now: the video was fetched once and then found on disk, while
  // the icon was requested every time.
  EXPECT_EQ(server_.MediaRequests("clip.mp4"), 1);
  EXPECT_EQ(server_.MediaRequests("icon.png"), 3);
}

TEST_F(CrossPromoTest, AFailedVideoDownloadLeavesNoFile) {
  server_.SetList(Reply("gone.mp4"));
  LobbyStart();
  // A missing video does not withdraw the promotion, because the pictures are enough to offer it.
  EXPECT_TRUE(Promo().IsCrossPromotionAvailable);
  EXPECT_FALSE(CacheManager::IsFileExist(Promo().MediaFileName));
  std::error_code ec;
  // With an error code, a folder that does not exist gives an end iterator instead of an
  // exception, so the loop below simply runs zero times. Any entry, including a partial download
  // under another name, fails the test.
  const auto entries = std::filesystem::directory_iterator(CacheManager::Path(), ec);
  for (const auto& e : entries) ADD_FAILURE() << "left behind: " << e.path();
  // It is asked for again at the next start.
  LobbyStart();
  EXPECT_EQ(server_.MediaRequests("gone.mp4"), 2);
}

TEST_F(CrossPromoTest, TheLobbyIconOpensTheStorePageFiveFramesLater) {
  server_.SetList(Reply("", "PB"));
  LobbyStart();
  std::vector<std::pair<std::string, std::uint64_t>> opened;
  // The opener stands in for the device's browser and records the frame of each call, so the delay
  // can be measured.
  run_.Services().DeviceServices().SetUrlOpener([&](const std::string& url) {
    opened.emplace_back(url, run_.App().Engine().GetTime().frameCount);
    return true;
  });
  const std::uint64_t pressed = run_.App().Engine().GetTime().frameCount;
  Promo().OnPressLobbyIcon(runner_);
  // Eight frames go past the expected five, which leaves room for a second, unwanted opening to
  // show up in the count.
  for (int i = 0; i < 8; ++i) run_.App().StepFrames(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "https://store.example/apps/PB");
  // Counted from the frame of the press: pressed in frame 40, the page must open in frame 45.
  EXPECT_EQ(opened[0].second - pressed, 5u);
  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "cross_promo_landed");
  EXPECT_EQ(events[0].second, (nlohmann::json{{"from", "lobby_icon"}, {"destination", "PB"}}));
}

TEST_F(CrossPromoTest, TheLobbyHearsOfTheIconOnlyWhileItIsCurrent) {
  int heard = 0;
  Promo().onSmallIconReady = [&heard] { ++heard; };
  server_.SetList(Reply(""));
  // The counter is not cleared between scenes, so the expected values are running totals: 0 after
  // Game, then 1 after Lobby.
  for (const auto& [scene, expected] :
       std::vector<std::pair<SceneType, int>>{{SceneType::Game, 0}, {SceneType::Lobby, 1}}) {
    SceneControlManager::Instance().CurrentSceneType = scene;
    LobbyStart();
    EXPECT_EQ(heard, expected);
  }
  // The scene manager is reached through a shared instance, so the scene is set back for the tests
  // that follow.
  SceneControlManager::Instance().CurrentSceneType = SceneType::None;
}

// The entry is complete apart from its http scheme, so the refusal is tested at the tap and not in
// the parsing of the reply.
TEST_F(CrossPromoTest, AStorePageOverPlainHttpIsNotOpened) {
  nlohmann::json entry = {{"destination_app", "PB"},
                          {"store_url", "http://store.example/apps/PB"},
                          {"icon_url", server_.Media("icon.png")},
                          {"image_url", server_.Media("banner.png")}};
  server_.SetList(nlohmann::json::array({entry}).dump());
  LobbyStart();
  int opened = 0;
  run_.Services().DeviceServices().SetUrlOpener([&](const std::string&) { return ++opened > 0; });
  Promo().OnPressLobbyIcon(runner_);
  // Eight frames exceed the five-frame delay of a normal opening, so a count of zero means refused
  // and not merely too early.
  run_.App().StepFrames(8);
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace plumvale::test
