// Encodes the promotion's short video (server/xpromo/media/pebble_bay_trailer.webm): the bay of
// the promoted game's large picture, its waves running and its pebbles bobbing, drawn frame by
// frame here and encoded as VP8 (libvpx, through FFmpeg) into a WebM file. Every frame is a
// shown one: no hidden reference frames, so the file holds exactly FRAMES pictures.
//
// Built and run by make_promo_video.sh; not part of the game's build.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Both sizes are even, so the half-size chroma planes of YUV420P cover the picture exactly. 50
// frames at 25 a second last two seconds.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 160;
constexpr int FPS = 25;
constexpr int FRAMES = 50;

struct Rgb {
  double r, g, b;
};

// Clamping t lets callers pass a gradient that overshoots: v * 1.4 reaches 1 at v of about 0.71,
// and the colour stays at b from there on.
Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// x and y are fractions of the picture, r is in the stretched units Scene measures distance in,
// and phase is a fraction of the loop, so 0.25 runs a quarter ahead.
struct Pebble {
  Rgb colour;
  double x, y, r, phase;
};

// The colour at (u, v) in 0..1 of frame f: sky and sea above, sand below, pebbles on the sand.
Rgb Scene(double u, double v, int f) {
  // t stops at 49/50, because frame 50 would equal frame 0. Each motion makes a whole number of
  // cycles as t goes from 0 to 1, so the clip repeats without a jump.
  const double t = static_cast<double>(f) / FRAMES;  // one loop of every motion
  const double tau = 2.0 * M_PI;
  Rgb col = Mix({88, 196, 230}, {24, 92, 168}, v * 1.4);
  const double shore = 0.58 + 0.05 * std::sin(u * 9.0 + tau * t);
  if (v > shore) col = Mix({246, 214, 150}, {222, 180, 112}, (v - shore) * 2.5);
  // The height is cut into 18 bands and only every third may carry white, which breaks the crests
  // into separate strokes.
  if (v < shore && std::sin(u * 28 - tau * t * 2 + v * 6) > 0.9 &&
      static_cast<int>(v * 18) % 3 == 0)
    col = Mix(col, {255, 255, 255}, 0.45);
  // u is doubled because the picture is twice as wide as high; the sun is then round, with a
  // radius of 0.09 * 160, about 14 pixels.
  const double sunD = std::hypot((u - 0.82) * 2.0, v - 0.16);
  if (sunD < 0.09) col = Mix(col, {255, 236, 150}, 1.0 - sunD / 0.09 * 0.3);
  static const Pebble pebbles[] = {{{214, 96, 140}, 0.30, 0.66, 0.10, 0.0},
                                   {{250, 186, 70}, 0.52, 0.74, 0.09, 0.25},
                                   {{120, 200, 110}, 0.70, 0.64, 0.10, 0.5},
                                   {{150, 110, 210}, 0.44, 0.55, 0.07, 0.75}};
  for (const Pebble& p : pebbles) {
    const double bob = 0.03 * std::sin(tau * (t + p.phase));
    // The factors make a pebble wider than high: r = 0.10 reaches 16 pixels to each side but 12.8
    // up and down.
    const double dx = (u - p.x) * 2.0, dy = (v - p.y - bob) * 1.25;
    const double d = std::hypot(dx, dy) / p.r;
    if (d < 1.0) {
      // Only the lower right half darkens, to about 0.5 at the rim, where dx + dy is r * 1.41. The
      // highlight sits opposite, at the upper left.
      const double shade = 1.0 - 0.35 * std::max(0.0, dx + dy) / p.r;
      col = {p.colour.r * shade, p.colour.g * shade, p.colour.b * shade};
      if (std::hypot(dx + p.r * 0.35, dy + p.r * 0.35) < p.r * 0.25)
        col = Mix(col, {255, 255, 255}, 0.6);
    }
  }
  return col;
}

// Sends one frame, or null to flush, then writes each packet the encoder has ready. Draining until
// EAGAIN or EOF makes room for the next frame.
bool Encode(AVCodecContext* codec, AVFrame* frame, AVFormatContext* out, AVStream* stream) {
  if (avcodec_send_frame(codec, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  bool ok = true;
  for (;;) {
    const int rc = avcodec_receive_packet(codec, packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
    if (rc < 0) {
      ok = false;
      break;
    }
    // Frame times count in 1/25 s, but the muxer may choose another stream time base when the
    // header is written: in milliseconds, 3 becomes 120.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(out, packet) < 0) ok = false;
  }
  av_packet_free(&packet);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: promo_video_encoder OUT.webm\n");
    return 2;
  }
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "webm", argv[1]) < 0) return 1;
  const AVCodec* encoder = avcodec_find_encoder_by_name("libvpx");
  if (encoder == nullptr) return 1;
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->width = WIDTH;
  codec->height = HEIGHT;
  codec->time_base = {1, FPS};
  codec->framerate = {FPS, 1};
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->gop_size = 25;
  codec->max_b_frames = 0;
  codec->thread_count = 1;
  codec->bit_rate = 200000;
  // The flags and options have to be set before avcodec_open2, which reads them.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // The same bytes every run: no encoder or muxer stamp of its own.
  codec->flags |= AV_CODEC_FLAG_BITEXACT;
  out->flags |= AVFMT_FLAG_BITEXACT;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "auto-alt-ref", "0", 0);
  av_dict_set(&options, "lag-in-frames", "0", 0);
  av_dict_set(&options, "deadline", "good", 0);
  av_dict_set(&options, "cpu-used", "0", 0);
  const int opened = avcodec_open2(codec, encoder, &options);
  av_dict_free(&options);
  if (opened < 0) return 1;
  // Copied only after opening, when the encoder has settled its parameters, and before the header,
  // which is written from them.
  avcodec_parameters_from_context(stream->codecpar, codec);
  stream->time_base = codec->time_base;
  if (avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE) < 0) return 1;
  if (avformat_write_header(out, nullptr) < 0) return 1;

  SwsContext* scaler =
      sws_getContext(WIDTH, HEIGHT, AV_PIX_FMT_RGB24, WIDTH, HEIGHT, AV_PIX_FMT_YUV420P,
                     SWS_BICUBIC | SWS_BITEXACT, nullptr, nullptr, nullptr);
  AVFrame* frame = av_frame_alloc();
  frame->format = codec->pix_fmt;
  frame->width = WIDTH;
  frame->height = HEIGHT;
  av_frame_get_buffer(frame, 0);
  std::vector<uint8_t> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
  for (int f = 0; f < FRAMES; ++f) {
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        // Adding 0.5 samples the middle of each pixel, so u and v stay strictly between 0 and 1.
        const Rgb c = Scene((x + 0.5) / WIDTH, (y + 0.5) / HEIGHT, f);
        uint8_t* p = &rgb[(static_cast<size_t>(y) * WIDTH + x) * 3];
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 255.0));
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 255.0));
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 255.0));
      }
    }
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // fresh one in that case.
    av_frame_make_writable(frame);
    const uint8_t* src[1] = {rgb.data()};
    const int srcStride[1] = {WIDTH * 3};
    sws_scale(scaler, src, srcStride, 0, HEIGHT, frame->data, frame->linesize);
    frame->pts = f;
    if (!Encode(codec, frame, out, stream)) return 1;
  }
  // The null frame makes the encoder hand over what it still holds, which must be written before
  // the trailer.
  if (!Encode(codec, nullptr, out, stream)) return 1;
  av_write_trailer(out);
  sws_freeContext(scaler);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avio_closep(&out->pb);
  avformat_free_context(out);
  return 0;
}
