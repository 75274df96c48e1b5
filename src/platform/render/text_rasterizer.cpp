/*
 * Turns a styled string into pixels with SDL_ttf, or only measures it. Both entry points share one
 * layout step: the text is parsed into runs, cut into tokens, wrapped into lines, and each line
 * gets its width, height and ascent. Rendering then draws the lines into a bitmap, tints it with
 * the gradient and lays it over a separately drawn outline. Layout keeps the text in logical
 * order; reordering for right-to-left scripts happens line by line while drawing. Layout works in
 * whole pixels, and the sizes handed back are divided by pixelsPerUnit.
 */
#include "platform/render/text_rasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/bidi.h"
#include "platform/render/font_library.h"
#include "platform/render/rich_text.h"

namespace platform {

// At offset 0.5 the factor is 1, which gives topColor; at offset 0 it is 0.5, halfway to
// bottomColor.
Color32 TextGradient::TopCorner() const {
  return Color32::Lerp(bottomColor, topColor, std::clamp(offset + 0.5f, 0.0f, 1.0f));
}
Color32 TextGradient::BottomCorner() const {
  return Color32::Lerp(topColor, bottomColor, std::clamp(1.5f - offset, 0.0f, 1.0f));
}

namespace {

// Text with one font and colour.
struct Piece {
  std::u32string text;
  Script script = Script::Common;
  Color32 color;
  bool bold = false;
  int decoration = 0;  // FontDecoration flags
  float sizeScale = 1;
  bool newline = false;  // a forced line break stands alone

