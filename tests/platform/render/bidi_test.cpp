// Right-to-left lines with numbers and Latin names in them, in the order a reader sees them.
#include <gtest/gtest.h>

#include "platform/render/bidi.h"
#include "platform/render/rich_text.h"

namespace plumvale::test {
namespace {

using namespace platform;

std::string Visual(const std::string& logical, bool rtl) {
  return EncodeUtf8(BidiVisualText(DecodeUtf8(logical), rtl));
}

// Reverses the code points of a UTF-8 string (how an Arabic word is stored for the screen).
std::string Backwards(const std::string& s) {
  std::u32string cps = DecodeUtf8(s);
  return EncodeUtf8(std::u32string(cps.rbegin(), cps.rend()));
}

TEST(BidiTest, MixedArabicLinesReadInTheirScreenOrder) {
  const std::string got = "حصلت", on = "على", coins = "عملة", quit = "الخروج", from = "من";
  struct Case {
    std::string logical;
    bool rtl;
    std::string visual;
  } cases[] = {
      // A number keeps its digit order between Arabic words; the "!" ends the line on the left.
      {got + " " + on + " 250 " + coins + "!", true,
       "!" + Backwards(coins) + " 250 " + Backwards(on) + " " + Backwards(got)},
      // A Latin name of two words stays one left-to-right stretch; the question mark goes left.
      {quit + " " + from + " Plum Vale؟", true,
       "؟Plum Vale " + Backwards(from) + " " + Backwards(quit)},
      // Brackets in right-to-left text turn round.
      {from + " (" + on + ")", true, "(" + Backwards(on) + ") " + Backwards(from)},
      // In a left-to-right line an Arabic word runs backwards on its own.
      {"Level 5: " + on + " " + from, false, "Level 5: " + Backwards(from) + " " + Backwards(on)},
      // Arabic-Indic digits keep their order too.
      {on + " ١٢٣", true, "١٢٣ " + Backwards(on)},
      {"Plum Vale", false, "Plum Vale"},
  };
  for (const Case& c : cases) EXPECT_EQ(Visual(c.logical, c.rtl), c.visual) << c.logical;
}

TEST(BidiTest, RunsCoverTheLineOnceWithTheirDirections) {
  const std::u32string line = DecodeUtf8("على 250 Plum");
  std::vector<BidiRun> runs = BidiVisualRuns(line, true);
  size_t covered = 0;
  for (const BidiRun& r : runs) covered += r.length;
  EXPECT_EQ(covered, line.size());
  ASSERT_GE(runs.size(), 2u);
  // Screen order: the Latin name first (left), the Arabic word last (right).
  EXPECT_FALSE(runs.front().RightToLeft());
  EXPECT_TRUE(runs.back().RightToLeft());
  EXPECT_EQ(runs.back().start, 0u);
}

TEST(BidiTest, ParagraphDirectionComesFromTheFirstLetter) {
  EXPECT_TRUE(BidiParagraphIsRtl(DecodeUtf8("250 على Plum")));
  EXPECT_FALSE(BidiParagraphIsRtl(DecodeUtf8("250 Plum على")));
  EXPECT_FALSE(BidiParagraphIsRtl(DecodeUtf8("250 !")));
}

}  // namespace
}  // namespace plumvale::test
