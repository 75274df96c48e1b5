#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct Color32;

// Linear colour with components from 0 to 1; the form game code and tweens work in.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  static Color Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Four bytes r, g, b, a: what the backends draw with.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;

  // Per channel as fractions of 255, the way vertex colours are mixed.
  static Color32 Lerp(const Color32& x, const Color32& y, float t) {
    return Color32(Color::Lerp(x.ToColor(), y.ToColor(), t));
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
