/*
 * Opens a local video through FFmpeg, checks it against limits on file size, format, codec and
 * picture size, and hands out its frames one at a time as RGBA pixels. Open builds everything in a
 * local State and moves it into state_ only after the last check, so a refused file leaves the
 * decoder closed. Next alternates between taking frames from the codec and feeding it packets
 * until a frame comes out, the stream ends or an error sets the failed flag, which stops further
 * decoding until Rewind or a new Open.
 */
#include "platform/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <system_error>

namespace platform {

namespace {

// Containers and codecs a promotion video may come in; FFmpeg refuses every other one before it
// parses a byte of it.
constexpr const char* FORMATS = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// FFmpeg matches this list against decoder names, while AcceptedCodec checks the id of the decoder
// chosen for the stream. A new codec has to be added to both.
constexpr const char* CODECS = "h264,hevc,mpeg4,vp8,vp9,av1";

bool AcceptedCodec(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9:
    case AV_CODEC_ID_AV1:
      return true;
    default:
      return false;
  }
}

void SetWhy(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

// Owns the FFmpeg objects of one open video. The release functions accept null, so the destructor
// also cleans up a State that Open abandons half built.
struct VideoDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool draining = false;
  bool failed = false;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

VideoDecoder::VideoDecoder() = default;
// Defined here and not in the header because unique_ptr needs the complete State type to delete
// it.
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Close() { state_.reset(); }
bool VideoDecoder::IsOpen() const { return state_ != nullptr; }
int VideoDecoder::Width() const { return state_ ? state_->codec->width : 0; }
int VideoDecoder::Height() const { return state_ ? state_->codec->height : 0; }
bool VideoDecoder::Failed() const { return state_ != nullptr && state_->failed; }

double VideoDecoder::FrameRate() const {
  if (!state_) return 0.0;
  // A rate of 30000/1001 gives about 29.97. A zero denominator, a zero rate or one of 1000 and
  // more falls back to 25, so callers can divide by the result.
  const AVRational r = state_->format->streams[state_->stream]->avg_frame_rate;
  const double fps = r.den != 0 ? av_q2d(r) : 0.0;
  return fps > 0.0 && fps < 1000.0 ? fps : 25.0;
}

bool VideoDecoder::Open(const std::filesystem::path& path, std::string* why) {
  Close();
  // This level is global to the process, so it silences FFmpeg's messages for its other users as
  // well.
  av_log_set_level(AV_LOG_QUIET);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    SetWhy(why, "no such file");
    return false;
  }
  if (size > MAX_FILE_BYTES) {
    SetWhy(why, "the file is larger than a promotion video may be");
    return false;
  }
  auto s = std::make_unique<State>();
  s->format = avformat_alloc_context();
  if (s->format == nullptr) {
    SetWhy(why, "out of memory");
    return false;
  }
  // The context is allocated by hand so that the whitelists are in place before the file is read.
  // The strings are duplicated because FFmpeg frees them together with the context.
  s->format->format_whitelist = av_strdup(FORMATS);
  s->format->codec_whitelist = av_strdup(CODECS);
  s->format->protocol_whitelist = av_strdup("file");
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int rc = avformat_open_input(&s->format, path.c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it must be freed on success and
  // failure alike.
  av_dict_free(&options);
  // A failed avformat_open_input has already freed the context and set the pointer to null, so
  // State's destructor does not free it twice.
  if (rc < 0) {
    SetWhy(why, "not a video of the accepted kinds (" + AvError(rc) + ")");
    return false;
  }
  if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
    SetWhy(why, "the stream does not read (" + AvError(rc) + ")");
    return false;
  }
  const AVCodec* decoder = nullptr;
  s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->stream < 0 || decoder == nullptr || !AcceptedCodec(decoder->id)) {
    SetWhy(why, "no picture stream of an accepted codec");
    return false;
  }
  s->codec = avcodec_alloc_context3(decoder);
  if (s->codec == nullptr ||
      avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar) < 0) {
    SetWhy(why, "the codec does not start");
    return false;
  }
  // One thread: decoding stays on the frame's own thread and every run decodes alike.
  s->codec->thread_count = 1;
  // Checked before avcodec_open2, so a picture with a missing or excessive size is refused before
  // the decoder starts.
  if (s->codec->width <= 0 || s->codec->height <= 0 || s->codec->width > MAX_SIDE ||
      s->codec->height > MAX_SIDE) {
    SetWhy(why, "the picture size is out of range");
    return false;
  }
  if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
    SetWhy(why, "the codec does not start (" + AvError(rc) + ")");
    return false;
  }
  s->packet = av_packet_alloc();
  s->frame = av_frame_alloc();
  if (s->packet == nullptr || s->frame == nullptr) {
    SetWhy(why, "out of memory");
    return false;
  }
  state_ = std::move(s);
  return true;
}

