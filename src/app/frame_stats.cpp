/*
 * Samples the CPU time of each frame and the drawing work of the frames that were drawn, and sums
 * them up in one line. EndFrame belongs at the end of each frame, because it works by subtracting
 * the running totals of the call before. Frames without drawing still add a CPU sample, so the
 * percentiles cover them while the drawing averages do not.
 */
#include "app/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace plumvale::app {

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 10 samples, 0.5 picks index 5 and 0.99 picks 9; min keeps a share of 1 inside the list.
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
  return values[at];
}

}  // namespace

// The process's start time is in /proc/self/stat (field 22, clock ticks since boot), so the time
// the loader spent on the shared objects counts too.
double FrameStats::ProcessSecondsSinceStart() {
  std::ifstream in("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // The command name in field 2 stands in parentheses and may itself hold spaces or ")", so
  // counting starts after the last one, at field 3.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Fields from the third on; the start time is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i != 22) continue;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
  }
  return -1;
}

FrameStats::FrameStats() : lastCpu_(ProcessCpuSeconds()) {}

void FrameStats::EndFrame(const platform::RenderStats& backend) {
  const double cpu = ProcessCpuSeconds();
  // The first sample runs from the construction of this object.
  cpuMs_.push_back((cpu - lastCpu_) * 1000.0);
  lastCpu_ = cpu;
  if (backend.frames != last_.frames) {
    ++drawn_;
    drawCalls_ += backend.drawCalls - last_.drawCalls;
    pixels_ += backend.pixels - last_.pixels;
    if (firstFrameMs_ < 0) firstFrameMs_ = ProcessSecondsSinceStart() * 1000.0;
  }
  last_ = backend;
}

void FrameStats::Print(std::FILE* out, const std::string& renderer, int screenPixels) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Dividing by 1 when nothing was drawn prints zeros instead of dividing by zero.
  const double drawn = drawn_ > 0 ? static_cast<double>(drawn_) : 1.0;
  std::fprintf(out,
               "frame stats: %zu frames, %ld drawn; cpu per frame p50 %.2f ms, p99 %.2f ms; per "
               "drawn frame %.0f draw calls, %.2f screens of pixels; first frame %.0f ms after "
               "start; peak memory %.0f MB; renderer %s\n",
               cpuMs_.size(), drawn_, Percentile(cpuMs_, 0.5), Percentile(cpuMs_, 0.99),
               drawCalls_ / drawn, screenPixels > 0 ? pixels_ / drawn / screenPixels : 0.0,
               firstFrameMs_, static_cast<double>(usage.ru_maxrss) / 1024.0, renderer.c_str());
}

}  // namespace plumvale::app
