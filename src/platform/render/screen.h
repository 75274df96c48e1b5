#pragma once

namespace platform {

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown
};
enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

// The game screen: the window (bars only beyond the aspects below), or the offscreen surface.
// Sizes are pixels; the app keeps them current.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static DeviceOrientation deviceOrientation() { return deviceOrientation_; }
  static ScreenOrientation orientation() { return orientation_; }

  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void SetDeviceOrientation(DeviceOrientation o) { deviceOrientation_ = o; }
  static void SetOrientation(ScreenOrientation o) { orientation_ = o; }

  // The portrait reference resolution the interface is laid out for.
  static constexpr int REFERENCE_WIDTH = 720;
  static constexpr int REFERENCE_HEIGHT = 1280;
  // Width over height of the narrowest and the widest screens a layout is made for (a tall
  // phone upright, the same phone lying).
  static constexpr float NARROWEST_ASPECT = 9.0f / 21.0f;
  static constexpr float WIDEST_ASPECT = 21.0f / 9.0f;

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float dpi_ = 96;
  static inline DeviceOrientation deviceOrientation_ = DeviceOrientation::Portrait;
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace platform
