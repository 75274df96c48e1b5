// The app-quit popup with its promotion area, against plumvale-server's promotion.
#include "ui/popups/popup_app_quit_cross_promotion.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/runtime/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_player.h"
#include "support/cross_promo_fixture.h"
#include "ui/popup_manager.h"
#include "ui/popups/reward_setting_quit_templates.h"
#include "ui/ui_manager.h"

namespace plumvale::test {
namespace {

// Checks what the quit popup's promotion area shows, reports and opens, depending on what the
// promotion server offered. The fixture builds a scene with the managers and swaps the device's
// URL opener for one that records each address with its frame number. A test sets the server's
// reply first, then calls LobbyStart to fetch it, and only then opens the popup, whose handler
// picks a video, a picture or nothing. Events are read back as the analytics service received
// them, so their order and parameters are checked too.
class QuitPopup : public CrossPromoTest {
 protected:
  QuitPopup() {
    // Registered before any test opens the popup, because the manager builds it from its template.
    RewardSettingQuitTemplates::RegisterAll();
    run_.App().BuildScene("First", [this](platform::Scene&) {
      popups_ = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    });
    run_.Step();
    // Nothing leaves the test: the address is only stored, and true reports it as opened. The
    // frame number lets a test measure the delay after a tap.
    run_.Services().DeviceServices().SetUrlOpener([this](const std::string& url) {
      opened_.emplace_back(url, run_.App().Engine().GetTime().frameCount);
      return true;
    });
  }
  // The quit request is held statically, so without this reset a test that quits would affect the
  // next one.
  ~QuitPopup() override { platform::Application::ResetQuit(); }

  // Steps one frame after opening, so the tests see the popup after its first update. The result
  // is null if nothing opened or the popup has another type.
  PopupAppQuitCrossPromotion* Open() {
    auto* popup = dynamic_cast<PopupAppQuitCrossPromotion*>(
        popups_->Open(PopupType::PopupAppQuitCrossPromotion, {.enableBlocking = true}));
    run_.Step();
    return popup;
  }
  // The promotion's events as the analytics service received them.
  std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    // Other events are left out, so the lists expected below do not depend on what else the app
    // reports.
    for (const auto& [name, params] : SentEvents())
      if (name.starts_with("cross_promo")) out.push_back(name + " " + params.dump());
    return out;
  }

  PopupManager* popups_ = nullptr;
  std::vector<std::pair<std::string, std::uint64_t>> opened_;
};

TEST_F(QuitPopup, BeforeAnyReplyTheImpressionIsSentAndTheAreaStaysHidden) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->crossPromoQuitPopupHandler);
  EXPECT_FALSE(popup->crossPromoQuitPopupHandler->IsShowing());
  EXPECT_FALSE(popup->crossPromoQuitPopupHandler->_goCanvas->ActiveSelf());
  // The impression goes out even though no promotion is known yet, with an empty destination.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{
                              R"(cross_promo_impression {"destination":"","from":"quit_popup"})"}));
}

TEST_F(QuitPopup, APromotionWithoutAVideoShowsItsPictureAtItsShape) {
  // An empty media name stands for a promotion without a video. The reply has to be in place
  // before LobbyStart fetches it.
  server_.SetList(Reply(""));
  LobbyStart();
  auto* popup = Open();
  const auto& handler = popup->crossPromoQuitPopupHandler;
  ASSERT_TRUE(handler->IsShowing());
  EXPECT_EQ(handler->_rawImage->sprite, Promo().CM_LargeBanner);
  EXPECT_TRUE(handler->_button->IsEnabled());
  const platform::RectTransform* rt = platform::RectOf(handler->_rawImage->GetGameObject());
  // The height follows from the picture's shape: 300 / 150 = 2, so the area is half as high as it
  // is wide.
  EXPECT_FLOAT_EQ(rt->sizeDelta.y, rt->sizeDelta.x / 2.0f) << "a 300 x 150 picture";
}

