#pragma once

#include <string>
#include <vector>

#include "platform/render/color.h"

namespace platform {

// A stretch of text with one look, after the tags of the text have been read.
struct TextRun {
  std::string text;  // UTF-8
  Color32 color;
  bool bold = false;
  float sizeScale = 1;  // relative to the label's font size
};

// Reads <color=#RRGGBB[AA]> / <color=name>, <b>, <size=N> (N in text units or N%) and </...>; other
// text, including a tag we do not know, is kept as written. Without rich text the whole string is
// one run.
std::vector<TextRun> ParseRichText(const std::string& text, Color32 baseColor, bool baseBold,
                                   float baseSize, bool richText);

// UTF-8 to code points and back; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace platform
