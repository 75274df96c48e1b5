/*
 * Implements the texture bookkeeping and draw counting of a backend that produces no pixels. Quads
 * are counted and also kept for later inspection, while triangles are only counted.
 */
#include "platform/render/null_render_backend.h"

namespace platform {

TextureId NullRenderBackend::CreateTexture(int width, int height, const uint8_t*) {
  TextureId id = next_++;
  textures_[id] = {width, height};
  stats_.textureChanges++;
  return id;
}

// Returns false for an unknown or destroyed texture and leaves width and height as they were.
bool NullRenderBackend::TextureSize(TextureId texture, int& width, int& height) const {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  width = it->second.first;
  height = it->second.second;
  return true;
}

void NullRenderBackend::DrawQuad(const QuadCommand& quad) {
  ClearNeeded(&quad);
  CountQuad(quad);
  lastFrame_.push_back(quad);
}

void NullRenderBackend::DrawTriangles(TextureId, const Vertex2D* vertices, int vertexCount,
                                      const int* indices, int indexCount, BlendMode) {
  ClearNeeded(nullptr);
  CountTriangles(vertices, vertexCount, indices, indexCount);
}

}  // namespace platform