bool VideoDecoder::Next(VideoFrame& out) {
  if (!state_ || state_->failed) return false;
  State& s = *state_;
  for (;;) {
    int rc = avcodec_receive_frame(s.codec, s.frame);
    if (rc == 0) {
      const int w = s.codec->width;
      const int h = s.codec->height;
      // A stream whose picture changes size part way is refused: the texture keeps its size.
      if (s.frame->width != w || s.frame->height != h) {
        s.failed = true;
        return false;
      }
      // Returns the same scaler while size and pixel format stay the same, and otherwise frees it
      // and makes another, so the result must always replace the stored pointer.
      s.scaler =
          sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h,
                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (s.scaler == nullptr) {
        s.failed = true;
        return false;
      }
      out.rgba.resize(static_cast<size_t>(w) * h * 4);
      // Written from the last row up: the textures keep their bottom row first.
      uint8_t* dst[4] = {out.rgba.data() + static_cast<size_t>(h - 1) * w * 4, nullptr, nullptr,
                         nullptr};
      // The negative stride walks backwards through the buffer. For a 4 by 3 picture the first row
      // goes to byte 32, the next to 16 and the last to 0.
      int stride[4] = {-w * 4, 0, 0, 0};
      sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, dst, stride);
      const AVStream* stream = s.format->streams[s.stream];
      const int64_t pts = s.frame->best_effort_timestamp;
      const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
      // Timestamps count in units of the stream's time base: 93000 with a start of 3000 and a base
      // of 1/90000 is 1 second. A frame without a timestamp is placed one frame interval after the
      // time already in out, so pass the same VideoFrame to successive calls.
      out.time = pts != AV_NOPTS_VALUE
                     ? static_cast<double>(pts - start) * av_q2d(stream->time_base)
                     : out.time + 1.0 / FrameRate();
      av_frame_unref(s.frame);
      return true;
    }
    if (rc == AVERROR_EOF) return false;
    // EAGAIN is no error: the codec needs more packets before it can give a frame.
    if (rc != AVERROR(EAGAIN)) {
      s.failed = true;
      return false;
    }
    if (s.draining) return false;
    rc = av_read_frame(s.format, s.packet);
    if (rc == AVERROR_EOF) {
      s.draining = true;
      // A null packet tells the codec that the input has ended. The loop then collects the frames
      // it still holds back until it reports the end itself.
      avcodec_send_packet(s.codec, nullptr);
      continue;
    }
    if (rc < 0) {
      s.failed = true;
      return false;
    }
    // Packets of other streams, such as sound, are read and dropped. Each packet read holds a
    // reference, so both paths release it.
    if (s.packet->stream_index == s.stream && avcodec_send_packet(s.codec, s.packet) < 0) {
      av_packet_unref(s.packet);
      s.failed = true;
      return false;
    }
    av_packet_unref(s.packet);
  }
}

bool VideoDecoder::Rewind() {
  if (!state_) return false;
  State& s = *state_;
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  // Discards frames left from before the seek and takes the codec out of its drained state, in
  // which it would accept no more packets. When the seek fails, the flags stay as they were.
  avcodec_flush_buffers(s.codec);
  s.draining = false;
  s.failed = false;
  return true;
}

}  // namespace platform
