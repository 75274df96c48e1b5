// Chips falling in from a generator show only over the board's cells: none is drawn over the
// frame or the sky above the board.
#include "board/board_clip.h"

#include <vector>

#include "board/slot_generator.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "support/crush_board.h"
#include "support/render_fixture.h"

namespace plumvale::test {
namespace {

using platform::SpriteMaskInteraction;

// Gathers the mask setting of the renderers on the chip and its children, so a caller can demand
// one value of the whole chip rather than of its root alone.
std::vector<SpriteMaskInteraction> InteractionsOf(Chip* chip) {
  std::vector<SpriteMaskInteraction> out;
  for (platform::Renderer* r :
       chip->GetGameObject()->GetComponentsInChildren<platform::Renderer>(true))
    out.push_back(r->maskInteraction);
  return out;
}

class BoardClipFall : public CrushBoard {};

TEST_F(BoardClipFall, AGeneratedChipIsClippedToTheCellsUntilItComesToRest) {
  // A generator on the top cell of each column, so a chip removed from row 8 is replaced from
  // above the board.
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Build();
  ASSERT_EQ(Board().slotGroup->GetComponentsInChildren<platform::SpriteMask>().size(), 1u);
  ChipAt(4, 8)->HideChip(false);
  // The new chip (the pool may hand back the same object) starts above the board.
  const float top = Board().GetSlotPosition(4, 8).y;
  Chip* fresh = nullptr;
  // A non-null chip is not enough, as the cell may still hold the old one and the pointer may be
  // reused. Standing more than one unit above the cell's centre marks the chip as falling in.
  ASSERT_TRUE(app.StepUntil(
      [&] {
        fresh = ChipAt(4, 8);
        return fresh != nullptr && fresh->GetTransform().Position().y > top + 1.0f;
      },
      60));
  // With no renderers the loops below would pass without checking anything.
  ASSERT_FALSE(InteractionsOf(fresh).empty());
  for (SpriteMaskInteraction m : InteractionsOf(fresh))
    EXPECT_EQ(m, SpriteMaskInteraction::VisibleInsideMask) << "falling in";
  ASSERT_TRUE(Settle());
  // The same object was sampled while falling, so the two loops compare one chip before and after
  // it lands.
  ASSERT_EQ(ChipAt(4, 8), fresh);
  for (SpriteMaskInteraction m : InteractionsOf(fresh))
    EXPECT_EQ(m, SpriteMaskInteraction::None) << "at rest";
}

class BoardClipDraw : public RenderTest {
 protected:
  void SetUp() override { SetUpBackend(true); }
};

// 200 x 300 pixels showing 600 world units: a cell (68 units) is 34 pixels, world (0, 0) at
// pixel (100, 150).
TEST_F(BoardClipDraw, AClippedPieceShowsOverTheCellsOnly) {
  platform::GameObject* cam = platform::GameObject::Create("Camera");
  cam->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<platform::Camera>();
  // The orthographic size is half the view's height: 300 gives 600 units over 300 pixels, two
  // units a pixel.
  camera->orthographicSize = 300;
  camera->clearFlags = platform::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  // Three by three cells, the top middle one missing.
  LevelGrid<bool> cells = MakeLevelGrid(false);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) cells[x][y] = !(x == 1 && y == 2);
  platform::GameObject* group = platform::GameObject::Create("Slots");
  BoardClip::Attach(*group, cells, 3, 3);
  platform::GameObject* piece = platform::GameObject::Create("Piece");
  // In order: the top left cell, the missing cell, a point above the board (three cells of 68 end
  // at y = 102) and the bottom right cell.
  for (const platform::Vec3 at : {platform::Vec3{-68, 68, 0}, platform::Vec3{0, 68, 0},
                                  platform::Vec3{0, 170, 0}, platform::Vec3{68, -68, 0}}) {
    platform::GameObject* square = platform::GameObject::Create("Square", piece);
    square->GetTransform().SetPosition(at);
    square->GetTransform().SetLocalScale({60, 60, 1});
    auto* r = square->AddComponent<platform::SpriteRenderer>();
    r->sprite = platform::Graphics::Sprites().White();
    r->color = {1, 1, 1, 1};
  }
  const platform::Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  BoardClip::Clip(*piece, true);
  App().StepFrames(1);
  platform::Bitmap f = Frame();
  // Pixel rows count downward, so world (-68, 68) lands at (100 - 34, 150 - 34) = (66, 116).
  EXPECT_TRUE(Near(f.At(66, 116), white)) << "over a cell";
  EXPECT_TRUE(Near(f.At(134, 184), white)) << "over a cell";
  EXPECT_TRUE(Near(f.At(100, 116), black)) << "over the missing cell";
  EXPECT_TRUE(Near(f.At(100, 65), black)) << "above the board";

  // With clipping off the two black points turn white, which proves that squares stood there and
  // the mask hid them.
  BoardClip::Clip(*piece, false);
  App().StepFrames(1);
  f = Frame();
  EXPECT_TRUE(Near(f.At(100, 116), white));
  EXPECT_TRUE(Near(f.At(100, 65), white));
}

}  // namespace
}  // namespace plumvale::test
