#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"

namespace platform {

// A plain RGBA image in memory (bytes r, g, b, a per pixel, rows top to bottom, not premultiplied).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  Color32 At(int x, int y) const;
  void Set(int x, int y, Color32 c);

  // Writes a PNG file; false (with a log line) when the file cannot be written.
  bool WritePng(const std::string& path) const;
  // Reads a PNG file; an empty image when it cannot be read.
  static Bitmap ReadPng(const std::string& path);
  // Decodes PNG bytes held in memory; an empty image when they are no PNG or the picture is
  // larger than maxSide pixels on a side.
  static Bitmap DecodePng(std::string_view bytes, int maxSide = 4096);
};

}  // namespace platform
