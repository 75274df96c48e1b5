/*
 * Steps a real board frame by frame and checks one chip's life: spawning, falling, landing,
 * springing back, being destroyed, returning to the pool and playing hints. Most tests let the
 * board settle first, so that the counters in Game() start from rest, then act on a chip, advance
 * time through app and look at the cell, the transform and the counters. The gravity counter
 * stands above 0 while chips move and has to come back to 0, whichever way the movement ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "core/spawn/pool_registry.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "support/board_fixture.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace plumvale {
namespace {

class ChipFall : public test::BoardTest {
 protected:
  // A settled board whose top cell of column 0 is empty (nothing refills it).
  void BuildWithEmptyTop() {
    auto level = OpenLevel();
    level->listBoardData[0].chips[0][8] = -1;
    ASSERT_TRUE(Build(level));
    ASSERT_TRUE(StepUntilSettled(20));
  }
};

TEST_F(ChipFall, SpawnedAboveFallsWithAccelerationCapAndLands) {
  BuildWithEmptyTop();
  ASSERT_EQ(Board().GetSlot(0, 8)->GetChip(), nullptr);
  const platform::Vec3 cell = Board().GetSlotPosition(0, 8);
  // Twelve cells of 68 units put the start 816 above the cell, a drop long enough for the speed to
  // reach its cap before landing, which reachedCap relies on.
  const platform::Vec3 start = cell + platform::Vec3{0.0f, 68.0f * 12, 0.0f};
  Chip* chip = Board().GetNewSimpleChip(0, 8, start, 3);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(Game().gravity, 1);
  const float dt = static_cast<float>(platform::Time::FixedStep());

  app.StepFrames(1);
  EXPECT_TRUE(chip->move);
  // A spawned chip already counts as moving: it starts at speed 1, not 2.
  EXPECT_NEAR(chip->velocity, 1.0f + 2000.0f * dt, 1e-3f);
  float lastVelocity = chip->velocity;
  int frames = 1;
  bool reachedCap = false;
  // The frame limit turns a chip that never lands into a failed expectation below instead of an
  // endless loop.
  while (chip->move && frames < 200) {
    app.StepFrames(1);
    ++frames;
    EXPECT_LE(chip->velocity, Chip::velocityLimit);
    // Landing sets the speed back to 0, so the rising order is checked only while the chip still
    // moves.
    if (chip->move) {
      EXPECT_GE(chip->velocity, lastVelocity);
    }
    reachedCap = reachedCap || chip->velocity == Chip::velocityLimit;
    lastVelocity = chip->velocity;
  }
  EXPECT_TRUE(reachedCap);  // 816 units take longer than the half second to the cap
  EXPECT_FALSE(chip->move);
  EXPECT_EQ(chip->velocity, 0.0f);
  EXPECT_EQ(chip->GetTransform().Position(), cell);
  EXPECT_EQ(chip->GetTransform().LocalScale(), Chip::baseScale);
  EXPECT_EQ(Game().gravity, 0);
  EXPECT_TRUE(chip->isBouncePlaying);
  app.StepSeconds(0.35f);
  EXPECT_FALSE(chip->isBouncePlaying);
}

TEST_F(ChipFall, ChipFallsThroughAnEmptyColumnWithoutStopping) {
  auto level = OpenLevel();
  for (int y = 0; y <= 2; ++y) level->listBoardData[0].chips[0][y] = -1;
  ASSERT_TRUE(Build(level));
  Chip* chip = Board().GetSlot(0, 3)->GetChip();
  ASSERT_NE(chip, nullptr);
  app.StepFrames(1);  // every chip registers its landing first
  // Row 3 rests above three empty cells; gravity hands it on.
  int landings = 0;
  bool wasMoving = false;
  for (int i = 0; i < 120; ++i) {
    app.StepFrames(1);
    // A landing is the change from moving to resting between two frames. A chip that stopped in
    // rows 2, 1 and 0 would count three, so 1 proves a single unbroken fall.
    if (wasMoving && !chip->move) ++landings;
    wasMoving = chip->move;
  }
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(Board().GetSlot(0, 0)->GetChip(), chip);
  EXPECT_EQ(chip->GetTransform().Position(), Board().GetSlotPosition(0, 0));
  EXPECT_EQ(Data().chips[0][0], chip->id);
  EXPECT_EQ(Game().gravity, 0);
}

TEST_F(ChipFall, DestroyKeepsTheCellBrieflyAndBalancesTheCounters) {
  auto level = OpenLevel();
  ASSERT_TRUE(Build(level));
  ASSERT_TRUE(StepUntilSettled(20));
  Slot* cell = Board().GetSlot(4, 8);  // the top cell: nothing refills it
  Chip* chip = cell->GetChip();
  ASSERT_NE(chip, nullptr);
  chip->DestroyChip(-1, Side::Null, false);
  EXPECT_TRUE(chip->destroing);
  EXPECT_EQ(Game().matching, 1);
  chip->DestroyChip(-1, Side::Null, false);  // a second hit does nothing
  EXPECT_EQ(Game().matching, 1);
  // The two steps of 0.1 s bracket the moment the cell is freed: after the first it still holds
  // the dying chip, after the second the chip is back in the pool and matching is 0 again.
  app.StepSeconds(0.1f);
  EXPECT_EQ(cell->GetChip(), chip);
  app.StepSeconds(0.1f);
  EXPECT_EQ(cell->GetChip(), nullptr);
  EXPECT_EQ(Game().matching, 0);
  EXPECT_FALSE(PoolRegistry::PoolGameBlocks().IsSpawned(chip->GetGameObject()));
  EXPECT_EQ(Game().gravity, 0);
}

TEST_F(ChipFall, DespawnWhileFallingReleasesGravityAndHandles) {
  BuildWithEmptyTop();
  Chip* chip = Board().GetNewSimpleChip(
      0, 8, Board().GetSlotPosition(0, 8) + platform::Vec3{0.0f, 300.0f}, 1);
  ASSERT_NE(chip, nullptr);
  app.StepFrames(2);
  ASSERT_TRUE(chip->move);
  ChipRef hold(chip);
  ASSERT_TRUE(hold);
  // Hiding the chip in mid-fall skips the landing, so the despawn itself has to give back the
  // chip's share of gravity and empty the cell.
  chip->HideChip(false);
  EXPECT_FALSE(hold);
  EXPECT_EQ(Game().gravity, 0);
  EXPECT_EQ(Board().GetSlot(0, 8)->GetChip(), nullptr);
  // The instance comes back for the next spawn, and the old hold stays void.
  Chip* again = Board().GetNewSimpleChip(0, 8, Board().GetSlotPosition(0, 8), 1);
  // The pool hands out the same instance, so a raw pointer cannot tell the two lives apart; the
  // ChipRef can.
  EXPECT_EQ(again, chip);
  EXPECT_FALSE(hold);
  EXPECT_FALSE(again->destroing);
}

TEST_F(ChipFall, DelayedDestroyOfARecycledChipHitsNothing) {
  auto level = OpenLevel();
  ASSERT_TRUE(Build(level));
  ASSERT_TRUE(StepUntilSettled(20));
  Chip* chip = Board().GetSlot(5, 8)->GetChip();
  chip->DestroyChip(0.2f, false);
  chip->HideChip(false);
  // The reused chip has the same address, cell and id as the one marked for destruction, so the
  // pending 0.2 s destroy must tell the two lives apart by something else.
  Chip* reused = Board().GetNewSimpleChip(5, 8, Board().GetSlotPosition(5, 8), chip->id);
  ASSERT_EQ(reused, chip);
  app.StepSeconds(0.5f);
  EXPECT_FALSE(reused->destroing);
  EXPECT_EQ(Board().GetSlot(5, 8)->GetChip(), reused);
}

TEST_F(ChipFall, WhileChipsMoveAChipBesideAnUnfedEmptyCellWaits) {
  BuildWithEmptyTop();
  Chip* beside = Board().GetSlot(1, 8)->GetChip();
  ASSERT_NE(beside, nullptr);
  EXPECT_TRUE(beside->IsMatchable());  // nothing moves
  Chip* falling = Board().GetNewSimpleChip(
      0, 8, Board().GetSlotPosition(0, 8) + platform::Vec3{0.0f, 500.0f}, 2);
  ASSERT_NE(falling, nullptr);
  app.StepFrames(1);
  ASSERT_GT(Game().gravity, 0);
  // A board with open column tops is shaded everywhere: the neighbour does not hold it up.
  EXPECT_TRUE(Board().GetSlot(0, 8)->GetShadow());
  falling->SetMutekiTime(0.0f);
  // Clearing the reference empties the cell while the falling chip still keeps gravity above 0.
  // From here the neighbour waits only when three things meet: chips move, the cell beside it is
  // empty and that cell has no shadow.
  Board().GetSlot(0, 8)->slotForChip->chip.Reset();
  EXPECT_TRUE(beside->IsMatchable());
  Board().GetSlot(0, 8)->slotGravity->shadow = false;
  EXPECT_FALSE(beside->IsMatchable());
  Board().GetSlot(0, 8)->SetChip(falling);
  EXPECT_TRUE(beside->IsMatchable());
  ASSERT_TRUE(StepUntilSettled(200));
}

TEST_F(ChipFall, SpringReturnsToRest) {
  auto level = OpenLevel();
  ASSERT_TRUE(Build(level));
  ASSERT_TRUE(StepUntilSettled(20));
  Chip* chip = Board().GetSlot(3, 3)->GetChip();
  // A sideways push starts the spring, which counts as movement in gravity until the chip rests
  // exactly on its cell again.
  chip->impulse = {200.0f, 0.0f, 0.0f};
  app.StepFrames(1);
  EXPECT_EQ(Game().gravity, 1);
  ASSERT_TRUE(StepUntilSettled(400));
  EXPECT_EQ(chip->GetTransform().Position(), Board().GetSlotPosition(3, 3));
  EXPECT_EQ(chip->impulsParent.z, -1.0f);
}

}  // namespace
}  // namespace plumvale

namespace plumvale {
namespace {

class ChipHints : public test::BoardTest {};

TEST_F(ChipHints, HintsEndWithTheEventAndReleaseTheirLocks) {
  ASSERT_TRUE(Build(OpenLevel()));
  ASSERT_TRUE(StepUntilSettled(20));
  Chip* chip = Board().GetSlot(2, 2)->GetChip();
  const platform::Vec3 scale = chip->GetTransform().LocalScale();
  // The hint is tied to the event count it is given. EventCounter moves that count on, which ends
  // the hint and restores scale and rotation within two frames.
  chip->LookAtMe(Game().eventCount);
  app.StepSeconds(0.5f);
  EXPECT_NE(chip->GetTransform().LocalScale(), scale);
  Game().EventCounter();
  app.StepFrames(2);
  EXPECT_EQ(chip->GetTransform().LocalScale(), scale);
  EXPECT_FLOAT_EQ(chip->GetTransform().LocalRotation(), 0.0f);

  Chip* nudged = Board().GetSlot(6, 8)->GetChip();
  nudged->CloseToYou(Game().eventCount, {1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Game().isLockDrop);
  app.StepSeconds(0.2f);
  // The hint holds the drop lock, so a chip that leaves in the middle of it has to release the
  // lock, or drops would stay locked.
  nudged->HideChip(false);  // back to the pool mid-hint
  EXPECT_FALSE(Game().isLockDrop);

  Chip* tapped = Board().GetSlot(7, 7)->GetChip();
  const int events = Game().eventCount;
  tapped->OnClick();
  EXPECT_EQ(Game().eventCount, events + 1);
  EXPECT_TRUE(tapped->isPlayingClickAnimation);
  tapped->OnClick();  // still playing: ignored
  EXPECT_EQ(Game().eventCount, events + 1);
  app.StepSeconds(0.55f);
  EXPECT_FALSE(tapped->isPlayingClickAnimation);
  platform::Templates::Register("PopupCommonAlarm", [] {
    auto* go = platform::GameObject::Create("PopupCommonAlarm");
    go->AddComponent<PopupCommon>();
    return go;
  });
  ASSERT_NE(PopupManager::Instance().Open(PopupType::PopupCommonAlarm), nullptr);
  tapped->OnClick();  // under a popup: no feedback
  // The total is still one above the start: of the three clicks only the first counted.
  EXPECT_EQ(Game().eventCount, events + 1);
  EXPECT_FALSE(tapped->isPlayingClickAnimation);
  PopupManager::Instance().CloseAllPopup(false);
}

}  // namespace
}  // namespace plumvale
