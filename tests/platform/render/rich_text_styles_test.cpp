// Rich-text style tags: which runs they make and what they do to the glyphs.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/font_library.h"
#include "platform/render/rich_text.h"
#include "platform/render/text_rasterizer.h"

namespace plumvale::test {
namespace {

using namespace platform;

TEST(RichTextStylesTest, TagsNestAndCloseInOrder) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;
    // b i u s per run, as a string of 0/1.
    std::vector<std::string> flags;
  } cases[] = {
      {"a<i>b</i>c", {"a", "b", "c"}, {"0000", "0100", "0000"}},
      {"<b><i>x</i></b>", {"x"}, {"1100"}},
      {"<u>under</u><s>struck</s>", {"under", "struck"}, {"0010", "0001"}},
      // A closing tag that is not the innermost one stays text.
      {"<i>a</b>c</i>", {"a</b>c"}, {"0100"}},
      {"<i>open", {"open"}, {"0100"}},
      {"<q>x</q>", {"<q>x</q>"}, {"0000"}},
  };
  for (const Case& c : cases) {
    auto runs = ParseRichText(c.text, Color32(), false, 20, true);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i]) << c.text;
      std::string f = {runs[i].bold ? '1' : '0', runs[i].italic ? '1' : '0',
                       runs[i].underline ? '1' : '0', runs[i].strikethrough ? '1' : '0'};
      EXPECT_EQ(f, c.flags[i]) << c.text << " run " << i;
    }
  }
}

TEST(RichTextStylesTest, AlphaTagSetsOnlyTheAlphaAndColourTagsStillWork) {
  auto runs = ParseRichText("<color=#102030><alpha=#80>x</alpha>y</color>", Color32(1, 2, 3), false,
                            20, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, Color32(0x10, 0x20, 0x30, 0x80));
  EXPECT_EQ(runs[1].color, Color32(0x10, 0x20, 0x30, 0xFF));
  EXPECT_EQ(ParseRichText("<alpha=#zz>x", Color32(), false, 20, true)[0].text, "<alpha=#zz>x");
}

// Ink per pixel row and the mean ink column of the top and the bottom half.
struct Ink {
  std::vector<int> rows;
  float topX = 0, bottomX = 0;
};
Ink Measure(const Bitmap& b) {
  Ink ink;
  ink.rows.assign(static_cast<size_t>(b.height), 0);
  double sx[2] = {0, 0}, n[2] = {0, 0};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.At(x, y).a > 128) {
        ++ink.rows[static_cast<size_t>(y)];
        int half = y < b.height / 2 ? 0 : 1;
        sx[half] += x;
        n[half] += 1;
      }
  ink.topX = n[0] > 0 ? static_cast<float>(sx[0] / n[0]) : 0;
  ink.bottomX = n[1] > 0 ? static_cast<float>(sx[1] / n[1]) : 0;
  return ink;
}

TEST(RichTextStylesTest, StylesChangeTheGlyphs) {
  FontLibrary fonts;
  TextStyle style;
  style.fontSize = 48;
  const int width = TextRasterizer::Render(fonts, "IIII", style).image.width;
  // An upright I has its top and bottom in one column; a slanted one leans right at the top.
  // Latin and Cyrillic take the oblique face, Thai the engine's slant.
  for (const std::string letter : {"I", "Я", "ด"}) {
    Ink plain = Measure(TextRasterizer::Render(fonts, letter, style).image);
    Ink slanted = Measure(TextRasterizer::Render(fonts, "<i>" + letter + "</i>", style).image);
    EXPECT_GT(slanted.topX - slanted.bottomX, plain.topX - plain.bottomX + 2) << letter;
  }
  // Underline and strikethrough draw a line across the word: some row is inked almost all along.
  for (const char* text : {"<u>IIII</u>", "<s>IIII</s>"}) {
    Ink lined = Measure(TextRasterizer::Render(fonts, text, style).image);
    int longest = 0;
    for (int r : lined.rows) longest = std::max(longest, r);
    EXPECT_GT(longest, width * 8 / 10) << text;
  }
  Ink plain = Measure(TextRasterizer::Render(fonts, "IIII", style).image);
  int longest = 0;
  for (int r : plain.rows) longest = std::max(longest, r);
  EXPECT_LT(longest, width / 2);
}

}  // namespace
}  // namespace plumvale::test