std::string Trailer() {
  // Opened in binary mode so that no byte of the video is translated on the way.
  std::ifstream in(
      std::string(PLUMVALE_SOURCE_DIR) + "/server/xpromo/media/pebble_bay_trailer.webm",
      std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(QuitPopup, ACachedVideoPlaysInTheAreaLoopsAndStopsWithThePopup) {
  server_.PutMedia("trailer.webm", Trailer());
  server_.SetList(Reply("trailer.webm"));
  LobbyStart();
  // Makes sure the download has reached the cache; otherwise a failure further down could not be
  // told from a missing file.
  ASSERT_TRUE(std::filesystem::exists(Promo().MediaFilePath()));
  auto* popup = Open();
  // These are Refs because the test goes on looking at the video after its popup has closed and
  // may be destroyed.
  platform::Ref<CrossPromoQuitPopupHandler> handler = popup->crossPromoQuitPopupHandler;
  platform::Ref<platform::VideoPlayer> video = handler->_videoPlayer;
  ASSERT_TRUE(video);
  ASSERT_TRUE(run_.App().StepUntil([&] { return handler->IsShowingVideo(); }, 10));
  EXPECT_TRUE(handler->_button->IsEnabled());
  EXPECT_EQ(handler->_renderTexture->width, 320);
  EXPECT_EQ(handler->_renderTexture->height, 160);
  EXPECT_EQ(handler->_rawImage->sprite->texture, handler->_renderTexture->Texture());
  ASSERT_TRUE(video->isPlaying());
  // The count of shown frames must grow, since isPlaying alone would also hold for a video stuck
  // on one picture.
  const long first = video->framesShown();
  run_.App().StepFrames(10);
  EXPECT_GT(video->framesShown(), first);
  // The template loops it: a second pass begins after two seconds.
  ASSERT_TRUE(run_.App().StepUntil([&] { return video->loopCount() == 1; }, 150));
  EXPECT_TRUE(video->isPlaying());

  popups_->Close();
  // Either outcome counts as stopped: the player is destroyed with its popup, or it still exists
  // and no longer plays.
  ASSERT_TRUE(run_.App().StepUntil([&] { return !video || !video->isPlaying(); }, 100));
  if (video) {
    EXPECT_EQ(video->frame(), -1);
  }
  // Opened again, the promotion plays from its first picture.
  popup = Open();
  // Reopening may build a new popup, so the handler is fetched again instead of using the earlier
  // Ref.
  handler = popup->crossPromoQuitPopupHandler;
  ASSERT_TRUE(run_.App().StepUntil([&] { return handler->IsShowingVideo(); }, 10));
  // One frame of leeway, because playback may have moved on by the time the wait notices the
  // video.
  EXPECT_LE(handler->_videoPlayer->frame(), 1);
}

TEST_F(QuitPopup, AVideoThatIsNotCachedShowsThePicture) {
  server_.SetList(Reply("missing.mp4"));
  LobbyStart();
  // The server has no such file, so the cache must be empty here for the fallback to the picture
  // to be what is tested.
  ASSERT_FALSE(std::filesystem::exists(Promo().MediaFilePath()));
  auto* popup = Open();
  const auto& handler = popup->crossPromoQuitPopupHandler;
  EXPECT_TRUE(handler->IsShowing());
  EXPECT_FALSE(handler->IsShowingVideo());
  EXPECT_EQ(handler->_rawImage->sprite, Promo().CM_LargeBanner);
  EXPECT_FALSE(handler->_videoPlayer->isPlaying());
}

// The video's error event does nothing: a cached file that is no video leaves the area hidden,
// and the quit question still works.
TEST_F(QuitPopup, ACachedFileThatIsNoVideoLeavesTheAreaHidden) {
  server_.SetList(Reply("clip.mp4"));
  LobbyStart();
  // Unlike the missing video above, this file is in the cache, so the handler chooses the video
  // and there is no fallback to the picture.
  ASSERT_TRUE(std::filesystem::exists(Promo().MediaFilePath()));
  auto* popup = Open();
  // Gives the player a few frames to try the file before the area is checked.
  run_.App().StepFrames(5);
  EXPECT_FALSE(popup->crossPromoQuitPopupHandler->IsShowing());
  EXPECT_FALSE(popup->crossPromoQuitPopupHandler->_videoPlayer->isPlaying());
  popup->OnEventOK();
  EXPECT_TRUE(run_.Services().DeviceServices().QuitRequested());
}

TEST_F(QuitPopup, ATapReportsTheLandingAndOpensTheStorePageFiveFramesLater) {
  server_.SetList(Reply("", "PB"));
  LobbyStart();
  // The download button and the promotion area must behave alike, so both go through the same
  // checks.
  for (bool byDownloadButton : {false, true}) {
    SCOPED_TRACE(byDownloadButton);
    opened_.clear();
    auto* popup = Open();
    const std::uint64_t tapped = run_.App().Engine().GetTime().frameCount;
    if (byDownloadButton)
      popup->OnPressDownload();
    else
      popup->crossPromoQuitPopupHandler->_button->onClick.Invoke();
    // Runs past the expected fifth frame, so a second opening shortly after the first would show
    // up in the count.
    run_.App().StepFrames(8);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].first, "https://store.example/apps/PB");
    // With a tap in frame 100, the address must be opened in frame 105, neither sooner nor later.
    EXPECT_EQ(opened_[0].second - tapped, 5u);
    // Closing the popup makes the second round open it anew, which is why the expected events hold
    // two impressions and two landings.
    popups_->CloseAllPopup(false);
  }
  EXPECT_EQ(EventNames(), (std::vector<std::string>{
                              R"(cross_promo_impression {"destination":"PB","from":"quit_popup"})",
                              R"(cross_promo_landed {"destination":"PB","from":"quit_popup"})",
                              R"(cross_promo_impression {"destination":"PB","from":"quit_popup"})",
                              R"(cross_promo_landed {"destination":"PB","from":"quit_popup"})"}));
}

TEST_F(QuitPopup, OkQuitsAndCloseOnlyCloses) {
  auto* popup = Open();
  popup->OnEventClose();
  EXPECT_EQ(popups_->OpenCount(), 0);
  // Checked before the ok below, which sets the request.
  EXPECT_FALSE(run_.Services().DeviceServices().QuitRequested());
  popup = Open();
  popup->OnEventOK();
  EXPECT_TRUE(run_.Services().DeviceServices().QuitRequested());
}

}  // namespace
}  // namespace plumvale::test
