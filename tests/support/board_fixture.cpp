/*
 * Puts a populated game scene behind each test and lets the test pick the level. SetUp registers
 * the templates before the scene is built and steps one frame; Build then seeds the random source
 * and sets MapData::main before StartBoard runs, and TearDown lets go of that shared level.
 */
#include "support/board_fixture.h"

#include "board/board_random.h"
#include "board/board_templates.h"
#include "core/spawn/pool_registry.h"
#include "platform/pool/object_pool.h"
#include "play/board_scene.h"

namespace plumvale::test {

void BoardTest::SetUp() {
  BoardTemplates::RegisterAll();
  app.BuildScene("Game", [](platform::Scene&) { BoardScene::Populate(); });
  app.StepFrames(1);
}

void BoardTest::TearDown() { MapData::main.reset(); }

std::shared_ptr<MapData> BoardTest::OpenLevel() {
  auto level = std::make_shared<MapData>();
  if (level->listBoardData.empty()) level->listBoardData.emplace_back();
  return level;
}

bool BoardTest::Build(const std::shared_ptr<MapData>& level, uint32_t seed) {
  BoardRandom::SetSeed(seed);
  MapData::main = level;
  return BoardManager::main != nullptr && BoardManager::main->StartBoard();
}

bool BoardTest::StepUntilSettled(int maxFrames) {
  return app.StepUntil([] { return GameMain::main != nullptr && GameMain::main->CanIWait(); },
                       maxFrames);
}

}  // namespace plumvale::test
