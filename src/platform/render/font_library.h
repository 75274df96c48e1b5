#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Which writing system a stretch of text is in; each takes a font that covers it.
// ArabicNumber: Arabic-Indic digits, drawn with the Arabic font but left to right.
enum class Script { Common, Arabic, Thai, Cjk, ArabicNumber };

Script ScriptOf(char32_t ch);

// Font styles beside bold. Italic takes the family's own oblique face where one is installed,
// else a slant drawn by the font engine.
enum FontDecoration : int { FONT_ITALIC = 1, FONT_UNDERLINE = 2, FONT_STRIKETHROUGH = 4 };
bool IsCombiningMark(char32_t ch);

// The fonts installed with the game's packages, opened by pixel size on first use. Latin, Cyrillic,
// Greek and Vietnamese take DejaVu; Arabic, Thai and the CJK languages take Noto faces.
class FontLibrary {
 public:
  ~FontLibrary();
  // The language code of the text ("en", "ja", "kr", "zhcn", "zhtw", "ar", "th", ...): it picks the
  // CJK face (Japanese, Korean, simplified or traditional Chinese forms).
  void SetLanguage(const std::string& code) { language_ = code; }
  const std::string& Language() const { return language_; }
  // Adds a folder to search for font files (the default is the system font folder).
  void SetSearchRoot(const std::string& root) { root_ = root; }

  // The font for a script at a pixel size, with an outline of `outline` pixels and FontDecoration
  // flags; null when no file covering the script is installed (one log line).
  TTF_Font* Get(Script script, int pixelSize, bool bold, int outline, int decoration = 0);
  bool Available(Script script);
  void Clear();

 private:
  struct FileChoice {
    std::string path;
    long index = 0;
  };
  FileChoice Find(Script script, bool bold, bool italic = false);
  std::string Locate(const std::string& fileName);

  std::string root_ = "/usr/share/fonts";
  std::string language_ = "en";
  std::map<std::tuple<int, int, bool, int, int, int>, TTF_Font*>
      fonts_;  // script, cjk face, bold, size, outline, decoration
  std::map<std::string, std::string> located_;
  bool ttfStarted_ = false;
};

}  // namespace platform
