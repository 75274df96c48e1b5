// The code tables shared by the whole level text: chip codes, block codes, collect keys, the
// special-drop table, special-chip kinds and the episode gates.

#include <gtest/gtest.h>

#include "editor/map_tool_main_menu_mode.h"
#include "level/enable_episode.h"
#include "level/map_data.h"
#include "level/map_data_collect_block.h"
#include "level/map_tool_generator_menus.h"
#include "level/rescue_ginger_man_size.h"

namespace plumvale {
namespace {

using quillon::gw::maptool::MapToolGeneratorSpecialKeys;

// The colour reaches the text for the coloured kinds only: SimpleBomb with 2 gives N2B, but
// BringDown with 5 gives N0D, because a colourless kind is written with digit 0. Writing can lose
// the kind. CrossBomb, DiagonalRBomb and NumberChocolate get no suffix, so CrossBomb with 2
// becomes N2, which has the form of a plain chip. SimpleChip with colour 0 gives N0, which the
// reader below turns into None.
TEST(ChipCodes, WriteEveryKind) {
  struct Case {
    ChipType type;
    int color;
    const char* code;
  };
  const Case cases[] = {
      {ChipType::Empty, 3, "E"},
      {ChipType::None, 2, "0"},
      {ChipType::SimpleChip, 4, "N4"},
      {ChipType::SimpleChip, 0, "N0"},
      {ChipType::SimpleBomb, 2, "N2B"},
      {ChipType::HBomb, 1, "N1H"},
      {ChipType::VBomb, 6, "N6V"},
      {ChipType::BringDown, 5, "N0D"},
      {ChipType::RainbowBomb, 3, "N0W"},
      {ChipType::CandyChip, 1, "N0L"},
      {ChipType::ChamelonChip, 2, "N0R"},
      {ChipType::OreoCracker, 4, "N0O"},
      {ChipType::CrossBomb, 2, "N2"},
      {ChipType::DiagonalRBomb, 1, "N1"},
      {ChipType::NumberChocolate, 5, "N5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapData::GetChipJsonFormat(c.type, c.color), c.code) << c.code;
}

// Sweeps digits and endings and counts the codes the reader accepts, so a reader that becomes too
// generous fails here as surely as one that forgets a code. The samples after the count then tie
// single codes to their kinds.
TEST(ChipCodes, ReadExactlyThirtyCodes) {
  int known = 0;
  for (const char* prefix : {"N"}) {
    for (int color = 0; color <= 9; ++color) {
      // Ten digits with ten endings make 100 candidates. X is an ending that none of the code
      // tables here uses, so it probes for a reader that ignores what follows the digit.
      for (const char* suffix : {"", "B", "H", "V", "W", "D", "L", "R", "O", "X"}) {
        std::string code = prefix + std::to_string(color) + suffix;
        if (MapData::GetChipTypeFromString(code) != ChipType::None) ++known;
      }
    }
  }
  // The sweep builds only codes that begin with N, so E has to be counted apart.
  if (MapData::GetChipTypeFromString("E") != ChipType::None) ++known;
  // The total adds up as colours 1 to 6 in four forms (plain, B, H, V), which is 24, plus N0W,
  // N0D, N0L, N0R and N0O, plus E. A new readable code has to raise this number.
  EXPECT_EQ(known, 30);
  EXPECT_EQ(MapData::GetChipTypeFromString("N3"), ChipType::SimpleChip);
  EXPECT_EQ(MapData::GetChipTypeFromString("N6B"), ChipType::SimpleBomb);
  EXPECT_EQ(MapData::GetChipTypeFromString("N1H"), ChipType::HBomb);
  EXPECT_EQ(MapData::GetChipTypeFromString("N2V"), ChipType::VBomb);
  EXPECT_EQ(MapData::GetChipTypeFromString("N0W"), ChipType::RainbowBomb);
  EXPECT_EQ(MapData::GetChipTypeFromString("N0D"), ChipType::BringDown);
  EXPECT_EQ(MapData::GetChipTypeFromString("N0L"), ChipType::CandyChip);
  EXPECT_EQ(MapData::GetChipTypeFromString("N0R"), ChipType::ChamelonChip);
  EXPECT_EQ(MapData::GetChipTypeFromString("N0O"), ChipType::OreoCracker);
  // Near misses: 0 is how None itself is written, N0 and N0B lack a real colour, N7 is past the
  // last colour, and N1W gives a colour to a colourless kind. Matching is case-sensitive and
  // covers the whole text, so n1 and N1BB fail too.
  for (const char* other : {"0", "N0", "N0B", "N0H", "N0V", "N7", "N1W", "", "N", "n1", "N1BB"}) {
    EXPECT_EQ(MapData::GetChipTypeFromString(other), ChipType::None) << other;
  }
}

// Colour is read without asking whether the code names a known chip, so N9 gives 9. Zero is both a
// real answer, as for N0W, and the result for unreadable text such as X3 or N-1. A caller that
// must tell them apart has to check the chip type as well.
TEST(ChipCodes, Colour) {
  EXPECT_EQ(MapData::GetChipColorFromString("N5H"), 5);
  EXPECT_EQ(MapData::GetChipColorFromString("N0W"), 0);
  EXPECT_EQ(MapData::GetChipColorFromString("N9"), 9);
  EXPECT_EQ(MapData::GetChipColorFromString("N"), 0);
  EXPECT_EQ(MapData::GetChipColorFromString("E"), 0);
  EXPECT_EQ(MapData::GetChipColorFromString("X3"), 0);
  EXPECT_EQ(MapData::GetChipColorFromString("N-1"), 0);
}

// Round trip over the whole enum by number. It also proves that no two kinds share a code, since
// one text can read back as only one kind.
TEST(BlockCodes, EveryCodedKindReadsBack) {
  // Counted because kinds without a code are skipped below. Without the total, a kind that lost
  // its code would drop out of the test unnoticed.
  int coded = 0;
  for (int v = 0; v < I_BLOCK_TYPE_COUNT; ++v) {
    auto kind = static_cast<IBlockType>(v);
    std::string code = MapData::GetBlockJsonFormat(kind);
    // An empty text reads back as None, so an uncoded kind such as Mouse would fail the comparison
    // if it were not skipped.
    if (code.empty()) continue;
    ++coded;
    EXPECT_EQ(MapData::GetBlockTypeFromString(code), kind) << code;
  }
  // None, FruitsBox, Mouse, MouseBlockEnd, Weed, Ribbon, DiggingBlock, GreenSlimeChild,
  // DiggingBlank and Yarn have no code.
  EXPECT_EQ(coded, I_BLOCK_TYPE_COUNT - 10);
}

// The number after O picks the family and the dotted parts refine it. For O8 the second part holds
// a letter and the hit points, the third an extra: C1 collect, B3 bomb, T1 treasure. With T1 the
// letter of the second part sets the grade: G gives G1, S gives G2, B and H give G3. So B means a
// bomb in third place but a grade in second place. An unknown third part, or a fourth part, falls
// back to the plain block: O8.H2.X9 is Digging_HP2.
TEST(BlockCodes, Table) {
  struct Case {
    const char* code;
    IBlockType kind;
  };
  const Case cases[] = {
      {"O1", IBlockType::ChocolateJail},
      {"O3.4", IBlockType::CandyFactory_4},
      {"O2.3", IBlockType::Crunky_HP3},
      {"O4", IBlockType::Crow},
      {"O7", IBlockType::MagicalCrow},
      {"O8.H2", IBlockType::Digging_HP2},
      {"O8.H3.C1", IBlockType::Digging_HP3_Collect},
      {"O8.H1.B3", IBlockType::Digging_HP1_Bomb3},
      {"O8.G2.T1", IBlockType::Digging_HP2_Treasure_G1},
      {"O8.S3.T1", IBlockType::Digging_HP3_Treasure_G2},
      {"O8.B1.T1", IBlockType::Digging_HP1_Treasure_G3},
      {"O8.H2.T1", IBlockType::Digging_HP2_Treasure_G3},
      {"O8.H2.X9", IBlockType::Digging_HP2},
      {"O8.H2.C1.Z", IBlockType::Digging_HP2},
      {"O11.4.H2", IBlockType::SpriteDrink_4_HP2},
      {"O13.0", IBlockType::NumberChocolate},
      {"O13.6", IBlockType::NumberChocolate_6},
      {"O6.3.2", IBlockType::PastryBag},
      {"O10", IBlockType::MilkCarton},
      {"O12", IBlockType::Pocket},
      {"O9", IBlockType::GreenSlime},
  };
  for (const auto& c : cases) EXPECT_EQ(MapData::GetBlockTypeFromString(c.code), c.kind) << c.code;
  // Pins the number behind the name. An enumerator inserted ahead of this one would leave the
  // table above passing but shift the value here.
  EXPECT_EQ(static_cast<int>(MapData::GetBlockTypeFromString("O11.4.H2")), 61);
}

// A family that needs a number gets None without it (O2, O13) or outside its range (O2.0, O2.7,
// O13.9). O11 needs both of its parts, and O8 needs a valid second part, although it forgives a
// bad third one. The last code holds a number too large for a 32-bit int, which must end as None
// and not as a wrapped value that happens to match.
TEST(BlockCodes, MalformedCodesGiveNone) {
  for (const char* code :
       {"O2",    "O2.7",     "O2.0",     "O2.x",   "O3.7", "O13", "O13.9",
        "O11.1", "O11.7.H1", "O11.1.H4", "O11.1.", "O8",   "O8.", "O8.H",
        "O8.H4", "O8.Hx",    "O14",      "",       ".",    "O",   "O2.99999999999"}) {
    EXPECT_EQ(MapData::GetBlockTypeFromString(code), IBlockType::None) << code;
  }
}

// Collect keys have a table of their own, and the same text can mean something else here. N0B is
// no chip code but stands for the goal MakeSimpleBomb, and O13 without a number is refused as a
// block code but accepted as a key. Variants fold into one goal, as B and B2 do. Unknown keys give
// Null, and the match is exact: a trailing space or a lower-case letter is enough to miss.
TEST(CollectKeys, Table) {
  struct Case {
    const char* key;
    CollectBlockType kind;
  };
  const Case cases[] = {
      {"N1", CollectBlockType::NormalRed},
      {"N6", CollectBlockType::NormalPurple},
      {"RB", CollectBlockType::RescueGingerMan},
      {"N0D", CollectBlockType::BringDown},
      {"B", CollectBlockType::RockCandy},
      {"B2", CollectBlockType::RockCandy},
      {"O4", CollectBlockType::Crow},
      {"O5", CollectBlockType::RescueFriend},
      {"O2.3", CollectBlockType::Crunky},
      {"O1", CollectBlockType::ChocolateJail},
      {"J", CollectBlockType::Jelly},
      {"N0R", CollectBlockType::Chameleon},
      {"O6", CollectBlockType::PastryBag},
      {"O7", CollectBlockType::MagicalCrow},
      {"N0B", CollectBlockType::MakeSimpleBomb},
      {"N0H", CollectBlockType::MakeHBomb},
      {"N0V", CollectBlockType::MakeVBomb},
      {"N0L", CollectBlockType::MakeCandyChip},
      {"N0W", CollectBlockType::MakeRainbowChip},
      {"O8", CollectBlockType::DiggingCandy},
      {"O8.3", CollectBlockType::DiggingTreasure_G3},
      {"O8.1", CollectBlockType::DiggingTreasure_G1},
      {"N0O", CollectBlockType::OreoCracker},
      {"O11.6", CollectBlockType::CarbonatedDrink},
      {"N0P", CollectBlockType::PocketCandy},
      {"O13.3", CollectBlockType::NumberChocolate},
      {"O13", CollectBlockType::NumberChocolate},
      {"N7", CollectBlockType::Null},
      {"", CollectBlockType::Null},
      {"n1", CollectBlockType::Null},
      {"O2.4", CollectBlockType::Null},
      {"N1 ", CollectBlockType::Null},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapDataCollectBlock::GetCollectBlockTypeFromString(c.key), c.kind) << c.key;
  }
  // A goal entry built from key and count reports the same kind as the static lookup, so the key
  // is all it needs to keep.
  EXPECT_EQ(MapDataCollectBlock("O13.3", 4).GetCollectBlockType(),
            CollectBlockType::NumberChocolate);
}

// The position in this list is the slot number of a generator's special drop: the editor test
// stores N0W in slot 24. Reordering or inserting names would therefore give existing slot numbers
// another meaning, which is why fixed positions are checked and not just the contents.
TEST(SpecialDropTable, OrderAndLookup) {
  const auto& names = MapToolGeneratorSpecialKeys::blockListNames;
  // An assertion that stops the test, because the indexes below run up to 26 and would leave a
  // shorter list.
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(names[0], "N1");
  EXPECT_EQ(names[6], "N1H");
  EXPECT_EQ(names[17], "N6V");
  EXPECT_EQ(names[18], "N1B");
  EXPECT_EQ(names[24], "N0W");
  EXPECT_EQ(names[26], "N0R");
  // Looking up names[i] must return i itself, which also rules out duplicates: two equal names
  // could not both get their own index back.
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(MapToolGeneratorSpecialKeys::GetGeneratorSpecialBlockIndex(names[i]), i);
    // every code of the table is a chip code the readers know
    EXPECT_NE(MapData::GetChipTypeFromString(names[i]), ChipType::None) << names[i];
  }
  // N0D is a valid chip code, yet it is not offered as a special drop. The lookup answers -1 for
  // it, so a caller must test the result before using it as an index.
  EXPECT_EQ(MapToolGeneratorSpecialKeys::GetGeneratorSpecialBlockIndex("N0D"), -1);
  EXPECT_EQ(MapToolGeneratorSpecialKeys::GetGeneratorSpecialBlockIndex(""), -1);
  // Six is also the length of bossThrowObsProbs, whose numbers the level row stores as ThrowProb.
  EXPECT_EQ(quillon::gw::maptool::MapToolMainMenuMode::MaxBossThrowBlockCount, 6);
}

// Boards store power-ups as plain ints, so the lookup has to cope with numbers such as 14 and -1,
// which give ChipType::None like the powers that have no chip kind.
TEST(PowerTables, PowerToChipAndBack) {
  struct Case {
    Powerup power;
    ChipType chip;
  };
  const Case cases[] = {
      {Powerup::None, ChipType::SimpleChip},
      {Powerup::SimpleBomb, ChipType::SimpleBomb},
      {Powerup::CrossBomb, ChipType::None},
      {Powerup::RainbowBomb, ChipType::RainbowBomb},
      {Powerup::ColorHBomb, ChipType::HBomb},
      {Powerup::ColorVBomb, ChipType::VBomb},
      {Powerup::ColorDiagonalRBomb, ChipType::None},
      {Powerup::ColorDiagonalLBomb, ChipType::None},
      {Powerup::ColorRandomLineBomb, ChipType::None},
      {Powerup::Plus5Move, ChipType::None},
      {Powerup::CandyChip, ChipType::CandyChip},
      {Powerup::BringDownObject, ChipType::BringDown},
      {Powerup::Chameleon, ChipType::ChamelonChip},
      {Powerup::OreoCracker, ChipType::OreoCracker},
      {static_cast<Powerup>(14), ChipType::None},
      {static_cast<Powerup>(-1), ChipType::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapData::GetChipTypeFromPower(c.power), c.chip) << static_cast<int>(c.power);
    // The way back is checked only where the pair is one to one. Several powers share
    // ChipType::None, which maps to Powerup::None, so CrossBomb for instance could not come back
    // as itself. SimpleChip is covered in the loop below.
    if (c.chip != ChipType::None && c.chip != ChipType::SimpleChip) {
      EXPECT_EQ(MapData::ChipTypeToPowerup(c.chip), c.power);
    }
  }
  for (ChipType other :
       {ChipType::SimpleChip, ChipType::CrossBomb, ChipType::DiagonalLBomb, ChipType::MouseChip,
        ChipType::NumberChocolate, ChipType::Empty, ChipType::None}) {
    EXPECT_EQ(MapData::ChipTypeToPowerup(other), Powerup::None);
  }
}

// ChocolateJail and GreenSlimeChild share their cell with a chip and sit on layer 2, the other
// kinds on layer 1. The loop takes in new enumerators by itself, so a new chip-holding kind has to
// be added to the expectation. The range 69 to 75 has seven values, matching the codes O13.0 to
// O13.6, and relies on those kinds staying next to each other.
TEST(KindTables, BlocksHoldingChips) {
  for (int v = 0; v < I_BLOCK_TYPE_COUNT; ++v) {
    auto kind = static_cast<IBlockType>(v);
    bool holds = kind == IBlockType::ChocolateJail || kind == IBlockType::GreenSlimeChild;
    EXPECT_EQ(MapData::IsBlockTypeIncludingChip(kind), holds);
    EXPECT_EQ(MapData::GetBlockLayerNo(kind), holds ? 2 : 1);
    EXPECT_EQ(MapData::IsNumberChocolate(kind), v >= 69 && v <= 75);
  }
}

// The gates differ by table. A chip is refused below zero, and Empty is refused even at 100, while
// the collect gate lets Null through at 0.
TEST(EpisodeGates, Tables) {
  EXPECT_TRUE(EnableEpisodeChip::IsEnable(ChipType::SimpleChip, 0));
  EXPECT_TRUE(EnableEpisodeChip::IsEnable(ChipType::NumberChocolate, 3));
  EXPECT_FALSE(EnableEpisodeChip::IsEnable(ChipType::Empty, 100));
  EXPECT_FALSE(EnableEpisodeChip::IsEnable(ChipType::SimpleChip, -1));
  EXPECT_TRUE(EnableEpisodeCollect::IsEnable(CollectBlockType::Null, 0));
  EXPECT_TRUE(EnableEpisodeCollect::IsEnable(CollectBlockType::NumberChocolate, 1));
  EXPECT_FALSE(EnableEpisodeCollect::IsEnable(CollectBlockType::Max, 1));
  // Three block kinds have no entry, GreenSlimeChild among them. The lookups below use at(), which
  // throws for a missing key instead of adding one, so they cannot change the size checked here.
  EXPECT_EQ(EnableEpisodeBlockType::Table().size(), static_cast<size_t>(I_BLOCK_TYPE_COUNT - 3));
  EXPECT_EQ(EnableEpisodeBlockType::Table().at(IBlockType::Digging_HP1_Treasure_G1), 45001);
  EXPECT_EQ(EnableEpisodeBlockType::Table().at(IBlockType::Digging_HP3_Treasure_G3), 45001);
  EXPECT_EQ(EnableEpisodeBlockType::Table().at(IBlockType::Crow), 0);
  EXPECT_FALSE(EnableEpisodeBlockType::Table().contains(IBlockType::GreenSlimeChild));
  // The answer is true at 1 although the table holds 45001 for this kind, so the result of
  // IsEnable is not a plain comparison with the table value.
  EXPECT_TRUE(EnableEpisodeBlockType::IsEnable(IBlockType::Digging_HP1_Treasure_G1, 1));
  EXPECT_TRUE(EnableEpisodeBlockType::IsEnable(IBlockType::DiggingBlank, 0));
}

// Only listed pairs of width and height have a size; 3 by 3 gives Null. In the other direction
// Null and an unlisted value such as 42 measure 0, so code that loops over the measures does
// nothing for them.
TEST(RescueSizes, ByMeasures) {
  EXPECT_EQ(GetRescueGingerManSize(2, 4), RescueGingerManSize::Size2x4);
  EXPECT_EQ(GetRescueGingerManSize(8, 4), RescueGingerManSize::Size8x4);
  EXPECT_EQ(GetRescueGingerManSize(3, 3), RescueGingerManSize::Null);
  EXPECT_EQ(GetRescueGingerManSize(0, 0), RescueGingerManSize::Null);
  EXPECT_EQ(GetRescueGingerManSizeWidth(RescueGingerManSize::Size3x6), 3);
  EXPECT_EQ(GetRescueGingerManSizeHeight(RescueGingerManSize::Size3x6), 6);
  EXPECT_EQ(GetRescueGingerManSizeWidth(RescueGingerManSize::Null), 0);
  EXPECT_EQ(GetRescueGingerManSizeHeight(static_cast<RescueGingerManSize>(42)), 0);
}

}  // namespace
}  // namespace plumvale
