// The video layer: the promotion's own video decoded headless, frames paced by the frame clock,
// looping, stopping, and files that are no video of an accepted kind refused.
#include "platform/video/video_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/game_object.h"
#include "support/headless_app.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace plumvale::test {
namespace {

const std::string TRAILER =
    std::string(PLUMVALE_SOURCE_DIR) + "/server/xpromo/media/pebble_bay_trailer.webm";

TEST(VideoDecoder, ThePromotionVideoDecodesFrameByFrameAndRewinds) {
  platform::VideoDecoder decoder;
  std::string why;
  ASSERT_TRUE(decoder.Open(TRAILER, &why)) << why;
  EXPECT_EQ(decoder.Width(), 320);
  EXPECT_EQ(decoder.Height(), 160);
  EXPECT_DOUBLE_EQ(decoder.FrameRate(), 25.0);
  platform::VideoFrame frame;
  std::vector<double> times;
  std::vector<uint8_t> first;
  while (decoder.Next(frame)) {
    ASSERT_EQ(frame.rgba.size(), 320u * 160u * 4u);
    if (times.empty()) first = frame.rgba;
    times.push_back(frame.time);
  }
  EXPECT_FALSE(decoder.Failed());
  ASSERT_EQ(times.size(), 50u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i / 25.0, 1e-6) << i;
  // The sky is at the top: the bottom row, first in the buffer, is sand.
  EXPECT_GT(first[0], first[2]);
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.Next(frame));
  EXPECT_NEAR(frame.time, 0.0, 1e-6);
  EXPECT_EQ(frame.rgba, first);
}

TEST(VideoDecoder, RefusesWhatIsNoVideoOfAnAcceptedKind) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"noise.mp4", std::string(4096, 'v')},
      {"empty.mp4", ""},
      // A playlist would reach for other files and the network; its kind is not accepted.
      {"list.m3u8", "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:1/a.ts\n"},
      {"picture.png", "\x89PNG\r\n\x1a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir.path() / c.name, std::ios::binary) << c.bytes;
    platform::VideoDecoder decoder;
    std::string why;
    EXPECT_FALSE(decoder.Open(dir.path() / c.name, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decoder.IsOpen());
  }
  platform::VideoDecoder decoder;
  EXPECT_FALSE(decoder.Open(dir.path() / "missing.mp4"));
}

class VideoPlayerTest : public AppTest {
 protected:
  platform::VideoPlayer* MakePlayer(bool loop) {
    auto* player = platform::GameObject::Create("Video")->AddComponent<platform::VideoPlayer>();
    player->isLooping = loop;
    player->prepareCompleted.Connect([this, player] {
      ++prepared;
      target = std::make_shared<platform::RenderTexture>(player->width(), player->height(), 24);
      target->Create();
      player->targetTexture = target;
    });
    player->loopPointReached.Connect([this] { ++loopPoints; });
    player->errorReceived.Connect([this](const std::string& m) { errors.push_back(m); });
    return player;
  }
  std::shared_ptr<platform::RenderTexture> target;
  int prepared = 0;
  int loopPoints = 0;
  std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, FramesAdvanceWithTheFrameClockLoopAndStop) {
  platform::VideoPlayer* player = MakePlayer(true);
  player->url = TRAILER;
  player->Prepare();
  // The prepared event comes with the player's next update.
  EXPECT_EQ(prepared, 0);
  player->Play();
  app.StepFrames(1);
  ASSERT_EQ(prepared, 1);
  ASSERT_TRUE(player->isPlaying());
  EXPECT_EQ(player->frame(), 0);
  // 50 frames a second against 25 pictures a second: a new picture every other frame.
  app.StepFrames(20);
  EXPECT_EQ(player->frame(), 10);
  const long before = player->framesShown();
  app.StepFrames(2);
  EXPECT_EQ(player->framesShown(), before + 1);

  // Two seconds make one pass; the loop starts again from the first picture.
  ASSERT_TRUE(app.StepUntil([&] { return player->loopCount() == 1; }, 200));
  EXPECT_EQ(loopPoints, 1);
  EXPECT_LE(player->frame(), 1);
  EXPECT_TRUE(player->isPlaying());
  ASSERT_TRUE(app.StepUntil([&] { return player->loopCount() == 2; }, 200));
  EXPECT_EQ(player->framesShown(), 50 * 2 + player->frame() + 1);

  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->frame(), -1);
  app.StepFrames(10);
  EXPECT_EQ(player->framesShown(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, WithoutLoopingItStopsOnItsLastPicture) {
  platform::VideoPlayer* player = MakePlayer(false);
  player->playOnPrepare = true;
  player->url = TRAILER;
  player->Prepare();
  ASSERT_TRUE(app.StepUntil([&] { return loopPoints == 1; }, 200));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->frame(), 49);
  app.StepFrames(10);
  EXPECT_EQ(player->framesShown(), 50);
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoReportsAnErrorAndShowsNothing) {
  TempDir dir;
  std::ofstream(dir.path() / "clip.mp4", std::ios::binary) << std::string(4096, 'v');
  platform::VideoPlayer* player = MakePlayer(true);
  player->playOnPrepare = true;
  player->url = (dir.path() / "clip.mp4").string();
  LogCapture log;
  player->Prepare();
  app.StepFrames(2);
  EXPECT_EQ(prepared, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->framesShown(), 0);
}

}  // namespace
}  // namespace plumvale::test
