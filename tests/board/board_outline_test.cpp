// The board outline: the piece of every corner point of the cell grid, where the pieces stand,
// the digging and road forms, the fade, and the tutorial frame with its swiping hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/slot.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "support/board_fixture.h"

namespace plumvale {
namespace {

using O = BoardOutlineType;

class Outline : public test::BoardTest {
 protected:
  // The outline piece standing at local (x, y) of the outline group, by template name.
  std::string PieceAt(float x, float y) {
    for (platform::Transform* t : Board().BoardOutlineGroup->GetTransform().Children()) {
      const platform::Vec3 p = t->LocalPosition();
      if (std::abs(p.x - x) < 0.01f && std::abs(p.y - y) < 0.01f)
        return t->GetGameObject()->GetName();
    }
    return "";
  }
  static float LX(int x) { return BoardGeometry::LocalX(x, 9); }
  static float LY(int y) { return BoardGeometry::LocalY(y, 9); }
  float Alpha() {
    auto renderers =
        Board().BoardOutlineGroup->GetComponentsInChildren<platform::SpriteRenderer>(true);
    return renderers.empty() ? -1.0f : renderers.front()->color.a;
  }
};

TEST_F(Outline, AFullBoardHasRoundedCornersStraightEdgesAndNothingInside) {
  ASSERT_TRUE(Build(OpenLevel()));
  for (int x = 0; x <= 9; ++x) {
    for (int y = 0; y <= 9; ++y) {
      O want = O::Null;
      const bool left = x == 0, right = x == 9, bottom = y == 0, top = y == 9;
      if (left && bottom)
        want = O::RoundLB;
      else if (right && bottom)
        want = O::RoundRB;
      else if (left && top)
        want = O::RoundLT;
      else if (right && top)
        want = O::RoundRT;
      else if (bottom)
        want = O::HB;
      else if (top)
        want = O::HT;
      else if (left)
        want = O::VL;
      else if (right)
        want = O::VR;
      EXPECT_EQ(Board().GetOutlineType(x, y), want) << x << "," << y;
    }
  }
  // 4 corners and 8 straight pieces on each side.
  EXPECT_EQ(Board().BoardOutlineGroup->GetTransform().ChildCount(), 4 + 4 * 8);
  EXPECT_EQ(PieceAt(LX(0) - 20.0f, LY(0) - 20.0f), "BoardOutline_RoundLB");
  EXPECT_EQ(PieceAt(LX(8) + 20.0f, LY(8) + 20.0f), "BoardOutline_RoundRT");
  EXPECT_EQ(PieceAt(LX(3) - 34.0f, LY(8) + 34.0f), "BoardOutline_HT");
  EXPECT_EQ(PieceAt(LX(8) + 34.0f, LY(4) - 34.0f), "BoardOutline_VR");
}

TEST_F(Outline, AHoleAndTwoCornerCellsGetInnerAndDiagonalPieces) {
  struct Case {
    std::vector<std::pair<int, int>> holes;
    int x, y;
    O piece;
  };
  const std::vector<Case> cases = {
      {{{4, 4}}, 4, 4, O::LB},
      {{{4, 4}}, 5, 4, O::RB},
      {{{4, 4}}, 4, 5, O::LT},
      {{{4, 4}}, 5, 5, O::RT},
      // (3, 3) and (4, 4) missing: (3, 4) and (4, 3) touch only at the point (4, 4).
      {{{3, 3}, {4, 4}}, 4, 4, O::RT_LB},
      {{{4, 3}, {3, 4}}, 4, 4, O::LT_RB},
  };
  for (const Case& c : cases) {
    auto level = OpenLevel();
    for (auto [x, y] : c.holes) level->listBoardData[0].slots[x][y] = false;
    ASSERT_TRUE(Build(level));
    EXPECT_EQ(Board().GetOutlineType(c.x, c.y), c.piece) << c.x << "," << c.y;
  }
  auto level = OpenLevel();
  level->listBoardData[0].slots[4][4] = false;
  ASSERT_TRUE(Build(level));
  // The square inner corners stand 15 from the missing cell's centre, toward their point.
  EXPECT_EQ(PieceAt(LX(4) - 15.0f, LY(4) - 15.0f), "BoardOutline_LB");
  EXPECT_EQ(PieceAt(LX(4) + 15.0f, LY(4) + 15.0f), "BoardOutline_RT");
}

TEST_F(Outline, ADiggingBoardShowsTheEdgeCornersAtOrderZero) {
  auto level = OpenLevel();
  level->target = GoalTarget::Digging;
  ASSERT_TRUE(Build(level));
  EXPECT_EQ(PieceAt(LX(0) - 20.0f, LY(0) - 20.0f), "BoardOutline_LB_Edge");
  EXPECT_EQ(PieceAt(LX(8) + 20.0f, LY(0) - 20.0f), "BoardOutline_RB_Edge");
  EXPECT_EQ(PieceAt(LX(0) - 20.0f, LY(8) + 20.0f), "BoardOutline_LT_Edge");
  EXPECT_EQ(PieceAt(LX(8) + 20.0f, LY(8) + 20.0f), "BoardOutline_RT_Edge");
  for (auto* sr :
       Board().BoardOutlineGroup->GetComponentsInChildren<platform::SpriteRenderer>(true))
    EXPECT_EQ(sr->sortingOrder, 0);
}

TEST_F(Outline, AnEdgeGateOpensTheRoundedCornersBesideIt) {
  struct Case {
    bool onlyGateOnBottomRow;
    const char* at3;
    const char* at4;
  };
  // A lone gate cell below full rows: its two corners run on as straight pieces. A gate inside a
  // full bottom row has no rounded corner beside it.
  for (const Case& c : {Case{true, "BoardOutline_VL", "BoardOutline_VR"},
                        Case{false, "BoardOutline_HB", "BoardOutline_HB"}}) {
    auto level = OpenLevel();
    level->target = GoalTarget::Glimmerway;
    MapBoardData& b = level->listBoardData[0];
    if (c.onlyGateOnBottomRow)
      for (int x = 0; x < 9; ++x) b.slots[x][0] = x == 3;
    b.gateEnterX = 3;
    b.gateEnterY = 0;
    b.gateExitX = 8;
    b.gateExitY = 4;
    ASSERT_TRUE(Build(level));
    if (c.onlyGateOnBottomRow) {
      EXPECT_EQ(Board().GetOutlineType(3, 0), O::RoundLB);
      EXPECT_EQ(Board().GetOutlineType(4, 0), O::RoundRB);
    }
    EXPECT_EQ(PieceAt(LX(3) - 34.0f, LY(0) - 34.0f), c.at3);
    // A VR stands on its point from the cell to the left; an HB from the cell to the right.
    EXPECT_EQ(PieceAt(c.onlyGateOnBottomRow ? LX(3) + 34.0f : LX(4) - 34.0f, LY(0) - 34.0f), c.at4);
  }
}

TEST_F(Outline, AFadeInStartedDuringAFadeOutRunsFromTransparentAndStopsShortOfOne) {
  ASSERT_TRUE(Build(OpenLevel()));
  Board().FadeBoardOutline(false);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  app.StepSeconds(0.2f);
  EXPECT_LT(Alpha(), 0.6f);
  Board().FadeBoardOutline(true);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  app.StepSeconds(1.0f);
  // The last frame applied is the last one before 0.42 s.
  const float step = static_cast<float>(platform::Time::FixedStep());
  const int frames = static_cast<int>(std::ceil(0.42f / step)) - 1;
  EXPECT_NEAR(Alpha(), static_cast<float>(frames) * step / 0.42f, 1e-3f);
  EXPECT_LT(Alpha(), 1.0f);
  Board().OffBoardOutline();
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(Outline, AMovingAreaIsFramedOnItsOpenSides) {
  auto level = OpenLevel();
  // Two columns from column 2, three rows down from row 6.
  level->listBoardData[0].listMovingSlot.emplace_back(2, 6, 4, 6, 2, 3);
  ASSERT_TRUE(Build(level));
  bool marked[9][9] = {};
  for (int x = 2; x <= 3; ++x)
    for (int y = 4; y <= 6; ++y) marked[x][y] = true;
  EXPECT_EQ(BoardManager::GetOutlineSideType(marked, 2, 6),
            static_cast<SideCheckFill>(static_cast<int>(SideCheckFill::Left) |
                                       static_cast<int>(SideCheckFill::Top)));
  EXPECT_EQ(BoardManager::GetOutlineSideType(marked, 3, 5), SideCheckFill::Right);
  // Each of the six cells has two open sides but the middle ones, which have one.
  EXPECT_EQ(Board().boardData->listMovingSlot[0].listEffects.size(), 10u);
}

class Tutorial : public test::BoardTest {
 protected:
  bool BuildWith(int x1, int y1, int x2, int y2) {
    auto level = OpenLevel();
    MapBoardData& b = level->listBoardData[0];
    b.tutorial1X = x1;
    b.tutorial1Y = y1;
    b.tutorial2X = x2;
    b.tutorial2Y = y2;
    return Build(level);
  }
  platform::Vec3 CursorAt() { return Board().TutorialGuideCursor()->GetTransform().Position(); }
  platform::Vec3 Cell(int x, int y) { return Board().GetSlotPosition(x, y); }
};

TEST_F(Tutorial, OnlyTwoNeighbouringCellsGetAFrameAndAHand) {
  struct Case {
    int x1, y1, x2, y2;
    bool framed;
  };
  for (const Case& c : {Case{2, 5, 4, 5, false}, Case{-1, 5, 2, 5, false}, Case{3, 4, 4, 5, false},
                        Case{3, 5, 2, 5, true}, Case{2, 6, 2, 5, true}}) {
    ASSERT_TRUE(BuildWith(c.x1, c.y1, c.x2, c.y2));
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
    EXPECT_EQ(Board().enabledTutorialOutlineEffect, c.framed);
    EXPECT_EQ(Board().objTutorialEffects.size(), c.framed ? 6u : 0u);
    EXPECT_EQ(Board().TutorialGuideCursor() != nullptr, c.framed);
  }
}

TEST_F(Tutorial, TheSidePiecesLieAlongTheEdgesTheyFrame) {
  ASSERT_TRUE(BuildWith(3, 5, 2, 5));
  int alongX = 0, alongY = 0;
  for (auto& piece : Board().objTutorialEffects) {
    const platform::Vec3 p = piece->GetTransform().LocalPosition();
    const float turn = piece->GetTransform().LocalRotation();
    if (std::abs(p.y) > 1.0f) {  // top or bottom edge: the bar as drawn
      EXPECT_FLOAT_EQ(turn, 0.0f);
      ++alongX;
    } else {
      EXPECT_FLOAT_EQ(turn, 90.0f);
      ++alongY;
    }
  }
  EXPECT_EQ(alongX, 4);
  EXPECT_EQ(alongY, 2);
}

TEST_F(Tutorial, TheHandSwipesFromTheStartToTheOtherCellAndBack) {
  struct Case {
    int x1, y1, x2, y2;
    int sx, sy;  // where the hand first stands
    int tx, ty;  // where each cycle moves it first
  };
  for (const Case& c : {Case{3, 5, 2, 5, 2, 5, 3, 5}, Case{2, 6, 2, 5, 2, 5, 2, 5}}) {
    ASSERT_TRUE(BuildWith(c.x1, c.y1, c.x2, c.y2));
    const platform::Vec3 start = Cell(c.sx, c.sy) + platform::Vec3{10.0f, 10.0f, 0.0f};
    EXPECT_NEAR(CursorAt().x, start.x, 0.01f);
    EXPECT_NEAR(CursorAt().y, start.y, 0.01f);
    const int ox = c.tx == c.sx && c.ty == c.sy ? c.x1 : c.sx;
    const int oy = c.tx == c.sx && c.ty == c.sy ? c.y1 : c.sy;
    for (int cycle = 0; cycle < 2; ++cycle) {
      // 0.2 s, the scale-in and its hold (0.7 s), then 1 s to the first cell.
      app.StepSeconds(0.9f + 1.0f + 0.03f);
      EXPECT_NEAR(CursorAt().x, Cell(c.tx, c.ty).x, 0.5f) << cycle;
      EXPECT_NEAR(CursorAt().y, Cell(c.tx, c.ty).y, 0.5f) << cycle;
      // 0.2 s of scale, then 0.74 s back to the other cell.
      app.StepSeconds(0.2f + 0.74f);
      EXPECT_NEAR(CursorAt().x, Cell(ox, oy).x, 0.5f) << cycle;
      EXPECT_NEAR(CursorAt().y, Cell(ox, oy).y, 0.5f) << cycle;
    }
    Board().RemoveTutorialOutlineEffect();
    app.StepFrames(1);
    EXPECT_EQ(Board().TutorialGuideCursor(), nullptr);
    EXPECT_TRUE(Board().objTutorialEffects.empty());
    EXPECT_FALSE(Board().enabledTutorialOutlineEffect);
  }
}

}  // namespace
}  // namespace plumvale
