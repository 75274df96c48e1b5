// A small game scene for the crush tests: the board's scene with our templates, a level record
// whose first sub-board the test shapes, and helpers to step, look and check the counters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/random/random.h"
#include "platform/runtime/time.h"
#include "play/board_scene.h"
#include "play/game_main.h"
#include "support/headless_app.h"

namespace plumvale::test {

class CrushBoard : public AppTest {
 protected:
  void SetUp() override {
    platform::Random::SetSeed(7);
    BoardRandom::SetSeed(7);
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
    app.BuildScene("Game", [](platform::Scene&) { BoardScene::Populate(); });
    level = std::make_shared<MapData>();
    MapData::main = level;
    // A fill without ready lines or squares: colour (x + 2y) mod 4.
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) Sub().chips[x][y] = (x + 2 * y) % 4 + 1;
  }
  void TearDown() override {
    EXPECT_TRUE(Balanced()) << Counters();
    MapData::main.reset();
  }

  MapBoardData& Sub() { return level->listBoardData[0]; }
  BoardManager& Board() { return *BoardManager::main; }
  GameMain& Gm() { return *GameMain::main; }

  // Builds the board and lets it come to rest.
  void Build() {
    ASSERT_NE(BoardManager::main, nullptr);
    ASSERT_TRUE(Board().StartBoard());
    Settle();
  }

  bool Idle() {
    GameMain& gm = Gm();
    return gm.gravity == 0 && gm.matching == 0 && gm.animate == 0 && gm.rolling == 0 &&
           !gm.isLockDrop;
  }
  // Steps until the counters have been zero for a tenth of a second.
  bool Settle(int maxFrames = 3000) {
    int quiet = 0;
    return app.StepUntil(
        [&] {
          quiet = Idle() ? quiet + 1 : 0;
          return quiet > 6;
        },
        maxFrames);
  }
  bool Balanced() {
    if (GameMain::main == nullptr) return true;
    return Idle();
  }
  std::string Counters() {
    if (GameMain::main == nullptr) return "no level controller";
    GameMain& gm = Gm();
    return "gravity " + std::to_string(gm.gravity) + " matching " + std::to_string(gm.matching) +
           " animate " + std::to_string(gm.animate) + " lock " +
           std::to_string(gm.isLockDrop.Count());
  }

  Chip* ChipAt(int x, int y) {
    Slot* s = Board().GetSlot(x, y);
    return s != nullptr ? s->GetChip() : nullptr;
  }
  int ColourAt(int x, int y) {
    Chip* c = ChipAt(x, y);
    return c != nullptr ? c->id : -9;
  }
  ChipType KindAt(int x, int y) {
    Chip* c = ChipAt(x, y);
    return c != nullptr ? c->chipType : ChipType::None;
  }
  // A new board event, as a swap or a resolved match makes one.
  void NextEvent() { Gm().EventCounter(); }
  // Every cell of the board holds a chip at rest in its cell.
  bool Full() {
    for (int x = 0; x < Sub().width; ++x) {
      for (int y = 0; y < Sub().height; ++y) {
        Slot* s = Board().GetSlot(x, y);
        if (s == nullptr || !s->gravity) continue;
        Chip* c = s->GetChip();
        if (c == nullptr || c->move) return false;
      }
    }
    return true;
  }
  int CountChips() {
    int n = 0;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (ChipAt(x, y) != nullptr) ++n;
    return n;
  }

  std::shared_ptr<MapData> level;
};

}  // namespace plumvale::test
