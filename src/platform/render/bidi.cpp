/*
 * Works out the order in which the characters of mixed-direction text appear on screen, using
 * FriBidi. BidiVisualRuns asks the library for levels and a visual order, then joins neighbours
 * into runs that still index the logical line. BidiVisualText flattens those runs into a string,
 * reversing and mirroring the right-to-left ones.
 */
#include "platform/render/bidi.h"

#include <fribidi.h>

#include <numeric>

namespace platform {

namespace {

std::vector<FriBidiChar> ToFriBidi(const std::u32string& text) {
  return std::vector<FriBidiChar>(text.begin(), text.end());
}

}  // namespace

// Digits, blanks and signs are passed over until a letter decides. Text with no letters counts as
// left to right.
bool BidiParagraphIsRtl(const std::u32string& text) {
  for (char32_t c : text) {
    FriBidiCharType t = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    if (FRIBIDI_IS_LETTER(t)) return FRIBIDI_IS_RTL(t);
  }
  return false;
}

char32_t BidiMirror(char32_t ch) {
  FriBidiChar mirrored = static_cast<FriBidiChar>(ch);
  return fribidi_get_mirror_char(static_cast<FriBidiChar>(ch), &mirrored)
             ? static_cast<char32_t>(mirrored)
             : ch;
}

std::vector<BidiRun> BidiVisualRuns(const std::u32string& line, bool rtlBase) {
  std::vector<BidiRun> runs;
  const auto len = static_cast<FriBidiStrIndex>(line.size());
  if (len == 0) return runs;
  std::vector<FriBidiChar> chars = ToFriBidi(line);
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  std::vector<FriBidiStrIndex> map(line.size());
  // The library permutes the map it is given, so it must start as 0, 1, 2 and so on; afterwards
  // map[v] is the logical index shown at position v.
  std::iota(map.begin(), map.end(), 0);
  fribidi_get_bidi_types(chars.data(), len, types.data());
  fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
  FriBidiParType dir = rtlBase ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  bool ok = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &dir,
                                                levels.data()) != 0;
  // Marks stay before their letters: the right-to-left runs go back to logical order for the
  // shaper, which then draws them right to left itself.
  ok = ok &&
       fribidi_reorder_line(0, types.data(), len, 0, dir, levels.data(), nullptr, map.data()) != 0;
  if (!ok) {
    // Out of memory in the library: the line in logical order still shows every character.
    runs.push_back({0, line.size(), rtlBase ? 1 : 0});
    return runs;
  }
  // Walks the screen from left to right. For two Latin letters followed by two Hebrew ones the map
  // is 0, 1, 3, 2, which gives the runs {0, 2, level 0} and {2, 2, level 1}.
  for (FriBidiStrIndex v = 0; v < len; ++v) {
    const auto logical = static_cast<size_t>(map[v]);
    const int level = levels[logical];
    if (!runs.empty() && runs.back().level == level) {
      BidiRun& r = runs.back();
      if (!r.RightToLeft() && logical == r.start + r.length) {
        ++r.length;
        continue;
      }
      // Right-to-left characters arrive in falling logical order, so the run grows at its front
      // and start moves down.
      if (r.RightToLeft() && logical + 1 == r.start) {
        r.start = logical;
        ++r.length;
        continue;
      }
    }
    runs.push_back({logical, 1, level});
  }
  return runs;
}

std::u32string BidiVisualText(const std::u32string& line, bool rtlBase) {
  std::u32string out;
  out.reserve(line.size());
  for (const BidiRun& r : BidiVisualRuns(line, rtlBase)) {
    if (r.RightToLeft()) {
      // Counts from one past the end and reads i - 1, so the unsigned index does not wrap when the
      // run starts at 0.
      for (size_t i = r.start + r.length; i > r.start; --i) out.push_back(BidiMirror(line[i - 1]));
    } else {
      out.append(line, r.start, r.length);
    }
  }
  return out;
}

}  // namespace platform
