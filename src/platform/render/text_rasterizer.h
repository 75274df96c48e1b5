#pragma once

#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/color.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

inline int HorizontalOf(TextAnchor a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
inline int VerticalOf(TextAnchor a) {
  return static_cast<int>(a) / 3;
}  // 0 top, 1 middle, 2 bottom

// A two-colour vertical gradient over each line of text; `offset` 0.5 gives exactly the two colours
// at the top and bottom of a line, more pulls the bottom towards the top colour.
struct TextGradient {
  bool enabled = false;
  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};
  float offset = 0.5f;
  // Colours at the top and the bottom of a line.
  Color32 TopCorner() const;
  Color32 BottomCorner() const;
};

struct TextStyle {
  float fontSize = 32;  // text units
  Color32 color;
  bool bold = false;
  bool italic = false;
  bool richText = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float maxWidth = 0;  // text units; 0 = no wrapping
  float lineSpacing = 1;
  float outlineWidth = 0;  // text units
  Color32 outlineColor{0, 0, 0, 255};
  TextGradient gradient;
  float pixelsPerUnit = 1;  // how many pixels a text unit covers on screen
};

// A label drawn into pixels, with its size in text units.
struct TextImage {
  Bitmap image;
  float width = 0, height = 0;  // text units
  int lineCount = 0;
  std::vector<float> lineWidths;  // text units
};

class FontLibrary;

class TextRasterizer {
 public:
  static TextImage Render(FontLibrary& fonts, const std::string& text, const TextStyle& style);
  // Size the text would take, in text units, without drawing it.
  static void Measure(FontLibrary& fonts, const std::string& text, const TextStyle& style,
                      float& width, float& height, int* lines = nullptr);
};

}  // namespace platform
