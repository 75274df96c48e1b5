/*
 * Builds the game scene, turns boards written as text into level data and plays them by stepping
 * frames. SetUp has to come first, because Start, Swap and StepUntilTurnEnd work on the scene it
 * populates. From there a test passes Level's result to Start, which steps until the board rests,
 * and follows a Swap with StepUntilTurnEnd, which waits for that rest again.
 */
#include "support/play_fixture.h"

#include "board/board_random.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "core/spawn/pool_registry.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/input/input.h"
#include "platform/pool/object_pool.h"
#include "platform/render/screen.h"
#include "play/animation_assistant.h"
#include "play/busy_watchdog.h"
#include "play/scene_game.h"

namespace plumvale::test {

std::vector<std::string> Rows(const std::vector<Cell>& cells) {
  std::vector<std::string> rows(9, std::string(9, '.'));
  // Row 0 is the top, so y = 8 lands in rows[0] and y = 0 in rows[8]. The indexing is unchecked: x
  // and y must be 0 to 8. A cell given twice keeps its last letter.
  for (const auto& [x, y, c] : cells) rows[static_cast<size_t>(8 - y)][static_cast<size_t>(x)] = c;
  return rows;
}

void PlayTest::SetUp() {
  BusyWatchdog::onStall.Set([](const std::string& report) { ADD_FAILURE() << report; });
  // The mouse is the pointer unless a test says otherwise.
  platform::Input::Reset();
  platform::Input::SetTouchSupported(false);
  // One screen pixel per world unit: a cell is 68 pixels wide.
  if (screenWidth <= 0 || screenHeight <= 0) {
    screenWidth = platform::Screen::REFERENCE_WIDTH;
    screenHeight = platform::Screen::REFERENCE_HEIGHT;
  }
  platform::Screen::SetSize(screenWidth, screenHeight);
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  SceneGame::RegisterTemplates();
  app.BuildScene("Game", [](platform::Scene&) { SceneGame::Populate(); });
  app.StepFrames(1);
  pointer = std::make_unique<ScriptedPointer>(app);
}

void PlayTest::TearDown() {
  pointer.reset();
  MapData::main.reset();
  // The screen size is static, so a size chosen by one fixture would otherwise carry over into the
  // next test.
  platform::Screen::SetSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
  BusyWatchdog::onStall.Reset();
}

int PlayTest::ColorOf(char c) {
  switch (c) {
    case 'R':
      return 0;
    case 'O':
      return 1;
    case 'Y':
      return 2;
    case 'G':
      return 3;
    case 'B':
      return 4;
    case 'P':
      return 5;
    default:
      // Level stores this plus one, so an unknown letter becomes chip 0, apart from the colours (1
      // to 6) and the empty cell's -1.
      return -1;
  }
}

std::shared_ptr<MapData> PlayTest::Level(const std::vector<std::string>& rows, int moves) {
  auto level = std::make_shared<MapData>();
  if (level->listBoardData.empty()) level->listBoardData.emplace_back();
  level->moveCount = moves;
  level->orgMoveCount = moves;
  MapBoardData& b = level->listBoardData[0];
  for (int y = 0; y < 9; ++y) {
    // at() throws on a missing row or a short one; surplus rows and letters are ignored.
    const std::string& row = rows.at(static_cast<size_t>(8 - y));
    for (int x = 0; x < 9; ++x) {
      const char c = row.at(static_cast<size_t>(x));
      b.slots[x][y] = c != '#';
      if (c == '#' || c == '-') {
        b.chips[x][y] = -1;
      } else if (c == '.') {
        // For (3, 5) the filler is (3 + 10) % 4 = 1, stored as 2.
        b.chips[x][y] = FillerColor(x, y) + 1;
      } else {
        b.chips[x][y] = ColorOf(c) + 1;
      }
    }
  }
  return level;
}

void PlayTest::KeepOneMoveInTheCorner(MapData& level) {
  MapBoardData& b = level.listBoardData[0];
  // Row 8 of filler starts 0, 1, 2 and (2, 7) is 0. With red at (1, 8), swapping (2, 8) and (2, 7)
  // lines up three reds. A missing, blocked or colourless cell is left as it is.
  if (b.slots[1][8] && b.blocks[1][8] == IBlockType::None && b.chips[1][8] > 0)
    b.chips[1][8] = ColorOf('R') + 1;
}

void PlayTest::Start(const std::shared_ptr<MapData>& level, uint32_t seed) {
  BoardRandom::SetSeed(seed);
  Game().StartProto(level);
  ASSERT_TRUE(app.StepUntil(
      [&] { return Game().isTurnResultEnd && !Game().isFirstBoardSetting && Game().CanIWait(); },
      600));
}

void PlayTest::Swap(int x, int y, Side side) {
  Chip* chip = ChipAt(x, y);
  ASSERT_NE(chip, nullptr) << "no chip at " << x << "," << y;
  chip->Swap(side);
}

bool PlayTest::StepUntilTurnEnd(int maxFrames) {
  // The flags tested below may still read as at rest just after a swap, so one frame passes before
  // they are trusted.
  app.StepFrames(1);
  return app.StepUntil(
      [&] {
        return Game().isTurnResultEnd && Game().CanIWait() && AnimationAssistant::main != nullptr &&
               !AnimationAssistant::main->Swaping();
      },
      maxFrames);
}

Chip* PlayTest::ChipAt(int x, int y) {
  Slot* slot = Board().GetSlot(x, y);
  return slot != nullptr ? slot->GetChip() : nullptr;
}

}  // namespace plumvale::test
