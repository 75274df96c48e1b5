#pragma once

#include <memory>
#include <string>

#include "platform/render/text_rasterizer.h"
#include "platform/render/texture.h"
#include "platform/ui/font_asset.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label: drawn with the installed fonts (the script of each stretch of text picks its font),
// aligned in its rectangle, wrapped at its width when asked, with rich-text colour and style tags,
// an optional Outline and Gradient on the same object. The picture is redrawn only when something
// changes.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  bool richText = true;
  float lineSpacing = 1;
  // Per-vertex colours of the label when no Gradient component is present (top, bottom).
  TextGradient colorGradient;
  // The label's font and its style material; either may be absent.
  std::shared_ptr<const FontAsset> font;
  std::shared_ptr<const FontMaterial> fontSharedMaterial;

  float preferredWidth();
  float preferredHeight();
  // Width this label would give `s` on one line, in its own units (a text cursor's place).
  float MeasureWidth(const std::string& s);
  void DrawGraphic(RenderBackend& backend, const Affine2D& toScreen, float alpha) override;
  // Lines in the last drawn picture.
  int LineCount() const { return lastLines_; }

 protected:
  void OnDestroy() override { texture_.reset(); }

 private:
  TextStyle StyleFor(float pixelsPerUnit);
  std::shared_ptr<Texture2D> texture_;
  std::string key_;
  float imageWidth_ = 0, imageHeight_ = 0;
  int lastLines_ = 0;
};

}  // namespace platform
