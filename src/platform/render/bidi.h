#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// One stretch of a line as it is drawn: the logical characters [start, start + length) of the
// line at one embedding level (odd levels read right to left).
struct BidiRun {
  size_t start = 0;
  size_t length = 0;
  int level = 0;
  bool RightToLeft() const { return (level & 1) != 0; }
};

// Whether a paragraph reads right to left: its first strong letter is Arabic or Hebrew.
bool BidiParagraphIsRtl(const std::u32string& text);

// The runs of one line from left to right on screen, by the Unicode bidirectional algorithm
// (FriBidi): Arabic words run backwards, numbers and Latin names inside them keep their own
// order, blanks and punctuation take the direction around them.
std::vector<BidiRun> BidiVisualRuns(const std::u32string& line, bool rtlBase);

// The line's characters in screen order, brackets mirrored in right-to-left runs.
std::u32string BidiVisualText(const std::u32string& line, bool rtlBase);

// The mirror image of a bracket or similar sign in right-to-left text; others are themselves.
char32_t BidiMirror(char32_t ch);

}  // namespace platform
