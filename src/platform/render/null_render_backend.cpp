#include "platform/render/null_render_backend.h"

namespace platform {

TextureId NullRenderBackend::CreateTexture(int width, int height, const uint8_t*) {
  TextureId id = next_++;
  textures_[id] = {width, height};
  return id;
}

bool NullRenderBackend::TextureSize(TextureId texture, int& width, int& height) const {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  width = it->second.first;
  height = it->second.second;
  return true;
}

void NullRenderBackend::DrawQuad(const QuadCommand& quad) {
  stats_.drawCalls++;
  stats_.quads++;
  lastFrame_.push_back(quad);
}

void NullRenderBackend::DrawTriangles(TextureId, const Vertex2D*, int, const int*, int indexCount,
                                      BlendMode) {
  stats_.drawCalls++;
  stats_.triangles += indexCount / 3;
}

}  // namespace platform
