#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A font of the interface: its name and the language whose letter forms it draws (it picks the
// CJK face: "ja", "kr", "zhcn", "zhtw"; empty keeps the font library's language). Each stretch
// of text still takes the face that covers its script.
struct FontAsset {
  std::string name;
  std::string language;
};

// A look of a font (outline, shadow, glow), named after its font followed by the style:
// "NotoSansCJK-KR SDF Outline".
struct FontMaterial {
  std::string name;
  float outlineWidth = 0;  // text units
};

// Materials packed with the app, loaded by resource path ("Fonts/" + name).
class FontMaterials {
 public:
  static void Register(std::string path, std::shared_ptr<const FontMaterial> material) {
    Table()[std::move(path)] = std::move(material);
  }
  // Nothing for a path without a material.
  static std::shared_ptr<const FontMaterial> Load(std::string_view path) {
    auto it = Table().find(std::string(path));
    if (it == Table().end()) return nullptr;
    ++loads_;
    return it->second;
  }
  static int LoadCount() { return loads_; }
  static void Clear() {
    Table().clear();
    loads_ = 0;
  }

 private:
  static std::map<std::string, std::shared_ptr<const FontMaterial>>& Table() {
    static std::map<std::string, std::shared_ptr<const FontMaterial>> table;
    return table;
  }
  static inline int loads_ = 0;
};

}  // namespace platform
