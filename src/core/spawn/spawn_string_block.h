#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class GameObject;
}

namespace plumvale {

enum class SpawnStringBlockType : int32_t {
  SimpleBlockRed = 0,
  SimpleBlockOrange = 1,
  SimpleBlockYellow = 2,
  SimpleBlockGreen = 3,
  SimpleBlockBlue = 4,
  SimpleBlockPurple = 5,
  BombRed = 6,
  BombOrange = 7,
  BombYellow = 8,
  BombGreen = 9,
  BombBlue = 10,
  BombPurple = 11,
  HBombRed = 12,
  HBombOrange = 13,
  HBombYellow = 14,
  HBombGreen = 15,
  HBombBlue = 16,
  HBombPurple = 17,
  VBombRed = 18,
  VBombOrange = 19,
  VBombYellow = 20,
  VBombGreen = 21,
  VBombBlue = 22,
  VBombPurple = 23,
  RainbowBomb = 24,
  RainbowBombUse = 25,
  SmallCandy = 26,
  BringDownObjectBag = 27,
  SimpleSimpleMixEffect = 28,
  HVBombMixEffect = 29,
  SimpleHBombMixEffect = 30,
  SimpleVBombMixEffect = 31,
  RainbowChipMixEffect = 32,
  RainbowRainbowMixEffect = 33,
  RainbowSimpleMixEffect = 34,
  RainbowHBombMixEffect = 35,
  RainbowVBombMixEffect = 36,
  LargeCandyMixEffect = 37,
  SmallCandyMixEffect = 38,
  SmallCandyHVBombMixEffect = 39,
  SmallCandySimpleBombMixEffect = 40,
  SmallCandyRainbowBombMixEffect = 41,
  CandyAfterMixEffectBomb = 42,
  CandyAfterMixEffectHVBomb = 43,
  PlusMoveChipRed = 44,
  PlusMoveChipOrange = 45,
  PlusMoveChipYellow = 46,
  PlusMoveChipGreen = 47,
  PlusMoveChipBlue = 48,
  PlusMoveChipPurple = 49,
  BombMakeRed = 50,
  BombMakeOrange = 51,
  BombMakeYellow = 52,
  BombMakeGreen = 53,
  BombMakeBlue = 54,
  BombMakePurple = 55,
  HBombMakeRed = 56,
  HBombMakeOrange = 57,
  HBombMakeYellow = 58,
  HBombMakeGreen = 59,
  HBombMakeBlue = 60,
  HBombMakePurple = 61,
  VBombMakeRed = 62,
  VBombMakeOrange = 63,
  VBombMakeYellow = 64,
  VBombMakeGreen = 65,
  VBombMakeBlue = 66,
  VBombMakePurple = 67,
  SmallCandyMake = 68,
  RainbowBombMake = 69,
  LargeCandyMake = 70,
  RainbowRainbowMixMake = 71,
  SmallCandyRolling = 72,
  LargeCandyRolling = 73,
  CandyBombRed = 74,
  CandyBombOrange = 75,
  CandyBombYellow = 76,
  CandyBombGreen = 77,
  CandyBombBlue = 78,
  CandyBombPurple = 79,
  OreoCracker = 80,
  NumberChocolate = 81,
};

constexpr int SPAWN_STRING_BLOCK_TYPE_COUNT = 82;

// Kind -> template name of the "Blocks" pool. Code never spells a template name itself.
class SpawnStringBlock {
 public:
  // The template name of a kind. Kinds the table lists give the listed name; the
  // others are served by a template named after the kind itself. Empty outside the
  // enumeration.
  static std::string_view Get(SpawnStringBlockType kind);
  // Whether the kind has a listed (non-default) name.
  static bool HasRow(SpawnStringBlockType kind);
  // base + chipID for the colour families; empty for a chipID outside 0 to 5, so a
  // bad colour never picks a neighbouring colour's template.
  static std::string_view GetColored(SpawnStringBlockType base, int chipID);
  // Spawns the kind's template from the pool; null (with a log line) when no template
  // serves it or the pool is missing.
  static platform::GameObject* GetSpawnBlockObject(SpawnStringBlockType kind);
  static platform::GameObject* GetSpawnBlockObjectSimpleChip(int chipID);
  static platform::GameObject* GetSpawnBlockObjectSimpleBomb(int chipID);
  static platform::GameObject* GetSpawnBlockObjectHBomb(int chipID);
  static platform::GameObject* GetSpawnBlockObjectVBomb(int chipID);
  static platform::GameObject* GetSpawnBlockObjectPlusMoveChip(int chipID);
  static platform::GameObject* GetSpawnBlockObjectBombMake(int chipID);
  static platform::GameObject* GetSpawnBlockObjectHBombMake(int chipID);
  static platform::GameObject* GetSpawnBlockObjectVBombMake(int chipID);
  static platform::GameObject* GetSpawnBlockObjectBringDown();
  static std::string_view MemberName(SpawnStringBlockType kind);
};

}  // namespace plumvale
