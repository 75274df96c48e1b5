#pragma once
// What --frame-stats prints when the run ends: the CPU each frame took (event pump, game, drawing
// and present together), the draw calls and screens of pixels of the frames that were drawn,
// how long after the process started the first frame was drawn, and the peak memory.
//
//   frame stats: 300 frames, 298 drawn; cpu per frame p50 3.1 ms, p99 6.4 ms; per drawn frame
//   121 draw calls, 1.7 screens of pixels; first frame 182 ms after start; peak memory 81 MB;
//   renderer software

#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace plumvale::app {

class FrameStats {
 public:
  FrameStats();
  // Marks the end of a frame; the backend drew it when its frame count moved on.
  void EndFrame(const platform::RenderStats& backend);
  void Print(std::FILE* out, const std::string& renderer, int screenPixels) const;

  static double ProcessSecondsSinceStart();

 private:
  double lastCpu_;
  std::vector<double> cpuMs_;
  platform::RenderStats last_;
  long drawn_ = 0;
  double drawCalls_ = 0, pixels_ = 0;
  double firstFrameMs_ = -1;
};

}  // namespace plumvale::app
