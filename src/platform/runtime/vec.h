// Small value types shared by the whole engine layer: 2- and 3-component vectors and an RGBA
// colour with float channels. Plain aggregates so they stay cheap to copy and compare.
#pragma once

#include <cmath>

namespace platform {

// Starts at (0, 0). Operators work per component and return new values; only += and -= change the
// vector in place.
struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison without tolerance: results that differ by rounding are unequal, and so is a
  // vector holding NaN to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  // Needed because the other constructors suppress the implicit default one.
  constexpr Vec3() = default;
  // Leaving out z puts the point at depth 0.
  constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v)
      : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit on purpose, like a 2D point

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  // Drops z; unlike the conversion from Vec2, this direction has to be asked for.
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Multiplies component by component, as nested scales combine: (2, 3, 4) and (1, 0.5, 2) give
  // (2, 1.5, 8).
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t isn't clamped, so values outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }
};

// Defaults to opaque white. Channels are not limited to 0 to 1 here.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr bool operator==(const Color&) const = default;
  // Mixes alpha like the other channels, also without clamping t. Halfway from White to Clear is
  // 0.5 in all four channels, so the colour darkens while it fades.
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  // Transparent black, not transparent white, which matters when blending towards it.
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

}  // namespace platform
