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
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  float sizeScale = 1;  // relative to the label's font size
};

// Reads <color=#RRGGBB[AA]> / <color=name>, <alpha=#AA>, <b>, <i>, <u> (underline),
// <s> (strikethrough), <size=N> (N in text units or N%) and their closing </...>; other text,
// including a tag we do not know or a closing tag that does not close the innermost one, is kept
// as written. Without rich text the whole string is one run.
std::vector<TextRun> ParseRichText(const std::string& text, Color32 baseColor, bool baseBold,
                                   float baseSize, bool richText, bool baseItalic = false);

// UTF-8 to code points and back; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace platform
