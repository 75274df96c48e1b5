/*
 * Converts between UTF-8 and code points, and splits marked-up text into runs of uniform style.
 * The parser keeps a stack of styles: an opening tag pushes a changed copy of the top, its closing
 * tag pops it, and the text gathered so far is emitted before either. Anything not recognised as a
 * tag stays in the output as ordinary text.
 */
#include "platform/render/rich_text.h"

#include <cstdlib>
#include <cstring>

namespace platform {

// Malformed input never fails: a bad byte yields U+FFFD and decoding resumes at the very next
// byte, so one error cannot swallow the valid characters after it.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte gets 0 and is replaced.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The inverse split, six bits per trailing byte: U+20AC becomes E2 82 AC.
std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

namespace {

// The match is exact and case-sensitive; out is untouched when the name is unknown.
bool NamedColor(const std::string& name, Color32& out) {
  static const struct {
    const char* name;
    Color32 color;
  } table[] = {{"white", {255, 255, 255}}, {"black", {0, 0, 0}},      {"red", {255, 0, 0}},
               {"green", {0, 128, 0}},     {"blue", {0, 0, 255}},     {"yellow", {255, 255, 0}},
               {"orange", {255, 165, 0}},  {"purple", {128, 0, 128}}, {"grey", {128, 128, 128}},
               {"gray", {128, 128, 128}}};
  for (const auto& e : table) {
    if (name == e.name) {
      out = e.color;
      return true;
    }
  }
  return false;
}

// One level of the style stack. size is a factor on the base size, and tag is the name that must
// close this level.
struct Style {
  Color32 color;
  bool bold;
  bool italic;
  bool underline;
  bool strikethrough;
  float size;
  std::string tag;
};

bool IsStyleTag(const std::string& name) {
  return name == "color" || name == "alpha" || name == "b" || name == "i" || name == "u" ||
         name == "s" || name == "size";
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color32 baseColor, bool baseBold,
                                   float baseSize, bool richText, bool baseItalic) {
  std::vector<TextRun> runs;
  // Plain mode gives one run even for empty text, whereas rich mode gives none.
  if (!richText) {
    runs.push_back({text, baseColor, baseBold, baseItalic, false, false, 1});
    return runs;
  }
  std::vector<Style> stack{{baseColor, baseBold, baseItalic, false, false, 1, ""}};
  std::string current;
  // Emits the pending text in the style now on top, so it must run before the stack is pushed or
  // popped.
  auto flush = [&] {
    if (current.empty()) return;
    const Style& s = stack.back();
    runs.push_back({current, s.color, s.bold, s.italic, s.underline, s.strikethrough, s.size});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
          std::string name = tag.substr(1);
          // Only the innermost open tag can be closed, and the base style is never popped. In
          // "<b><i>x</b>" the "</b>" does not match "i" and is shown as text.
          if (IsStyleTag(name) && stack.size() > 1 && stack.back().tag == name) {
            flush();
            stack.pop_back();
            handled = true;
          }
        } else {
          Style next = stack.back();
          if (tag == "b" || tag == "i" || tag == "u" || tag == "s") {
            (tag == "b"   ? next.bold
             : tag == "i" ? next.italic
             : tag == "u" ? next.underline
                          : next.strikethrough) = true;
            next.tag = tag;
            handled = true;
          } else if (tag.rfind("alpha=#", 0) == 0 && tag.size() == 9) {
            char* end = nullptr;
            const std::string hex = tag.substr(7);
            long a = std::strtol(hex.c_str(), &end, 16);
            // Both digits must have been consumed: "alpha=#80" sets alpha to 128, while
            // "alpha=#8z" stays text.
            if (end == hex.c_str() + 2) {
              next.color.a = static_cast<uint8_t>(a);
              next.tag = "alpha";
              handled = true;
            }
          } else if (tag.rfind("color=", 0) == 0) {
            std::string value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
              value = value.substr(1, value.size() - 2);
            Color32 c;
            if (Color32::Parse(value.c_str(), c) || NamedColor(value, c)) {
              // Replaces the whole colour, so an alpha set by an enclosing tag is lost inside.
              next.color = c;
              next.tag = "color";
              handled = true;
            }
          } else if (tag.rfind("size=", 0) == 0) {
            std::string value = tag.substr(5);
            char* end = nullptr;
            float v = std::strtof(value.c_str(), &end);
            if (end != value.c_str() && v > 0) {
              // Both forms are relative to the base size: 150% gives 1.5, and so does 30 on a base
              // of 20. Nested sizes do not multiply, so 50% inside 200% is 0.5.
              next.size = (*end == '%') ? v / 100.0f : (baseSize > 0 ? v / baseSize : 1);
              next.tag = "size";
              handled = true;
            }
          }
          if (handled) {
            flush();
            stack.push_back(next);
          }
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // A rejected "<" is copied alone and scanning goes on right after it, so in "a < b <b>x</b>"
    // the later tag still works.
    current.push_back(text[i]);
    ++i;
  }
  // Tags left open simply last to the end of the text.
  flush();
  return runs;
}

}  // namespace platform
