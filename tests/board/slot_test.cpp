/*
 * Checks on a board's cells and on the factory that puts blockers into them. The cell tests work
 * on a settled board and read changes to chips and blocks from two sides, the linked objects
 * (slot, chip holder, chip, block) and the grids in the board data, which have to agree. The
 * creation tests register templates and hooks first and build the level afterwards, so that the
 * build itself drives the factory while the probes log the order of its steps in a static list. A
 * last table test asks the factory for the specs of single kinds without a board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/content_assistant.h"
#include "pieces/block_factory.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "platform/runtime/templates.h"
#include "support/board_fixture.h"
#include "support/log_capture.h"

namespace plumvale {
namespace {

class SlotBehaviour : public test::BoardTest {
 protected:
  // A fatal failure in SetUp makes the test body be skipped, so no case here runs on a board that
  // was not built or has not settled.
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(Build(OpenLevel()));
    ASSERT_TRUE(StepUntilSettled(20));
  }
  Slot* At(int x, int y) { return Board().GetSlot(x, y); }
};

// Pins down how calls on one cell's gravity combine: the latest call decides. A pause of zero or
// less has no end, a positive one ends that many seconds after its own call, and a resume drops
// the running timer. Example: paused for 2 s at 0 and again for 2 s at 1, the cell is still held
// at 2.5, although the first timer would have run out at 2, and is free at 3.1.
TEST_F(SlotBehaviour, GravityPauseTimers) {
  Slot* s = At(3, 3);
  struct Step {
    float at;     // seconds since the start of the case
    float pause;  // PauseGravity(pause) at that time; NAN = ResumeGravity
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    float checkAt;
    bool paused;
  };
  const std::vector<Case> cases = {
      {"zero pauses without end", {{0.0f, 0.0f}}, 5.0f, true},
      {"negative pauses without end", {{0.0f, -1.0f}}, 5.0f, true},
      {"a timed pause ends", {{0.0f, 0.5f}}, 0.6f, false},
      {"a second pause replaces the first", {{0.0f, 2.0f}, {1.0f, 2.0f}}, 2.5f, true},
      {"and ends at its own time", {{0.0f, 2.0f}, {1.0f, 2.0f}}, 3.1f, false},
      {"an endless pause outlives an earlier timer", {{0.0f, 0.5f}, {0.1f, 0.0f}}, 1.0f, true},
      {"resume then pause counts from the second call",
       {{0.0f, 0.3f}, {0.1f, NAN}, {0.2f, 1.0f}},
       1.1f,
       true},
      {"which then ends", {{0.0f, 0.3f}, {0.1f, NAN}, {0.2f, 1.0f}}, 1.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one slot and some leave it paused without end, so each begins by lifting
    // what the last one left.
    s->ResumeGravity();
    float t = 0.0f;
    for (const Step& step : c.steps) {
      // Step times count from the start of the case while the app advances by an interval, so the
      // difference is stepped: from 0.1 to 0.2 that is 0.1 s.
      app.StepSeconds(step.at - t);
      t = step.at;
      // NAN is unequal to every value, itself included, so the resume mark can be found with isnan
      // but not with ==.
      if (std::isnan(step.pause))
        s->ResumeGravity();
      else
        s->PauseGravity(step.pause);
    }
    app.StepSeconds(c.checkAt - t);
    EXPECT_EQ(s->isPausingGravity, c.paused);
  }
  s->ResumeGravity();
}

TEST_F(SlotBehaviour, EmptyingACellLeavesTheChipsHolderUntilItIsBoundElsewhere) {
  Slot* a = At(2, 8);
  Slot* b = At(6, 8);
  Chip* chipA = a->GetChip();
  Chip* chipB = b->GetChip();
  // Emptying the cell sets its grid entry to -1 but leaves chipA's parentSlot on the old holder.
  // The steps below probe that leftover link.
  a->SetChip(nullptr);
  EXPECT_EQ(Data().chips[2][8], -1);
  EXPECT_EQ(a->GetChip(), nullptr);
  EXPECT_EQ(chipA->parentSlot.Get(), a->slotForChip);  // the chip is not told
  // The emptied cell takes another chip; binding the first chip elsewhere must not
  // take that one away.
  b->SetChip(nullptr);
  a->SetChip(chipB);
  EXPECT_EQ(a->GetChip(), chipB);
  // chipA still names a's holder as its parent, though that holder now has chipB. The old holder
  // may be cleared only if it really holds the chip being moved; otherwise cell a would lose chipB
  // here.
  b->SetChip(chipA);
  EXPECT_EQ(a->GetChip(), chipB);
  EXPECT_EQ(chipB->parentSlot.Get(), a->slotForChip);
  EXPECT_EQ(b->GetChip(), chipA);
  EXPECT_EQ(Data().chips[2][8], chipB->id);
  EXPECT_EQ(Data().chips[6][8], chipA->id);
  // Binding a chip that sits in another cell empties that cell.
  Slot* c = At(4, 8);
  Chip* chipC = c->GetChip();
  // This goes through the holder instead of the slot. The chipA it pushes out does get its parent
  // link cleared, unlike the chip of a cell emptied with null above.
  b->slotForChip->SetChip(chipC);
  EXPECT_EQ(c->GetChip(), nullptr);
  EXPECT_EQ(Data().chips[4][8], -1);
  EXPECT_EQ(chipA->parentSlot.Get(), nullptr);
  // Binding the chip a holder already holds changes nothing.
  b->slotForChip->SetChip(chipC);
  EXPECT_EQ(b->GetChip(), chipC);
}

TEST_F(SlotBehaviour, ChipShadowFollowsTheFeederChain) {
  // Column 5 drops down; (5, 2) is fed from (5, 3), (5, 4), ...
  EXPECT_TRUE(At(5, 2)->GetChipShadow());
  // With (5, 3) to (5, 8) emptied, the chain has no chip left to feed (5, 2).
  for (int y = 3; y < 9; ++y) At(5, y)->SetChip(nullptr);
  EXPECT_FALSE(At(5, 2)->GetChipShadow());
  // A pause of 0 has no end, so the cell stays closed until the resume below, however long the
  // steps between take.
  At(5, 6)->PauseGravity(0.0f);
  // The chip is borrowed from outside column 5, so the only one above (5, 2) lies beyond the
  // paused cell: the walk passes y = 3, 4 and 5 and ends at 6, before it gets to 8.
  At(5, 8)->SetChip(At(0, 0)->GetChip());
  EXPECT_FALSE(At(5, 2)->GetChipShadow());  // the walk stops at the paused cell
  At(5, 6)->ResumeGravity();
  EXPECT_TRUE(At(5, 2)->GetChipShadow());

  // A closed loop of empty cells: (7,7) -> (8,7) -> (8,8) -> (7,8) -> (7,7).
  At(7, 7)->SetDropDirection(DropDirection::Right);
  At(8, 7)->SetDropDirection(DropDirection::Up);
  At(8, 8)->SetDropDirection(DropDirection::Left);
  At(7, 8)->SetDropDirection(DropDirection::Down);
  for (auto [x, y] : {std::pair{7, 7}, {8, 7}, {8, 8}, {7, 8}}) At(x, y)->SetChip(nullptr);
  // The chain has neither a chip nor an end, so the walk must notice that it has come round. The
  // answer for such a loop is true.
  EXPECT_TRUE(At(7, 7)->GetChipShadow());
}

TEST_F(SlotBehaviour, SetBlockMirrorsTheGrid) {
  auto* go = platform::GameObject::Create("Test");
  auto* block = go->AddComponent<BlockInterface>();
  // The type is set before SetBlock, because that call copies it into the grid.
  block->blockType = IBlockType::Crunky_HP2;
  At(1, 1)->SetBlock(block);
  EXPECT_EQ(Data().blocks[1][1], IBlockType::Crunky_HP2);
  EXPECT_EQ(At(1, 1)->GetBlock(), block);
  EXPECT_EQ(go->GetTransform().Parent(), &At(1, 1)->GetTransform());
  EXPECT_EQ(block->GetSlot(), nullptr);  // the caller sets it
  At(1, 1)->SetBlock(nullptr);
  EXPECT_EQ(Data().blocks[1][1], IBlockType::None);
}

// A blocker kind for the creation step: records the order of its set-up.
class ProbeBlock : public BlockInterface {
 public:
  // Static because the factory makes the blocks from templates during the build, when the test
  // holds none of them. The list outlives a test, so the fixture clears it.
  static inline std::vector<std::string> events;
  // Logs two links that are set at separate moments: the block's to its slot, and the slot's back
  // to the block. In "init:slot:unbound" the first exists and the second does not yet.
  void Initialize() override {
    events.push_back(std::string("init:") + (GetSlot() != nullptr ? "slot" : "noslot") + ":" +
                     (GetSlot() != nullptr && GetSlot()->GetBlock() == this ? "bound" : "unbound"));
  }
};

class BlockCreation : public test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ProbeBlock::events.clear();
    const std::pair<const char*, IBlockType> kinds[] = {
        {"Obstacle_Crunky_lv2", IBlockType::Crunky_HP2},
        {"Obstacle_MilkCarton", IBlockType::MilkCarton},
        {"Obstacle_pastrybag_idle", IBlockType::PastryBag},
        {"Obstacle_D_Blank", IBlockType::DiggingBlank},
        {"Obstacle_Sprite_Drink_G", IBlockType::SpriteDrink_4_HP1},
    };
    for (auto [name, kind] : kinds) {
      // The name and kind are captured by value, since the template runs later, in Build, when the
      // loop's variables are gone.
      const platform::Template* t = platform::Templates::Register(name, [name, kind] {
        auto* go = platform::GameObject::Create(name);
        go->AddComponent<ProbeBlock>()->blockType = kind;
        return go;
      });
      ContentAssistant::main->cItems.push_back({t, "Blocks"});
    }
    ContentAssistant::main->Rebuild();
    // A registration is a pair of hooks, either of which may be left empty. The bag uses the
    // first, to note the two level parameters of its cell.
    BlockFactory::Register(
        IBlockType::PastryBag,
        {[this](BoardManager& board, BlockInterface&, int x, int y) {
           bagParams.push_back({board.boardData->param1[x][y], board.boardData->param2[x][y]});
         },
         {}});
    // The drink's template above makes an HP1 block and this second hook changes it to HP3. The
    // slot link is already set when it runs, as it reads GetSlot() without a check.
    BlockFactory::Register(
        IBlockType::SpriteDrink_4_HP3,
        {{}, [](BoardManager&, BlockInterface& b, int, int) {
           // The drink's own set-up picks its level, before it is bound.
           b.blockType = IBlockType::SpriteDrink_4_HP3;
           ProbeBlock::events.push_back(std::string("drink:") +
                                        (b.GetSlot()->GetBlock() == &b ? "bound" : "unbound"));
         }});
  }
  // The bag's hook holds a pointer to this fixture, so the registrations are dropped while the
  // fixture still exists.
  void TearDown() override {
    BlockFactory::ClearRegistrations();
    BoardTest::TearDown();
  }
  std::vector<std::pair<int, int>> bagParams;
};

TEST_F(BlockCreation, KindsAreCreatedNamedAndBoundInTheirOrder) {
  auto level = OpenLevel();
  MapBoardData& d = level->listBoardData[0];
  d.blocks[2][5] = IBlockType::Crunky_HP2;
  d.blocks[4][4] = IBlockType::MilkCarton;
  d.blocks[6][1] = IBlockType::PastryBag;
  d.param1[6][1] = 3;
  d.param2[6][1] = 2;
  d.blocks[7][7] = IBlockType::SpriteDrink_4_HP3;
  d.blocks[1][1] = IBlockType::Crow;  // no template here yet: nothing is created
  test::LogCapture log;               // the crow has no template yet
  ASSERT_TRUE(Build(level));
  BlockInterface* crunky = Board().GetBlock(2, 5);
  ASSERT_NE(crunky, nullptr);
  EXPECT_EQ(crunky->GetGameObject()->GetName(), "Block_2x5");
  EXPECT_EQ(crunky->GetTransform().Parent(), &Board().GetSlot(2, 5)->GetTransform());
  EXPECT_EQ(crunky->GetSlot(), Board().GetSlot(2, 5));
  EXPECT_EQ(Board().GetBlock(4, 4)->GetGameObject()->GetName(), "MilkCorton_4x4");
  EXPECT_EQ(Board().GetBlock(6, 1)->GetGameObject()->GetName(), "PastryBag_6x1");
  EXPECT_EQ(Board().GetBlock(1, 1), nullptr);
  ASSERT_EQ(bagParams.size(), 1u);
  EXPECT_EQ(bagParams[0], (std::pair<int, int>{3, 2}));
  // Cells under a blocker that holds no chip get none.
  EXPECT_EQ(Board().GetSlot(2, 5)->GetChip(), nullptr);
  EXPECT_EQ(Data().chips[2][5], -1);
  // The default order binds before Initialize; the milk carton initialises first.
  const std::vector<std::string> expected = {"init:slot:bound", "init:slot:unbound",
                                             "init:slot:bound", "drink:unbound"};
  // Four blocks were made and there are four entries: the drink adds only its hook's line and no
  // "init", so Initialize was not run for it.
  EXPECT_EQ(ProbeBlock::events, expected);
  // Had the block been bound as its template made it, SetBlock would have written HP1 here.
  EXPECT_EQ(Data().blocks[7][7], IBlockType::SpriteDrink_4_HP3);
  EXPECT_EQ(Data().blocks[1][1], IBlockType::Crow);  // a kind that made nothing stays in the grid
}

// On a digging level a cell switched off in the layout is still built, but closed: it can be
// neither crushed nor controlled, and it has a wall and no neighbour on each of its four sides.
TEST_F(BlockCreation, DigBlankWallsItsCellIn) {
  auto level = OpenLevel();
  level->target = GoalTarget::Digging;
  level->listBoardData[0].slots[3][3] = false;  // a former hole becomes a dig blank
  ASSERT_TRUE(Build(level));
  Slot* blank = Board().GetSlot(3, 3);
  ASSERT_NE(blank, nullptr);
  EXPECT_FALSE(blank->canBeCrush);
  EXPECT_FALSE(blank->canBeControl);
  for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
    EXPECT_EQ((*blank)[side], nullptr);
    EXPECT_TRUE(blank->wallMask[static_cast<size_t>(side)]);
  }
  // The cut holds from the other side too: the cell above must not lead down into the blank.
  EXPECT_EQ((*Board().GetSlot(3, 4))[Side::Bottom], nullptr);
  EXPECT_EQ(Board().GetBlock(3, 3)->GetGameObject()->GetName(), "DigBlank_3x3");
}

// SpecOf is a lookup by kind, so no fixture is needed. The hit points become the lv number of the
// digging templates: Digging_HP2_Treasure_G3 gives "Obstacle_D_normal_Treasure_G3_lv2". Kinds
// without a template have both strings empty.
TEST(BlockFactoryTable, TemplateNamesOfTheKinds) {
  struct Case {
    IBlockType kind;
    const char* templ;
    const char* prefix;
  };
  const Case cases[] = {
      {IBlockType::ChocolateJail, "ChocolateJail", "ChocolateJail_"},
      {IBlockType::CandyFactory_4, "Eff_jam_G", "JamBottle_"},
      {IBlockType::Crunky_HP3, "Obstacle_Crunky_lv3", "Block_"},
      {IBlockType::RescueFriend, "Obstacle_gingerman_idle", "RescueFriend"},
      {IBlockType::MagicalCrow, "Eff_MC_idle", "Block_"},
      {IBlockType::Digging_HP2, "Obstacle_D_normal_lv2", "Block_"},
      {IBlockType::Digging_HP3_Collect, "Obstacle_D_normal_Candy_lv3", "Block_"},
      {IBlockType::Digging_HP1_Bomb2, "Obstacle_D_Question_b2_lv1", "Block_"},
      {IBlockType::Digging_HP3_Bomb3, "Obstacle_D_Question_b3_lv3", "Block_"},
      {IBlockType::Digging_HP2_Treasure_G3, "Obstacle_D_normal_Treasure_G3_lv2", "Block_"},
      {IBlockType::SpriteDrink_6_HP1, "Obstacle_Sprite_Drink_P", "SpriteDrink_"},
      {IBlockType::NumberChocolate_5, "Obstacle_Number_Chocolate", "NumberChocolate_"},
      {IBlockType::Ribbon, "", ""},
      {IBlockType::GreenSlimeChild, "", ""},
      {IBlockType::Yarn, "", ""},
  };
  for (const Case& c : cases) {
    const BlockFactory::Spec s = BlockFactory::SpecOf(c.kind);
    // The kind is printed as a number so that a failure points to its row.
    EXPECT_EQ(s.templateName, c.templ) << static_cast<int>(c.kind);
    EXPECT_EQ(s.namePrefix, c.prefix) << static_cast<int>(c.kind);
  }
  // Beyond the two names a spec also carries set-up switches and the bind order, each checked here
  // on one kind.
  EXPECT_TRUE(BlockFactory::SpecOf(IBlockType::Digging_HP1).reactivateBeforeNaming);
  EXPECT_TRUE(BlockFactory::SpecOf(IBlockType::Digging_HP1_Treasure_G1).setBlockTypeFromKind);
  EXPECT_EQ(BlockFactory::SpecOf(IBlockType::GreenSlime).order,
            BlockFactory::BindOrder::SlotInitializeBlock);
}

}  // namespace
}  // namespace plumvale
