#pragma once
// Kind of a collect goal. The six colour kinds come first, in colour order.

namespace plumvale {

enum class CollectBlockType : int {
  Null = -1,
  NormalRed = 0,
  NormalOrange = 1,
  NormalYellow = 2,
  NormalGreen = 3,
  NormalBlue = 4,
  NormalPurple = 5,
  RescueGingerMan = 6,
  BringDown = 7,
  RockCandy = 8,
  Crow = 9,
  RescueFriend = 10,
  Crunky = 11,
  ChocolateJail = 12,
  Jelly = 13,
  Chameleon = 14,
  PastryBag = 15,
  MagicalCrow = 16,
  MakeSimpleBomb = 17,
  MakeHBomb = 18,
  MakeVBomb = 19,
  MakeCandyChip = 20,
  MakeRainbowChip = 21,
  DiggingCandy = 22,
  GlimmerwayConnect = 23,
  DiggingTreasure_G3 = 24,
  DiggingTreasure_G2 = 25,
  DiggingTreasure_G1 = 26,
  OreoCracker = 27,
  CarbonatedDrink = 28,
  PocketCandy = 29,
  NumberChocolate = 30,
  Max = 31,
};

}  // namespace plumvale
