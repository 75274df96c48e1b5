#pragma once
// Decodes a local video file frame by frame into RGBA pixels (FFmpeg's libavformat, libavcodec
// and libswscale). A downloaded file is untrusted: it is opened only from the local file system,
// only in the container and codec families listed in video_decoder.cpp, and only up to
// MAX_SIDE pixels a side; anything else is refused with a reason.
//
//   platform::VideoDecoder decoder;
//   std::string why;
//   if (!decoder.Open(path, &why)) { ... }
//   platform::VideoFrame frame;
//   while (decoder.Next(frame)) { ... frame.rgba, frame.time ... }
//   decoder.Rewind();   // back to the first frame

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct VideoFrame {
  // width * height * 4 bytes r, g, b, a, the bottom row first (the textures' order).
  std::vector<uint8_t> rgba;
  // Seconds from the start of the stream.
  double time = 0.0;
};

class VideoDecoder {
 public:
  static constexpr int MAX_SIDE = 1920;
  static constexpr std::uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False (with the reason in *why) for a file that is missing, too large, not a video of the
  // accepted kinds, or whose picture is too large.
  bool Open(const std::filesystem::path& path, std::string* why = nullptr);
  void Close();
  bool IsOpen() const;

  int Width() const;
  int Height() const;
  // Frames per second as the stream declares them (25 when it declares none).
  double FrameRate() const;

  // The next frame; false at the end of the stream or on a decoding error (Failed() tells).
  bool Next(VideoFrame& frame);
  bool Failed() const;
  // Back to the first frame; false when the stream cannot seek.
  bool Rewind();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
