/*
 * Rasterises a label into a texture and draws that texture aligned in the label's rectangle.
 * StyleFor gathers the label's fields and the Outline and Gradient components beside it into one
 * style, which both measuring and drawing use, so the two work from the same settings. DrawGraphic
 * compares a key built from the text and style with that of the cached picture and renders again
 * when they differ.
 */
#include "platform/ui/text.h"

#include <cmath>
#include <sstream>

#include "platform/render/font_library.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/gradient.h"
#include "platform/ui/rect_transform.h"

namespace platform {

TextStyle Text::StyleFor(float ppu) {
  TextStyle s;
  s.fontSize = static_cast<float>(fontSize);
  s.color = Color32(255, 255, 255, 255);  // the label colour tints the picture at draw time
  s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  s.richText = richText;
  s.alignment = alignment;
  // Zero means no wrapping; the width measurements below set it for the same reason.
  s.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? rectTransform()->rect().width : 0;
  s.lineSpacing = lineSpacing;
  s.pixelsPerUnit = ppu;
  // An enabled Outline component wins over the material's outline. Its width is the larger offset,
  // so a distance of (1, -2) gives 2. The material supplies a width only, and the outline colour
  // keeps its default.
  if (Outline* o = GetComponent<Outline>(); o && o->IsEnabled()) {
    s.outlineWidth = std::max(std::fabs(o->effectDistance.x), std::fabs(o->effectDistance.y));
    s.outlineColor = Color32(o->effectColor);
  } else if (fontSharedMaterial && fontSharedMaterial->outlineWidth > 0) {
    s.outlineWidth = fontSharedMaterial->outlineWidth;
  }
  if (Gradient* g = GetComponent<Gradient>(); g && g->IsEnabled())
    s.gradient = g->ToTextGradient();
  else
    s.gradient = colorGradient;
  return s;
}

namespace {
// The font's language picks the CJK face while this label is measured or drawn.
class FontLanguageScope {
 public:
  // The language is a setting of the shared font library, so it is put back when the scope ends;
  // otherwise the next label would be measured or drawn with this one's. A null font or an empty
  // language changes nothing.
  explicit FontLanguageScope(const FontAsset* font) : previous_(Graphics::Fonts().Language()) {
    if (font != nullptr && !font->language.empty()) Graphics::Fonts().SetLanguage(font->language);
  }
  ~FontLanguageScope() { Graphics::Fonts().SetLanguage(previous_); }
  FontLanguageScope(const FontLanguageScope&) = delete;
  FontLanguageScope& operator=(const FontLanguageScope&) = delete;

 private:
  // A copy, so that SetLanguage cannot alter the value to be restored.
  std::string previous_;
};
}  // namespace

float Text::preferredWidth() {
  float w = 0, h = 0;
  // One pixel per unit makes the result come out in the label's own units.
  TextStyle s = StyleFor(1);
  s.maxWidth = 0;
  FontLanguageScope scope(font.get());
  TextRasterizer::Measure(Graphics::Fonts(), text, s, w, h);
  return w;
}

float Text::MeasureWidth(const std::string& s) {
  float w = 0, h = 0;
  TextStyle style = StyleFor(1);
  style.maxWidth = 0;
  FontLanguageScope scope(font.get());
  TextRasterizer::Measure(Graphics::Fonts(), s, style, w, h);
  return w;
}

float Text::preferredHeight() {
  float w = 0, h = 0;
  FontLanguageScope scope(font.get());
  // Unlike the width measurements this keeps the wrap width, so the height depends on the
  // rectangle's current width.
  TextRasterizer::Measure(Graphics::Fonts(), text, StyleFor(1), w, h);
  return h;
}

void Text::DrawGraphic(RenderBackend& backend, const Affine2D& m, float alpha) {
  Color c = color;
  c.a *= alpha;
  // An invisible label returns before the cache is touched, so its picture is still there when it
  // fades back in.
  if (c.a <= 0 || text.empty()) return;
  // Draw the glyphs at the pixel size they cover on screen (in steps, so small scale tweens do not
  // redraw the picture every frame).
  float ppu = std::sqrt(m.c * m.c + m.d * m.d);
  // Steps of one eighth: a scale of 1.30 becomes 10 / 8 = 1.25 and 1.33 becomes 11 / 8 = 1.375.
  // The lower bound keeps the pixel size above zero when a tiny scale rounds to 0.
  ppu = std::max(0.05f, std::round(ppu * 8) / 8);
  TextStyle style = StyleFor(ppu);
  // A new style field that affects the picture must be added to this key, or changing it would
  // leave the old picture on screen. The label's colour is left out because it is applied at draw
  // time, so colour and alpha fades reuse the texture.
  std::ostringstream key;
  key << text << '|' << style.fontSize << '|' << style.bold << style.italic << style.richText << '|'
      << static_cast<int>(style.alignment) << '|' << style.maxWidth << '|' << style.lineSpacing
      << '|' << ppu << '|' << style.outlineWidth << ',' << int(style.outlineColor.r) << ','
      << int(style.outlineColor.g) << ',' << int(style.outlineColor.b) << ','
      << int(style.outlineColor.a) << '|' << style.gradient.enabled << ','
      << int(style.gradient.topColor.r) << ',' << int(style.gradient.topColor.g) << ','
      << int(style.gradient.topColor.b) << ',' << int(style.gradient.topColor.a) << ','
      << int(style.gradient.bottomColor.r) << ',' << int(style.gradient.bottomColor.g) << ','
      << int(style.gradient.bottomColor.b) << ',' << int(style.gradient.bottomColor.a) << ','
      << style.gradient.offset << '|' << (font ? font->language : std::string());
  if (key.str() != key_ || !texture_) {
    key_ = key.str();
    // Dropped before rendering, so an empty result draws nothing instead of the previous text.
    texture_.reset();
    FontLanguageScope scope(font.get());
    TextImage img = TextRasterizer::Render(Graphics::Fonts(), text, style);
    imageWidth_ = img.width;
    imageHeight_ = img.height;
    lastLines_ = img.lineCount;
    if (!img.image.Empty()) {
      TextureId id =
          backend.CreateTexture(img.image.width, img.image.height, img.image.pixels.data());
      texture_ = Texture2D::Adopt(id, img.image.width, img.image.height);
    }
  }
  if (!texture_) return;
  Rect r = rectTransform()->rect();
  int h = HorizontalOf(alignment), v = VerticalOf(alignment);
  // The y axis points up, so top alignment starts from yMax. For a rectangle with x = -100 and
  // width 200, an image 80 wide starts at -100, -40 or 20 for left, centre and right.
  float x = h == 0 ? r.x : h == 1 ? r.centerX() - imageWidth_ * 0.5f : r.xMax() - imageWidth_;
  float y = v == 0 ? r.yMax() - imageHeight_ : v == 1 ? r.centerY() - imageHeight_ * 0.5f : r.y;
  Rect local{x, y, imageWidth_, imageHeight_};
  // The target rectangle uses the image's size in label units and the source rectangle the
  // texture's size in pixels, so the pixel density changes sharpness and not layout.
  DrawTextureRect(backend, m, local, texture_->id(), texture_->width(), texture_->height(),
                  {0, 0, texture_->width(), texture_->height()}, Color32(c), false, false,
                  BlendMode::Alpha);
}

}  // namespace platform
