#pragma once

#include <string>

#include "platform/render/bitmap.h"

namespace platform {

// What an SVG of ours says about itself besides its picture (attributes on the root element:
// data-pivot="x y", data-ppu="100", data-border="left bottom right top").
struct SvgInfo {
  float width = 0, height = 0;  // art pixels
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100;
  float border[4] = {0, 0, 0, 0};
};

class SvgRasterizer {
 public:
  // Reads the size and our attributes; false (with a log line) when the file is no readable SVG.
  static bool ReadInfo(const std::string& path, SvgInfo& info);
  // Draws the SVG at `scale` pixels per art pixel; an empty image on failure.
  static Bitmap Rasterize(const std::string& path, float scale, SvgInfo* info = nullptr);
  // Draws the SVG into exactly width x height pixels.
  static Bitmap RasterizeToSize(const std::string& path, int width, int height);
};

}  // namespace platform
