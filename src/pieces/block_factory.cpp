/*
 * Maps a blocker kind to its creation recipe and keeps the hooks that blocker kinds register.
 * SpecOf is computed afresh from the kind's number, while the hooks live in one map shared by the
 * whole program. A recipe and its hooks are looked up separately, and either may be missing.
 */
#include "pieces/block_factory.h"

#include <map>

namespace plumvale {

namespace {
constexpr const char* COLOUR_LETTERS[6] = {"R", "O", "Y", "G", "B", "P"};

// Built on the first call, so a registration made during static initialisation finds a ready map.
std::map<IBlockType, BlockFactory::KindHooks>& Registry() {
  static std::map<IBlockType, BlockFactory::KindHooks> registry;
  return registry;
}
}  // namespace

// The first matching branch wins. A kind that matches none keeps the empty templateName, meaning
// nothing is created.
BlockFactory::Spec BlockFactory::SpecOf(IBlockType kind) {
  const int k = static_cast<int>(kind);
  Spec s;
  if (kind == IBlockType::ChocolateJail) {
    s.templateName = "ChocolateJail";
    s.namePrefix = "ChocolateJail_";
  } else if (k >= 3 && k <= 8) {
    s.templateName = std::string("Eff_jam_") + COLOUR_LETTERS[k - 3];
    s.namePrefix = "JamBottle_";
  } else if (k >= 9 && k <= 11) {
    s.templateName = "Obstacle_Crunky_lv" + std::to_string(k - 8);
    s.namePrefix = "Block_";
  } else if (kind == IBlockType::RescueFriend) {
    s.templateName = "Obstacle_gingerman_idle";
    s.namePrefix = "RescueFriend";
    s.rescueFriend = true;
  } else if (kind == IBlockType::Crow) {
    s.templateName = "Eff_Crow_idle";
    s.namePrefix = "Block_";
  } else if (kind == IBlockType::MagicalCrow) {
    s.templateName = "Eff_MC_idle";
    s.namePrefix = "Block_";
  } else if (kind == IBlockType::PastryBag) {
    s.templateName = "Obstacle_pastrybag_idle";
    s.namePrefix = "PastryBag_";
  } else if (k >= 21 && k <= 23) {
    s.templateName = "Obstacle_D_normal_lv" + std::to_string(k - 20);
    s.namePrefix = "Block_";
    s.reactivateBeforeNaming = true;
  } else if (k >= 24 && k <= 26) {
    s.templateName = "Obstacle_D_normal_Candy_lv" + std::to_string(k - 23);
    s.namePrefix = "Block_";
  } else if (k >= 27 && k <= 35) {
    // Three groups of three levels. For k = 32, group is 5 / 3 + 1 = 2 and level is 32 - 26 - 3 =
    // 3, giving Obstacle_D_Question_b2_lv3.
    const int group = (k - 27) / 3 + 1;
    const int level = k - 26 - (group - 1) * 3;
    s.templateName =
        "Obstacle_D_Question_b" + std::to_string(group) + "_lv" + std::to_string(level);
    s.namePrefix = "Block_";
  } else if (kind == IBlockType::GreenSlime) {
    s.templateName = "Obstacle_Slime_body_idle";
    s.namePrefix = "Slime_";
    s.order = BindOrder::SlotInitializeBlock;
  } else if (kind == IBlockType::DiggingBlank) {
    s.templateName = "Obstacle_D_Blank";
    s.namePrefix = "DigBlank_";
    s.digBlank = true;
  } else if (kind == IBlockType::MilkCarton) {
    s.templateName = "Obstacle_MilkCarton";
    s.namePrefix = "MilkCorton_";
    s.order = BindOrder::SlotInitializeBlock;
  } else if (kind == IBlockType::Pocket) {
    s.templateName = "Obstacle_Pocket";
    s.namePrefix = "Pocket_";
    s.order = BindOrder::SlotInitializeBlock;
  } else if (k >= 42 && k <= 50) {
    // The same grouping by division and remainder: k = 46 gives G2 and lv2.
    s.templateName = "Obstacle_D_normal_Treasure_G" + std::to_string((k - 42) / 3 + 1) + "_lv" +
                     std::to_string((k - 42) % 3 + 1);
    s.namePrefix = "Block_";
    s.setBlockTypeFromKind = true;
  } else if (k >= 51 && k <= 68) {
    // Three consecutive kinds share a colour: 51 to 53 give R, 66 to 68 give P.
    s.templateName = std::string("Obstacle_Sprite_Drink_") + COLOUR_LETTERS[(k - 51) / 3];
    s.namePrefix = "SpriteDrink_";
    s.order = BindOrder::SlotInitializeBlock;
  } else if (k >= 69 && k <= 75) {
    // All seven kinds share one template, so the number has to be shown by other means than the
    // template name.
    s.templateName = "Obstacle_Number_Chocolate";
    s.namePrefix = "NumberChocolate_";
    s.order = BindOrder::SlotInitializeBlock;
  }
  return s;
}

// A second registration replaces both hooks of the kind, even when the new ones are empty.
void BlockFactory::Register(IBlockType kind, KindHooks hooks) {
  Registry()[kind] = std::move(hooks);
}

// Uses find so that a query adds no entry. The pointer survives later registrations of other kinds
// but not ClearRegistrations.
const BlockFactory::KindHooks* BlockFactory::HooksOf(IBlockType kind) {
  auto it = Registry().find(kind);
  return it == Registry().end() ? nullptr : &it->second;
}

void BlockFactory::ClearRegistrations() { Registry().clear(); }

}  // namespace plumvale
