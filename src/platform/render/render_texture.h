#pragma once
// A texture something else draws into each frame (a video player): made at a size, created
// when it is needed, released when it is not. The pixels live in a Texture2D, so headless runs
// and tests can read them.

#include <memory>

#include "platform/render/texture.h"

namespace platform {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth) : width(width), height(height), depth(depth) {}

  int width = 0;
  int height = 0;
  // Bits of depth buffer asked for; the 2D renderer draws without one.
  int depth = 0;

  // Makes the texture at the current size; false (nothing made) for a size of 0.
  bool Create();
  void Release();
  bool IsCreated() const { return texture_ != nullptr; }
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

 private:
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace platform
