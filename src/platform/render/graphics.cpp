/*
 * Builds the shared sprite and font caches on first use, and empties both at shutdown without
 * destroying the cache objects.
 */
#include "platform/render/graphics.h"

#include "platform/render/font_library.h"
#include "platform/render/sprite_registry.h"

namespace platform {

SpriteRegistry& Graphics::Sprites() {
  static SpriteRegistry registry;
  return registry;
}

FontLibrary& Graphics::Fonts() {
  static FontLibrary fonts;
  return fonts;
}

void Graphics::Shutdown() {
  Sprites().Clear();
  Fonts().Clear();
}

}  // namespace platform
