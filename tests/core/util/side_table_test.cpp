/*
 * Checks the helpers that work on the eight neighbour directions of a cell: opposite side, x and y
 * offset, horizontal and vertical part, and the diagonal test. One table spells out the expected
 * answers by number, a second test checks rules that tie the helpers together, and a third fixes
 * the order in which the sides are visited.
 */
#include <gtest/gtest.h>

#include "core/util/util_manager.h"

namespace plumvale {
namespace {

// One expected answer per helper for a raw side value. The value is an int so that numbers without
// an enumerator can be listed too.
struct SideRow {
  int value;
  Side mirror;
  int offsetX;
  int offsetY;
  Side horizontal;
  Side vertical;
  bool diagonal;
};

// The whole neighbour table, plus values outside 1..8.
constexpr SideRow kRows[] = {
    {0, Side::Null, 0, 0, Side::Null, Side::Null, false},
    {1, Side::Bottom, 0, 1, Side::Null, Side::Top, false},
    {2, Side::Top, 0, -1, Side::Null, Side::Bottom, false},
    {3, Side::Left, 1, 0, Side::Right, Side::Null, false},
    {4, Side::Right, -1, 0, Side::Left, Side::Null, false},
    {5, Side::BottomLeft, 1, 1, Side::Right, Side::Top, true},
    {6, Side::BottomRight, -1, 1, Side::Left, Side::Top, true},
    {7, Side::TopLeft, 1, -1, Side::Right, Side::Bottom, true},
    {8, Side::TopRight, -1, -1, Side::Left, Side::Bottom, true},
    {9, Side::Null, 0, 0, Side::Null, Side::Null, false},
    {-1, Side::Null, 0, 0, Side::Null, Side::Null, false},
};

// Values 0, 9 and -1 have no direction: they must give Null sides, zero offsets and no diagonal,
// so a caller that adds the offset stays on its cell.
TEST(SideTable, EveryMemberAndOutOfRangeValues) {
  for (const SideRow& row : kRows) {
    SCOPED_TRACE(row.value);
    const Side side = static_cast<Side>(row.value);
    EXPECT_EQ(UtilManager::MirrorSide(side), row.mirror);
    EXPECT_EQ(UtilManager::SideOffsetX(side), row.offsetX);
    EXPECT_EQ(UtilManager::SideOffsetY(side), row.offsetY);
    EXPECT_EQ(UtilManager::SideHorizontal(side), row.horizontal);
    EXPECT_EQ(UtilManager::SideVertical(side), row.vertical);
    EXPECT_EQ(UtilManager::IsDiagonalSide(side), row.diagonal);
  }
}

TEST(SideTable, MemberValuesAndOffsetsAgreeWithMirror) {
  EXPECT_EQ(static_cast<int>(Side::TopRight), 5);
  EXPECT_EQ(static_cast<int>(Side::BottomLeft), 8);
  for (Side side : UtilManager::allSides) {
    const Side mirror = UtilManager::MirrorSide(side);
    // Opposite sides cancel out: TopRight is (1, 1) and its mirror BottomLeft is (-1, -1).
    // Mirroring twice must lead back to the start.
    EXPECT_EQ(UtilManager::SideOffsetX(side), -UtilManager::SideOffsetX(mirror));
    EXPECT_EQ(UtilManager::SideOffsetY(side), -UtilManager::SideOffsetY(mirror));
    EXPECT_EQ(UtilManager::MirrorSide(mirror), side);
  }
}

TEST(SideTable, VisitingOrders) {
  // The four straight sides come before the four slanted ones. This is not numeric order: TopLeft
  // (6) is visited before TopRight (5), so a loop over the enum values would not replace these
  // arrays.
  const std::array<Side, 8> all = {Side::Top,         Side::Bottom,    Side::Right,
                                   Side::Left,        Side::TopLeft,   Side::TopRight,
                                   Side::BottomRight, Side::BottomLeft};
  EXPECT_EQ(UtilManager::allSides, all);
  EXPECT_EQ(UtilManager::straightSides,
            (std::array<Side, 4>{Side::Top, Side::Bottom, Side::Right, Side::Left}));
  EXPECT_EQ(UtilManager::slantedSides, (std::array<Side, 4>{Side::TopLeft, Side::TopRight,
                                                            Side::BottomRight, Side::BottomLeft}));
  for (Side s : UtilManager::straightSides) EXPECT_FALSE(UtilManager::IsDiagonalSide(s));
  for (Side s : UtilManager::slantedSides) EXPECT_TRUE(UtilManager::IsDiagonalSide(s));
}

}  // namespace
}  // namespace plumvale
