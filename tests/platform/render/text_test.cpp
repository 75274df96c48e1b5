// Labels drawn with the installed fonts: scripts, colour tags, gradient, outline and wrapping.
#include <gtest/gtest.h>

#include "platform/render/font_library.h"
#include "platform/render/rich_text.h"
#include "platform/render/text_rasterizer.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Counts well-covered pixels. Each pixel takes four bytes with alpha last, so the loop starts at
// byte 3 and steps by 4. Faint edge pixels with alpha 128 or less don't count.
int InkPixels(const Bitmap& b) {
  int n = 0;
  for (size_t i = 3; i < b.pixels.size(); i += 4) n += b.pixels[i] > 128;
  return n;
}

class TextTest : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so every test draws through its own library
  // object.
  FontLibrary fonts;
};

TEST_F(TextTest, EveryScriptOfTheLanguageTablesDraws) {
  struct Case {
    const char* lang;
    const char* text;
  } cases[] = {{"en", "Level"},  {"ru", "Уровень"},   {"uk", "Рівень"},      {"fr", "Niveau été"},
               {"vi", "Cấp độ"}, {"tr", "Seviye ğş"}, {"pl", "Poziom żółć"}, {"ar", "المستوى"},
               {"th", "ด่าน"},    {"ja", "レベル"},    {"kr", "레벨"},        {"zhcn", "关卡"},
               {"zhtw", "關卡"}, {"el", "Επίπεδο"}};
  for (const Case& c : cases) {
    // One library serves all cases, so the language has to be switched before each Render.
    fonts.SetLanguage(c.lang);
    TextStyle style;
    style.fontSize = 24;
    TextImage img = TextRasterizer::Render(fonts, c.text, style);
    EXPECT_GT(InkPixels(img.image), 30) << c.lang;
    EXPECT_EQ(img.lineCount, 1) << c.lang;
  }
  EXPECT_TRUE(fonts.Available(Script::Arabic));
  EXPECT_TRUE(fonts.Available(Script::Thai));
  EXPECT_TRUE(fonts.Available(Script::Cjk));
}

TEST_F(TextTest, RichTextTagsSplitRunsAndUnknownTagsStayText) {
  // The x tag is unknown and the last closing colour tag has nothing left to close. Both stay text
  // and share one run with the d, in the base colour.
  auto runs = ParseRichText("a<color=#FF0000>b<b>c</b></color><x>d</color>", Color32(1, 2, 3),
                            false, 20, true);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color32(255, 0, 0));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[3].text, "<x>d</color>");
  EXPECT_EQ(runs[3].color, Color32(1, 2, 3));
  // With the last argument false the tags are not parsed at all and the whole string is one run.
  EXPECT_EQ(ParseRichText("<b>x", Color32(), false, 20, false)[0].text, "<b>x");
}

TEST_F(TextTest, ColourTagColoursItsGlyphs) {
  TextStyle style;
  style.fontSize = 40;
  // The base colour is white, so a glyph that missed the tag would be counted in other.
  style.color = Color32(255, 255, 255);
  TextImage img = TextRasterizer::Render(fonts, "<color=#00FF00>IIII</color>", style);
  int green = 0, other = 0;
  for (int y = 0; y < img.image.height; ++y)
    for (int x = 0; x < img.image.width; ++x) {
      Color32 c = img.image.At(x, y);
      // Thinly covered edge pixels are left out; only pixels with alpha 200 or more are judged by
      // colour.
      if (c.a < 200) continue;
      (c.g > 200 && c.r < 60 && c.b < 60 ? green : other)++;
    }
  EXPECT_GT(green, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(TextTest, GradientTopAndBottomFollowTheOffsetRule) {
  TextGradient g;
  g.enabled = true;
  g.topColor = Color32(255, 255, 36);
  g.bottomColor = Color32(255, 164, 0);
  EXPECT_EQ(g.TopCorner(), g.topColor);
  EXPECT_EQ(g.BottomCorner(), g.bottomColor);
  // Halfway from bottom to top, blue goes from 0 to 18, the middle of 36 and 0.
  g.offset = 1;  // top stays, bottom halfway towards the top
  EXPECT_EQ(g.TopCorner(), g.topColor);
  EXPECT_EQ(g.BottomCorner(), Color32::Lerp(g.topColor, g.bottomColor, 0.5f));

  TextStyle style;
  style.fontSize = 60;
  style.gradient.enabled = true;
  style.gradient.topColor = Color32(255, 0, 0);
  style.gradient.bottomColor = Color32(0, 0, 255);
  TextImage img = TextRasterizer::Render(fonts, "H", style);
  // Solid ink near the top of the H is red-ish, near the bottom blue-ish.
  auto rowColour = [&](int y) {
    for (int x = 0; x < img.image.width; ++x)
      if (img.image.At(x, y).a > 250) return img.image.At(x, y);
    // Zero alpha marks a row without solid ink. A pixel that is found has alpha above 250, so the
    // two loops below can't mistake one for the other.
    return Color32(0, 0, 0, 0);
  };
  int top = 0, bottom = img.image.height - 1;
  while (top < img.image.height && rowColour(top).a == 0) ++top;
  while (bottom > 0 && rowColour(bottom).a == 0) --bottom;
  // On a blank picture top would end at the height and bottom at 0. The assertion then leaves the
  // test before a row outside the picture is read.
  ASSERT_LT(top, bottom);
  EXPECT_GT(rowColour(top).r, rowColour(top).b);
  EXPECT_GT(rowColour(bottom).b, rowColour(bottom).r);
}

TEST_F(TextTest, WrapsAtTheWidthAndOutlineGrowsThePicture) {
  TextStyle style;
  style.fontSize = 20;
  float w = 0, h = 0;
  int lines = 0;
  TextRasterizer::Measure(fonts, "one two three four five six", style, w, h, &lines);
  EXPECT_EQ(lines, 1);
  // Uses the unwrapped width from the call above, before the next Measure overwrites w. Two lines
  // of this width hold only 80 percent of the text, hence at least three.
  style.maxWidth = w / 2.5f;
  TextRasterizer::Measure(fonts, "one two three four five six", style, w, h, &lines);
  EXPECT_GE(lines, 3);
  EXPECT_LE(w, style.maxWidth + 0.5f);
  // A fresh style keeps the narrow maxWidth out of this count.
  TextRasterizer::Measure(fonts, "line\nbreak", TextStyle{}, w, h, &lines);
  EXPECT_EQ(lines, 2);

  TextStyle plain;
  TextImage a = TextRasterizer::Render(fonts, "Play", plain);
  plain.outlineWidth = 3;
  TextImage b = TextRasterizer::Render(fonts, "Play", plain);
  // The outline adds 3 pixels on the left and 3 on the right.
  EXPECT_EQ(b.image.width, a.image.width + 6);
  EXPECT_GT(InkPixels(b.image), InkPixels(a.image));
}

TEST_F(TextTest, MalformedUtf8DoesNotBreakDrawing) {
  TextStyle style;
  // Bytes FF and FE never occur in UTF-8, and C3 opens a two-byte sequence that the string cuts
  // off. Each bad byte decodes to one entry, so with the two letters there are five.
  std::string bad = "ok\xff\xfe\xc3";
  TextImage img = TextRasterizer::Render(fonts, bad, style);
  EXPECT_GT(img.image.width, 0);
  EXPECT_EQ(DecodeUtf8(bad).size(), 5u);
}

}  // namespace
}  // namespace plumvale::test
