/*
 * Writes a collect goal as text and maps its key to the kind of thing to collect. The key string
 * is what the goal stores; the kind is looked up from it on request, so the two cannot drift
 * apart.
 */
#include "level/map_data_collect_block.h"

#include <utility>

namespace plumvale {

// Just a count of exactly 0 suppresses the text; a negative count is still written. Key "N1" with
// count 20 gives "N1:20".
std::string MapDataCollectBlock::GetJsonFormat() const {
  if (blockType.empty() || count == 0) return {};
  return blockType + ":" + std::to_string(count);
}

// Several keys can share a kind, as "O2" and "O2.1" both give Crunky, so the key cannot be rebuilt
// from the result. Goal keys are not board codes: "N0B" is a goal here but no valid chip code, and
// treasure grades are digits instead of letters.
CollectBlockType MapDataCollectBlock::GetCollectBlockTypeFromString(std::string_view key) {
  using C = CollectBlockType;
  static constexpr std::pair<std::string_view, C> TABLE[] = {
      {"N1", C::NormalRed},
      {"N2", C::NormalOrange},
      {"N3", C::NormalYellow},
      {"N4", C::NormalGreen},
      {"N5", C::NormalBlue},
      {"N6", C::NormalPurple},
      {"RB", C::RescueGingerMan},
      {"N0D", C::BringDown},
      {"B", C::RockCandy},
      {"B1", C::RockCandy},
      {"B2", C::RockCandy},
      {"O4", C::Crow},
      {"O5", C::RescueFriend},
      {"O2", C::Crunky},
      {"O2.1", C::Crunky},
      {"O2.2", C::Crunky},
      {"O2.3", C::Crunky},
      {"O1", C::ChocolateJail},
      {"J", C::Jelly},
      {"N0R", C::Chameleon},
      {"O6", C::PastryBag},
      {"O7", C::MagicalCrow},
      {"N0B", C::MakeSimpleBomb},
      {"N0H", C::MakeHBomb},
      {"N0V", C::MakeVBomb},
      {"N0L", C::MakeCandyChip},
      {"N0W", C::MakeRainbowChip},
      {"O8", C::DiggingCandy},
      {"O8.3", C::DiggingTreasure_G3},
      {"O8.2", C::DiggingTreasure_G2},
      {"O8.1", C::DiggingTreasure_G1},
      {"N0O", C::OreoCracker},
      {"O11", C::CarbonatedDrink},
      {"O11.1", C::CarbonatedDrink},
      {"O11.2", C::CarbonatedDrink},
      {"O11.3", C::CarbonatedDrink},
      {"O11.4", C::CarbonatedDrink},
      {"O11.5", C::CarbonatedDrink},
      {"O11.6", C::CarbonatedDrink},
      {"N0P", C::PocketCandy},
      {"GWC", C::GlimmerwayConnect},
      {"O13", C::NumberChocolate},
      {"O13.0", C::NumberChocolate},
      {"O13.1", C::NumberChocolate},
      {"O13.2", C::NumberChocolate},
      {"O13.3", C::NumberChocolate},
      {"O13.4", C::NumberChocolate},
      {"O13.5", C::NumberChocolate},
      {"O13.6", C::NumberChocolate},
  };
  // Whole keys are compared, without prefix matching, so "O2.4" or an empty key ends at Null.
  for (const auto& [code, kind] : TABLE) {
    if (code == key) return kind;
  }
  return C::Null;
}

}  // namespace plumvale
