#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/render_backend.h"

namespace platform {

enum class TextureFormat { RGBA32, Alpha8 };

// A texture the game can fill itself (the board mask is one byte per pixel). Pixels stay readable
// on the CPU side; Apply() sends them to the backend.
class Texture2D {
 public:
  Texture2D(int width, int height, TextureFormat format);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // Bytes in the texture's format, rows bottom to top like the game's own coordinates.
  // Fewer bytes than the texture holds fill what they can; the rest stays as it was.
  void LoadRawTextureData(const uint8_t* data, size_t size);
  void LoadRawTextureData(const std::vector<uint8_t>& data) {
    LoadRawTextureData(data.data(), data.size());
  }
  uint8_t AlphaAt(int x, int y) const;  // bottom-left origin
  void Apply();

  TextureId id();  // uploads on first use
  // Wraps a texture made elsewhere (an atlas page); this object then owns it.
  static std::shared_ptr<Texture2D> Adopt(TextureId id, int width, int height);

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> data_;  // in format_, bottom row first
  TextureId id_ = 0;
  bool dirty_ = true;
  bool adopted_ = false;
};

}  // namespace platform
