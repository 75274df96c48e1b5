#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/runtime/vec.h"

namespace platform {

// Four bytes r, g, b, a: what the backends draw with.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  Color ToColor() const { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;

  // Per channel as fractions of 255, the way vertex colours are mixed.
  static Color32 Lerp(const Color32& x, const Color32& y, float t) {
    return Color32(Color::Lerp(x.ToColor(), y.ToColor(), std::clamp(t, 0.0f, 1.0f)));
  }
  // "#RRGGBB" or "#RRGGBBAA" (the hash is optional); false on anything else.
  static bool Parse(const char* text, Color32& out);

 private:
  static uint8_t ToByte(float v) {
    float c = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint8_t>(c);
  }
};

inline bool Color32::Parse(const char* text, Color32& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  int n = 0;
  while (text[n]) {
    if (hex(text[n]) < 0) return false;
    ++n;
  }
  if (n != 6 && n != 8) return false;
  auto byte = [&](int i) { return static_cast<uint8_t>(hex(text[i]) * 16 + hex(text[i + 1])); };
  out = Color32(byte(0), byte(2), byte(4), n == 8 ? byte(6) : 255);
  return true;
}

}  // namespace platform