  bool SameLook(const Piece& o) const {
    return script == o.script && color == o.color && bold == o.bold && decoration == o.decoration &&
           sizeScale == o.sizeScale;
  }
};

int DecorationOf(const TextRun& run) {
  return (run.italic ? FONT_ITALIC : 0) | (run.underline ? FONT_UNDERLINE : 0) |
         (run.strikethrough ? FONT_STRIKETHROUGH : 0);
}

// The unit of wrapping: lines break between tokens, not inside one. A word that changes colour
// midway is one token with several pieces.
struct Token {
  std::vector<Piece> pieces;
  bool space = false;  // a run of blanks: dropped at a line end
  bool newline = false;
  int width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int height = 0;
  int ascent = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0;
  bool rtl = false;
};

// The size is rounded to whole pixels, at least 1: 32 units at scale 0.5 and 1.5 pixels per unit
// give 24. A script without a font falls back to the Common one, and the result can still be null.
TTF_Font* FontFor(FontLibrary& fonts, const Piece& p, const TextStyle& style, int outline) {
  int px = std::max(
      1, static_cast<int>(std::lround(style.fontSize * p.sizeScale * style.pixelsPerUnit)));
  TTF_Font* f = fonts.Get(p.script, px, p.bold, outline, p.decoration);
  if (!f && p.script != Script::Common)
    f = fonts.Get(Script::Common, px, p.bold, outline, p.decoration);
  return f;
}

// Measured without the outline, so both drawing passes advance equally. A missing font counts as
// width 0, matching DrawLayer, which skips such pieces without advancing.
int PieceWidth(FontLibrary& fonts, const Piece& p, const TextStyle& style) {
  TTF_Font* f = FontFor(fonts, p, style, 0);
  if (!f || p.text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, EncodeUtf8(p.text).c_str(), &w, &h);
  return w;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::vector<Token> Tokenize(const std::vector<TextRun>& runs, bool& rtl) {
  std::vector<Token> tokens;
  bool strongSeen = false;
  rtl = false;
  for (const TextRun& run : runs) {
    std::u32string cps = DecodeUtf8(run.text);
    Script last = Script::Common;
    for (size_t i = 0; i < cps.size(); ++i) {
      char32_t c = cps[i];
      if (c == '\r') continue;
      if (c == '\n') {
        Token t;
        t.newline = true;
        tokens.push_back(t);
        continue;
      }
      Script s = ScriptOf(c);
      // The first character that has a script of its own or lies between 'A' and 'z' fixes the
      // base direction of the whole text; others before it are passed over.
      if (!strongSeen && (s != Script::Common || (c > 0x40 && c < 0x7B))) {
        strongSeen = true;
        rtl = s == Script::Arabic;
      }
      // Marks keep the font of the letters they sit on; ASCII punctuation after CJK text too
      // (its face has those signs). The Thai and Arabic faces lack them, and next to Arabic
      // blanks and punctuation stay neutral so the right-to-left words can be reordered.
      bool punct = c < 128 && std::ispunct(static_cast<int>(c));
      if (IsCombiningMark(c))
        s = last;
      else if (IsSpace(c))
        s = Script::Common;
      else if (s == Script::Common && punct && last == Script::Cjk)
        s = last;
      bool space = IsSpace(c);
      // Besides the borders between words and blanks, each CJK character starts a token, so such
      // text can wrap without blanks. The last test also splits off a word that directly follows
      // CJK.
      bool startNew = tokens.empty() || tokens.back().newline || tokens.back().space != space ||
                      (s == Script::Cjk && !space) ||
                      (last == Script::Cjk && !space && !tokens.back().space);
      // A mark stays with the character before it, or a line could break between the two.
      if (IsCombiningMark(c) && !tokens.empty() && !tokens.back().newline) startNew = false;
      if (startNew) {
        Token t;
        t.space = space;
        tokens.push_back(t);
      }
      Token& tok = tokens.back();
      Piece look;
      look.script = s;
      look.color = run.color;
      look.bold = run.bold;
      look.decoration = DecorationOf(run);
      look.sizeScale = run.sizeScale;
      if (tok.pieces.empty() || !tok.pieces.back().SameLook(look)) tok.pieces.push_back(look);
      tok.pieces.back().text.push_back(c);
      if (!space) last = s;
    }
  }
  return tokens;
}

// Joins neighbours of the same look across token borders, so the font can kern and shape them as
// one string.
void AppendPieces(Line& line, const std::vector<Piece>& pieces) {
  for (const Piece& p : pieces) {
    if (!line.pieces.empty()) {
      Piece& b = line.pieces.back();
      if (b.SameLook(p)) {
        b.text += p.text;
        continue;
      }
    }
    line.pieces.push_back(p);
  }
}

// Wraps tokens greedily, then measures each finished line again from its joined pieces, since
// kerning and shaping can make that differ from the sum of the token widths.
Layout DoLayout(FontLibrary& fonts, const std::string& text, const TextStyle& style) {
  Layout layout;
  auto runs =
      ParseRichText(text, style.color, style.bold, style.fontSize, style.richText, style.italic);
  auto tokens = Tokenize(runs, layout.rtl);
  int maxWidth =
      style.maxWidth > 0 ? static_cast<int>(std::floor(style.maxWidth * style.pixelsPerUnit)) : 0;
  for (Token& t : tokens)
    for (const Piece& p : t.pieces) t.width += PieceWidth(fonts, p, style);

  // The lines point into tokens, so that vector must not grow from here on. Starting with one line
  // gives empty text the height of a line.
  std::vector<std::vector<Token*>> lines(1);
  int x = 0;
  for (Token& t : tokens) {
    if (t.newline) {
      lines.emplace_back();
      x = 0;
      continue;
    }
    // With a limit of 100, a word of 60, a blank of 10 and a word of 50 reach 120, so the blank is
    // removed and the second word starts a new line. The x > 0 test keeps a word wider than the
    // limit on a line that is still empty. Blanks may run past the limit.
    if (maxWidth > 0 && x + t.width > maxWidth && x > 0 && !t.space) {
      while (!lines.back().empty() && lines.back().back()->space) lines.back().pop_back();
      lines.emplace_back();
      x = 0;
    }
    // This also covers blanks after a forced line break; the very first line keeps its leading
    // blanks.
    if (t.space && x == 0 && lines.size() > 1)
      continue;  // no blanks at the start of a wrapped line
    lines.back().push_back(&t);
    x += t.width;
  }

  // The base font sets the least height and ascent, so empty lines keep their height and a smaller
  // size tag does not pull lines together. Without that font the pixel size stands in for both.
  int baseSize = std::max(1, static_cast<int>(std::lround(style.fontSize * style.pixelsPerUnit)));
  TTF_Font* base = fonts.Get(Script::Common, baseSize, style.bold, 0);
  int baseSkip = base ? TTF_FontLineSkip(base) : baseSize;
  int baseAscent = base ? TTF_FontAscent(base) : baseSize;
  for (auto& tl : lines) {
    Line line;
    for (Token* t : tl) AppendPieces(line, t->pieces);
    line.height = static_cast<int>(std::lround(baseSkip * style.lineSpacing));
    line.ascent = baseAscent;
    for (const Piece& p : line.pieces) {
      line.width += PieceWidth(fonts, p, style);
      TTF_Font* f = FontFor(fonts, p, style, 0);
      if (!f) continue;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      line.height = std::max(
          line.height, static_cast<int>(std::lround(TTF_FontLineSkip(f) * style.lineSpacing)));
    }
    layout.width = std::max(layout.width, line.width);
    layout.height += line.height;
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

// Source-over of a glyph surface into an RGBA layer.
void Composite(Bitmap& dst, SDL_Surface* src, int ox, int oy) {
  // This format has its bytes in R, G, B, A order on either endianness, as the loop below expects.
  // The copy is freed here; src stays with the caller.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    int dy = oy + y;
    if (dy < 0 || dy >= dst.height) continue;
    const uint8_t* row =
        static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
    for (int x = 0; x < conv->w; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dst.width) continue;
      const uint8_t* s = row + x * 4;
      if (s[3] == 0) continue;
      uint8_t* d = &dst.pixels[(static_cast<size_t>(dy) * dst.width + dx) * 4];
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // Colours are not premultiplied, so the sum is divided by the resulting alpha. White at half
      // alpha over black at half alpha gives alpha 0.75 and a level of 255 * 0.5 / 0.75 = 170.
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) {
        float c = (s[k] * sa + d[k] * da * (1 - sa)) / (oa > 0 ? oa : 1);
        d[k] = static_cast<uint8_t>(std::clamp(c, 0.0f, 255.0f));
      }
      d[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

// The line's pieces in left-to-right drawing order, split where the bidirectional levels change.
// Arabic pieces keep their logical text (their font shapes and lays them out right to left);
// anything else inside a right-to-left run is reversed and mirrored here.
std::vector<Piece> VisualOrder(const Line& line, bool rtlBase) {
  std::u32string text;
  // Maps each character back to its piece, because a run can cover several pieces and a piece can
  // fall into several runs.
  std::vector<size_t> pieceOf;
  for (size_t k = 0; k < line.pieces.size(); ++k) {
    text += line.pieces[k].text;
    pieceOf.insert(pieceOf.end(), line.pieces[k].text.size(), k);
  }
  std::vector<Piece> order;
  for (const BidiRun& run : BidiVisualRuns(text, rtlBase)) {
    std::vector<Piece> segments;
    for (size_t i = run.start; i < run.start + run.length; ++i) {
      const Piece& source = line.pieces[pieceOf[i]];
      if (segments.empty() || (i > run.start && pieceOf[i] != pieceOf[i - 1])) {
        Piece p = source;
        p.text.clear();
        segments.push_back(p);
      }
      segments.back().text.push_back(text[i]);
    }
    // The first logical segment belongs at the right end, so the segments swap order. A non-Arabic
    // "(a" is reversed to "a(" and mirrored to "a)".
    if (run.RightToLeft()) {
      std::reverse(segments.begin(), segments.end());
      for (Piece& p : segments) {
        if (p.script == Script::Arabic) continue;
        std::reverse(p.text.begin(), p.text.end());
        for (char32_t& c : p.text) c = BidiMirror(c);
      }
    }
    for (Piece& p : segments) order.push_back(std::move(p));
  }
  return order;
}

// Fill and outline passes step through the same positions, so the two layers line up; margin
// leaves room for the outline around the text.
void DrawLayer(FontLibrary& fonts, const Layout& layout, const TextStyle& style, Bitmap& layer,
               int outline, int margin, bool outlinePass) {
  int y = margin;
  for (const Line& line : layout.lines) {
    int h = HorizontalOf(style.alignment);
    // In a layout 100 pixels wide, a line of 71 starts 14 pixels in when centred and 29 when right
    // aligned.
    int x = margin + (h == 0   ? 0
                      : h == 1 ? (layout.width - line.width) / 2
                               : layout.width - line.width);
    const std::vector<Piece> order = VisualOrder(line, layout.rtl);
    for (const Piece& piece : order) {
      const Piece* p = &piece;
      TTF_Font* f = FontFor(fonts, *p, style, 0);
      if (!f) continue;
      int w = PieceWidth(fonts, *p, style);
      std::string utf8 = EncodeUtf8(p->text);
      bool blank = true;
      for (char32_t c : p->text) blank = blank && IsSpace(c);
      if (!blank) {
        // Puts the pieces on a common baseline: with a line ascent of 30, a font with ascent 20
        // starts 10 pixels lower.
        int top = y + line.ascent - TTF_FontAscent(f);
        if (outlinePass) {
          TTF_Font* of = FontFor(fonts, *p, style, outline);
          SDL_Color c{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                      style.outlineColor.a};
          if (SDL_Surface* s = of ? TTF_RenderUTF8_Blended(of, utf8.c_str(), c) : nullptr) {
            // Outlined glyphs come out larger by the outline on each side, so the surface shifts
            // up and left by that amount to surround the fill.
            Composite(layer, s, x - outline, top - outline);
            SDL_FreeSurface(s);
          }
        } else {
          SDL_Color c{p->color.r, p->color.g, p->color.b, p->color.a};
          if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), c)) {
            Composite(layer, s, x, top);
            SDL_FreeSurface(s);
          }
        }
      }
      x += w;
    }
    y += line.height;
  }
}

}  // namespace

// Leaves out the outline margin, so for visible outlined text Render reports a size larger by two
// margins each way.
void TextRasterizer::Measure(FontLibrary& fonts, const std::string& text, const TextStyle& style,
                             float& width, float& height, int* lines) {
  Layout layout = DoLayout(fonts, text, style);
  float ppu = style.pixelsPerUnit > 0 ? style.pixelsPerUnit : 1;
  width = layout.width / ppu;
  height = layout.height / ppu;
  if (lines) *lines = static_cast<int>(layout.lines.size());
}

TextImage TextRasterizer::Render(FontLibrary& fonts, const std::string& text,
                                 const TextStyle& style) {
  TextImage out;
  float ppu = style.pixelsPerUnit > 0 ? style.pixelsPerUnit : 1;
  Layout layout = DoLayout(fonts, text, style);
  // A positive outline gets at least one pixel: 0.1 units at 2 pixels per unit round to 0 and
  // become 1.
  int outline = style.outlineWidth > 0
                    ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * ppu)))
                    : 0;
  int margin = outline;
  out.lineCount = static_cast<int>(layout.lines.size());
  for (const Line& l : layout.lines) out.lineWidths.push_back(l.width / ppu);
  // With nothing to draw there is no image, but the height, line count and line widths are still
  // reported.
  if (layout.width <= 0 || layout.height <= 0) {
    out.width = 0;
    out.height = layout.height / ppu;
    return out;
  }
  int w = layout.width + margin * 2, h = layout.height + margin * 2;
  Bitmap fill(w, h);
  DrawLayer(fonts, layout, style, fill, outline, margin, false);
  // This has to run before the outline is merged, or the outline would be recoloured too. It
  // replaces the text's colours, those from tags included.
  if (style.gradient.enabled) {
    Color32 top = style.gradient.TopCorner(), bottom = style.gradient.BottomCorner();
    int y0 = margin;
    for (const Line& line : layout.lines) {
      for (int y = 0; y < line.height; ++y) {
        float t = line.height > 1 ? static_cast<float>(y) / (line.height - 1) : 0;
        Color32 c = Color32::Lerp(top, bottom, t);
        int py = y0 + y;
        if (py >= h) break;
        for (int x = 0; x < w; ++x) {
          uint8_t* d = &fill.pixels[(static_cast<size_t>(py) * w + x) * 4];
          if (!d[3]) continue;
          d[0] = c.r;
          d[1] = c.g;
          d[2] = c.b;
          // Keeps the glyph's soft edges by scaling their alpha: 128 with a gradient alpha of 128
          // gives 64.
          d[3] = static_cast<uint8_t>(d[3] * c.a / 255);
        }
      }
      y0 += line.height;
    }
  }
  if (outline > 0) {
    Bitmap layer(w, h);
    DrawLayer(fonts, layout, style, layer, outline, margin, true);
    // Fill over outline.
    for (size_t i = 0; i < fill.pixels.size(); i += 4) {
      const uint8_t* s = &fill.pixels[i];
      uint8_t* d = &layer.pixels[i];
      float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      float oa = sa + da * (1 - sa);
      // Pixels empty in both layers are skipped, as the colour below is divided by oa.
      if (oa <= 0) continue;
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<uint8_t>((s[k] * sa + d[k] * da * (1 - sa)) / oa);
      d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    }
    out.image = std::move(layer);
  } else {
    out.image = std::move(fill);
  }
  out.width = w / ppu;
  out.height = h / ppu;
  return out;
}

}  // namespace platform
