#pragma once

#include "platform/render/render_backend.h"

namespace platform {

class SpriteRegistry;
class FontLibrary;

// Where the presentation layer finds the backend it draws with, and its shared caches.
// The app installs the backend at start and clears it (before destroying it) at the end.
class Graphics {
 public:
  static RenderBackend* Backend() { return backend_; }
  static void SetBackend(RenderBackend* backend) { backend_ = backend; }

  static SpriteRegistry& Sprites();
  static FontLibrary& Fonts();
  // Drops every cached texture and font (before the backend goes away).
  static void Shutdown();

 private:
  static inline RenderBackend* backend_ = nullptr;
};

}  // namespace platform
