#pragma once
// Plays a local video file into a RenderTexture, paced by the frame clock (the headless fixed
// step included), so a run shows the same frame at the same frame count every time.
//
//   auto* player = go->AddComponent<platform::VideoPlayer>();
//   player->isLooping = true;
//   player->playOnPrepare = true;
//   player->prepareCompleted.Connect([&] { target.width = player->width(); ... });
//   player->url = path;
//   player->Prepare();            // the prepared (or error) event comes on a following frame
//
// Events fire from the player's own update: prepareCompleted once the first frame is decoded,
// loopPointReached each time the last frame has shown, errorReceived when the file does not open
// or a frame does not decode (the player then stops).

#include <memory>
#include <string>

#include "platform/render/render_texture.h"
#include "platform/runtime/component.h"
#include "platform/signal/signal.h"
#include "platform/video/video_decoder.h"

namespace platform {

class VideoPlayer : public Component {
 public:
  std::string url;
  bool isLooping = false;
  // Starts playing as soon as it is prepared.
  bool playOnPrepare = false;
  std::shared_ptr<RenderTexture> targetTexture;

  Signal<void()> prepareCompleted;
  Signal<void()> loopPointReached;
  Signal<void(const std::string& message)> errorReceived;

  void Prepare();
  void Play();
  void Pause();
  // Stops and lets the file go; the next Play or Prepare starts from the first frame.
  void Stop();

  bool isPrepared() const { return prepared_ && announced_; }
  bool isPlaying() const { return playing_; }
  int width() const { return decoder_.Width(); }
  int height() const { return decoder_.Height(); }
  // Index of the frame shown in this pass over the video (-1 before the first); counts from 0
  // again after each loop.
  long frame() const { return frame_; }
  // Frames shown since Prepare, across loops.
  long framesShown() const { return shown_; }
  int loopCount() const { return loops_; }
  // Seconds played in this pass.
  double time() const { return clock_; }

 protected:
  void Update() override;
  void OnDestroy() override { Stop(); }

 private:
  void Present();
  bool Advance();
  void Fail(const std::string& message);

  VideoDecoder decoder_;
  VideoFrame next_;
  bool hasNext_ = false;
  bool prepared_ = false;
  bool announced_ = false;
  bool playing_ = false;
  bool wantPlay_ = false;
  std::string pendingError_;
  double clock_ = 0.0;
  double lastTime_ = 0.0;
  long frame_ = -1;
  long shown_ = 0;
  int loops_ = 0;
};

}  // namespace platform
