/*
 * Records a frame's draw calls into flat buffers and passes them to the real backend only when the
 * picture may have changed. Between BeginFrame and EndFrame nothing reaches the target; EndFrame
 * compares the recording with the previous one and either replays it whole or drops it. Texture
 * calls bypass the recording and go straight through, so the target's change counter is what
 * reveals new texture content.
 */
#include "platform/render/frame_recorder.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

bool SameBytes(const void* a, const void* b, size_t size) {
  // The size check comes first because an empty vector may give a null pointer, which memcmp must
  // not receive.
  return size == 0 || std::memcmp(a, b, size) == 0;
}

bool SameQuad(const QuadCommand& a, const QuadCommand& b) {
  return a.texture == b.texture && a.src == b.src && a.dst == b.dst && a.angle == b.angle &&
         a.centerX == b.centerX && a.centerY == b.centerY && a.flipX == b.flipX &&
         a.flipY == b.flipY && a.tint == b.tint && a.blend == b.blend;
}

}  // namespace

void FrameRecorder::Frame::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

bool FrameRecorder::Frame::operator==(const Frame& o) const {
  // Sizes are compared first, which is cheap and keeps the byte comparisons and the command loop
  // within both frames' buffers.
  if (!(clear == o.clear) || commands.size() != o.commands.size() ||
      vertices.size() != o.vertices.size() || indices.size() != o.indices.size())
    return false;
  static_assert(sizeof(Vertex2D) == 5 * 4, "vertices compare as bytes: no padding");
  if (!SameBytes(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex2D)) ||
      !SameBytes(indices.data(), o.indices.data(), indices.size() * sizeof(int)))
    return false;
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& a = commands[i];
    const Command& b = o.commands[i];
    if (a.op != b.op) return false;
    switch (a.op) {
      case Op::Clip:
        if (!(a.clip == b.clip)) return false;
        break;
      case Op::NoClip:
        break;
      case Op::Quad:
        if (!SameQuad(a.quad, b.quad)) return false;
        break;
      case Op::Triangles:
        if (a.texture != b.texture || a.blend != b.blend || a.first != b.first ||
            a.count != b.count || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
          return false;
        break;
    }
  }
  return true;
}

void FrameRecorder::BeginFrame(Color32 clear) {
  frame_.Clear();
  frame_.clear = clear;
}

void FrameRecorder::SetClip(const RectInt* clip) {
  Command c{clip ? Op::Clip : Op::NoClip};
  // The rectangle is copied, since the caller's pointer need not outlive this call.
  if (clip) c.clip = *clip;
  frame_.commands.push_back(c);
}

void FrameRecorder::DrawQuad(const QuadCommand& quad) {
  Command c{Op::Quad};
  c.quad = quad;
  frame_.commands.push_back(c);
}

void FrameRecorder::DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                                  const int* indices, int indexCount, BlendMode blend) {
  if (vertexCount <= 0) return;
  Command c{Op::Triangles, blend, texture};
  // Commands keep offsets rather than pointers because the shared buffers may move as they grow.
  // Index values stay relative to this call's own first vertex: after a draw of 4 vertices the
  // next has first = 4, and its index 0 still means its own first vertex once Replay passes the
  // shifted pointer.
  c.first = static_cast<int>(frame_.vertices.size());
  c.count = vertexCount;
  frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertexCount);
  if (indices && indexCount > 0) {
    c.firstIndex = static_cast<int>(frame_.indices.size());
    c.indexCount = indexCount;
    frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
  }
  frame_.commands.push_back(c);
}

void FrameRecorder::EndFrame() {
  ++recorded_;
  // A texture changed (a glyph drawn into the atlas, a sprite rasterised): the same draws may
  // show other pixels.
  const uint64_t uploads = target_.Stats().textureChanges;
  const bool same = !invalid_ && uploads == uploadsSeen_ && frame_ == last_;
  lastDrawn_ = !same;
  if (!same) {
    Replay(frame_);
    ++drawn_;
    invalid_ = false;
    // Read again after the replay, so that changes counted during it do not force another draw
    // next frame.
    uploadsSeen_ = target_.Stats().textureChanges;
  }
  // The new recording becomes the reference whether or not it was drawn, and BeginFrame then
  // clears and reuses the older buffers.
  std::swap(frame_, last_);
}

void FrameRecorder::Replay(const Frame& frame) {
  target_.BeginFrame(frame.clear);
  for (const Command& c : frame.commands) {
    switch (c.op) {
      case Op::Clip:
        target_.SetClip(&c.clip);
        break;
      case Op::NoClip:
        target_.SetClip(nullptr);
        break;
      case Op::Quad:
        target_.DrawQuad(c.quad);
        break;
      case Op::Triangles:
        target_.DrawTriangles(c.texture, frame.vertices.data() + c.first, c.count,
                              c.indexCount > 0 ? frame.indices.data() + c.firstIndex : nullptr,
                              c.indexCount, c.blend);
        break;
    }
  }
  target_.EndFrame();
}

}  // namespace platform
