#include "platform/video/video_player.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/runtime/time.h"

namespace platform {

namespace {
// A picture due within this much of the clock shows now: the frame clock's steps are floats.
constexpr double DUE_SLACK = 1e-4;
}  // namespace

void VideoPlayer::Prepare() {
  Stop();
  std::string why;
  if (!decoder_.Open(url, &why)) {
    pendingError_ = why.empty() ? "the video does not open" : why;
    return;
  }
  hasNext_ = decoder_.Next(next_);
  if (!hasNext_) {
    decoder_.Close();
    pendingError_ = "the video has no frame that decodes";
    return;
  }
  prepared_ = true;
}

void VideoPlayer::Play() {
  if (!prepared_) {
    if (pendingError_.empty()) Prepare();
    wantPlay_ = true;
    return;
  }
  if (announced_) {
    playing_ = true;
  } else {
    wantPlay_ = true;
  }
}

void VideoPlayer::Pause() {
  playing_ = false;
  wantPlay_ = false;
}

void VideoPlayer::Stop() {
  decoder_.Close();
  hasNext_ = false;
  prepared_ = announced_ = playing_ = wantPlay_ = false;
  pendingError_.clear();
  clock_ = lastTime_ = 0.0;
  frame_ = -1;
  shown_ = 0;
  loops_ = 0;
}

void VideoPlayer::Fail(const std::string& message) {
  Log::Warning("video " + url + ": " + message);
  Stop();
  errorReceived(message);
}

void VideoPlayer::Update() {
  if (!pendingError_.empty()) {
    const std::string message = pendingError_;
    Fail(message);
    return;
  }
  if (!prepared_) return;
  if (!announced_) {
    announced_ = true;
    prepareCompleted();
    // A handler may have stopped the player.
    if (!prepared_) return;
    if (playOnPrepare || wantPlay_) playing_ = true;
    wantPlay_ = false;
  }
  if (!playing_) return;
  if (frame_ < 0) {
    Present();
    return;
  }
  clock_ += Time::UnscaledDeltaTime();
  // A slow frame shows the latest picture due rather than every one it passed.
  while (playing_ && Advance()) {
  }
}

// Shows the decoded frame when it is due and decodes the one after it; false when nothing more
// is due this frame.
bool VideoPlayer::Advance() {
  if (!hasNext_) {
    // The last frame has had its time: the end of this pass.
    const double length = lastTime_ + 1.0 / decoder_.FrameRate();
    if (clock_ + DUE_SLACK < length) return false;
    loopPointReached();
    if (!prepared_) return false;
    if (!isLooping || !decoder_.Rewind() || !(hasNext_ = decoder_.Next(next_))) {
      playing_ = false;
      return false;
    }
    ++loops_;
    clock_ = std::max(0.0, clock_ - length);
    frame_ = -1;
    Present();
    return true;
  }
  if (next_.time > clock_ + DUE_SLACK) return false;
  Present();
  return true;
}

void VideoPlayer::Present() {
  if (targetTexture && targetTexture->IsCreated()) {
    const std::shared_ptr<Texture2D>& t = targetTexture->Texture();
    if (t->width() == decoder_.Width() && t->height() == decoder_.Height())
      t->LoadRawTextureData(next_.rgba);
  }
  lastTime_ = next_.time;
  ++frame_;
  ++shown_;
  hasNext_ = decoder_.Next(next_);
  if (!hasNext_ && decoder_.Failed()) Fail("a frame does not decode");
}

}  // namespace platform
