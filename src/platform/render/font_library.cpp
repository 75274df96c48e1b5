/*
 * Sorts characters by writing system and hands out opened fonts for them. A request picks a file
 * by script, weight, slant and language, finds it on disk by name, opens it and sets its style,
 * and the result is kept for later requests with the same settings. File searches are cached
 * separately from opened fonts, and failures are cached in both. The library owns the fonts, so
 * pointers it handed out die when it is cleared or destroyed.
 */
#include "platform/render/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {

Script ScriptOf(char32_t ch) {
  // These digits lie inside the Arabic block tested next, so they must be caught first.
  if ((ch >= 0x0660 && ch <= 0x0669) || (ch >= 0x06F0 && ch <= 0x06F9)) return Script::ArabicNumber;
  if ((ch >= 0x0600 && ch <= 0x06FF) || (ch >= 0x0750 && ch <= 0x077F) ||
      (ch >= 0x08A0 && ch <= 0x08FF) || (ch >= 0xFB50 && ch <= 0xFDFF) ||
      (ch >= 0xFE70 && ch <= 0xFEFF))
    return Script::Arabic;
  if (ch >= 0x0E00 && ch <= 0x0E7F) return Script::Thai;
  if ((ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x2E80 && ch <= 0x9FFF) ||
      (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
      (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x2FFFF) ||
      (ch >= 0x3130 && ch <= 0x318F))
    return Script::Cjk;
  return Script::Common;
}

bool IsCombiningMark(char32_t ch) {
  return (ch >= 0x0300 && ch <= 0x036F) || ch == 0x0E31 || (ch >= 0x0E34 && ch <= 0x0E3A) ||
         (ch >= 0x0E47 && ch <= 0x0E4E) || (ch >= 0x064B && ch <= 0x065F) || ch == 0x0670;
}

FontLibrary::~FontLibrary() { Clear(); }

// Closes the fonts but keeps the located paths, so a later Get reopens files without walking the
// folders again.
void FontLibrary::Clear() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

std::string FontLibrary::Locate(const std::string& fileName) {
  auto it = located_.find(fileName);
  if (it != located_.end()) return it->second;
  std::string found;
  std::error_code ec;
  // The error_code forms keep a missing root from throwing; an error ends the walk and counts as
  // not found.
  for (auto dir = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && dir != std::filesystem::recursive_directory_iterator(); dir.increment(ec)) {
    if (dir->path().filename() == fileName) {
      found = dir->path().string();
      break;
    }
  }
  // A miss is stored as an empty path, so an absent file costs one walk, not one per request.
  located_[fileName] = found;
  return found;
}

// Tries file names in order of preference and returns the first one present, so bold falls back to
// a regular face when no bold file is found. The path is empty when none of the names exists. Only
// Common looks at italic; for the other scripts Get adds the slant.
FontLibrary::FileChoice FontLibrary::Find(Script script, bool bold, bool italic) {
  auto first = [&](std::initializer_list<const char*> names) -> std::string {
    for (const char* n : names) {
      std::string p = Locate(n);
      if (!p.empty()) return p;
    }
    return {};
  };
  switch (script) {
    case Script::Arabic:
    case Script::ArabicNumber:
      return {bold ? first({"NotoSansArabic-Bold.ttf", "NotoSansArabic-Regular.ttf",
                            "NotoNaskhArabic-Regular.ttf"})
                   : first({"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf"}),
              0};
    case Script::Thai:
      return {bold ? first({"NotoSansThai-Bold.ttf", "NotoSansThai-Regular.ttf", "Loma-Bold.ttf",
                            "Loma.ttf"})
                   : first({"NotoSansThai-Regular.ttf", "Loma.ttf", "Garuda.ttf"}),
              0};
    case Script::Cjk: {
      // Face order inside the collection: Japanese, Korean, simplified Chinese, traditional
      // Chinese.
      long index = 0;
      if (language_ == "kr" || language_ == "ko")
        index = 1;
      else if (language_ == "zhcn")
        index = 2;
      else if (language_ == "zhtw")
        index = 3;
      return {bold ? first({"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"})
                   : first({"NotoSansCJK-Regular.ttc"}),
              index};
    }
    case Script::Common:
      break;
  }
  if (italic) {
    std::string oblique = bold ? first({"DejaVuSans-BoldOblique.ttf", "NotoSans-BoldItalic.ttf"})
                               : first({"DejaVuSans-Oblique.ttf", "NotoSans-Italic.ttf"});
    if (!oblique.empty()) return {oblique, 0};
  }
  return {bold ? first({"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "NotoSans-Bold.ttf"})
               : first({"DejaVuSans.ttf", "NotoSans-Regular.ttf"}),
          0};
}

bool FontLibrary::Available(Script script) { return !Find(script, false).path.empty(); }

TTF_Font* FontLibrary::Get(Script script, int pixelSize, bool bold, int outline, int decoration) {
  if (!ttfStarted_) {
    // The engine is started only if nothing else has done so. A failed start is not cached, so the
    // next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      std::fprintf(stderr, "[text] cannot start the font engine: %s\n", TTF_GetError());
      return nullptr;
    }
    ttfStarted_ = true;
  }
  pixelSize = std::clamp(pixelSize, 1, 512);
  const bool italic = (decoration & FONT_ITALIC) != 0;
  FileChoice file = Find(script, bold, italic);
  // The face is part of the key so that a language change from "ja" to "zhcn" (face 0 to 2) opens
  // another font instead of reusing the Japanese one. Other scripts keep 0 and share their fonts
  // across languages.
  int face = script == Script::Cjk ? static_cast<int>(file.index) : 0;
  auto key = std::make_tuple(static_cast<int>(script), face, bold, pixelSize, outline, decoration);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (file.path.empty()) {
    std::fprintf(stderr, "[text] no font installed for script %d\n", static_cast<int>(script));
    // Caching the null keeps the message to one line for each distinct key.
    fonts_[key] = nullptr;
    return nullptr;
  }
  // At 72 dpi one point is one pixel, so the size passed here is in pixels.
  TTF_Font* font = TTF_OpenFontIndexDPI(file.path.c_str(), pixelSize, file.index, 72, 72);
  if (!font) {
    std::fprintf(stderr, "[text] cannot open %s: %s\n", file.path.c_str(), TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // A face without an oblique file of its own is slanted by the engine.
    int ttfStyle = (italic && file.path.find("Oblique") == std::string::npos &&
                    file.path.find("Italic") == std::string::npos)
                       ? TTF_STYLE_ITALIC
                       : 0;
    if (decoration & FONT_UNDERLINE) ttfStyle |= TTF_STYLE_UNDERLINE;
    if (decoration & FONT_STRIKETHROUGH) ttfStyle |= TTF_STYLE_STRIKETHROUGH;
    if (ttfStyle != 0) TTF_SetFontStyle(font, ttfStyle);
    // ArabicNumber loads the same file but skips the right-to-left setting. Direction is state of
    // the opened font, which is why the two scripts need separate cache entries.
    if (script == Script::Arabic) {
      TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
      TTF_SetFontScriptName(font, "Arab");
    } else if (script == Script::Thai) {
      TTF_SetFontScriptName(font, "Thai");
    }
  }
  fonts_[key] = font;
  return font;
}

}  // namespace platform
