/*
 * Gives each visual effect a fixed number and declares the static functions that turn such a
 * number into a template name or a spawned object. Code that wants one definite effect passes its
 * kind, while code that holds a chip colour passes a chipID, which is added to the first member of
 * a six-colour run. The numbers therefore carry meaning: they index the name list in the table
 * source and they drive the colour arithmetic. The class declares no data members, so it needs no
 * instance and no setup call before use.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
// A forward declaration is enough because the functions below only return pointers to this type;
// code that uses the object itself must include its full definition.
class GameObject;
}

namespace plumvale {

// Values run from 0 to 169 without gaps, since each one is also a position in the name list.
// Colour runs always go Red, Orange, Yellow, Green, Blue, Purple, so that chipID 0 to 5 can be
// added to the Red member: JamSpreadRed is 38, and chipID 4 gives 42, JamSpreadBlue. Inserting or
// reordering a member shifts the later positions, so the name list must change with it.
enum class SpawnStringEffectType : int32_t {
  SimpleChipCrushRed = 0,
  SimpleChipCrushOrange = 1,
  SimpleChipCrushYellow = 2,
  SimpleChipCrushGreen = 3,
  SimpleChipCrushBlue = 4,
  SimpleChipCrushPurple = 5,
  BombCrushRed = 6,
  BombCrushOrange = 7,
  BombCrushYellow = 8,
  BombCrushGreen = 9,
  BombCrushBlue = 10,
  BombCrushPurple = 11,
  HBombCrushRed = 12,
  HBombCrushOrange = 13,
  HBombCrushYellow = 14,
  HBombCrushGreen = 15,
  HBombCrushBlue = 16,
  HBombCrushPurple = 17,
  VBombCrushRed = 18,
  VBombCrushOrange = 19,
  VBombCrushYellow = 20,
  VBombCrushGreen = 21,
  VBombCrushBlue = 22,
  VBombCrushPurple = 23,
  // A single effect with no colour run behind it. Adding a chipID here would land on a different
  // effect, as 24 + 1 is BombBombMixCrush.
  RainbowThrow = 24,
  BombBombMixCrush = 25,
  HBombBombMixCrush = 26,
  VBombBombMixCrush = 27,
  HVBombMixCrush = 28,
  RainbowRainbowMixRemove = 29,
  CandyCrush = 30,
  LargeCandyCrush = 31,
  JamShootRed = 32,
  JamShootOrange = 33,
  JamShootYellow = 34,
  JamShootGreen = 35,
  JamShootBlue = 36,
  JamShootPurple = 37,
  JamSpreadRed = 38,
  JamSpreadOrange = 39,
  JamSpreadYellow = 40,
  JamSpreadGreen = 41,
  JamSpreadBlue = 42,
  JamSpreadPurple = 43,
  SmallCandyHVMixMakeRed = 44,
  SmallCandyHVMixMakeOrange = 45,
  SmallCandyHVMixMakeYellow = 46,
  SmallCandyHVMixMakeGreen = 47,
  SmallCandyHVMixMakeBlue = 48,
  SmallCandyHVMixMakePurple = 49,
  SmallCandyHVMixRemoveRed = 50,
  SmallCandyHVMixRemoveOrange = 51,
  SmallCandyHVMixRemoveYellow = 52,
  SmallCandyHVMixRemoveGreen = 53,
  SmallCandyHVMixRemoveBlue = 54,
  SmallCandyHVMixRemovePurple = 55,
  SmallCandyHVMixLineRed = 56,
  SmallCandyHVMixLineOrange = 57,
  SmallCandyHVMixLineYellow = 58,
  SmallCandyHVMixLineGreen = 59,
  SmallCandyHVMixLineBlue = 60,
  SmallCandyHVMixLinePurple = 61,
  SmallCandyBombMixMakeRed = 62,
  SmallCandyBombMixMakeOrange = 63,
  SmallCandyBombMixMakeYellow = 64,
  SmallCandyBombMixMakeGreen = 65,
  SmallCandyBombMixMakeBlue = 66,
  SmallCandyBombMixMakePurple = 67,
  SmallCandyBombMixRemoveRed = 68,
  SmallCandyBombMixRemoveOrange = 69,
  SmallCandyBombMixRemoveYellow = 70,
  SmallCandyBombMixRemoveGreen = 71,
  SmallCandyBombMixRemoveBlue = 72,
  SmallCandyBombMixRemovePurple = 73,
  SmallCandyBombMixLineRed = 74,
  SmallCandyBombMixLineOrange = 75,
  SmallCandyBombMixLineYellow = 76,
  SmallCandyBombMixLineGreen = 77,
  SmallCandyBombMixLineBlue = 78,
  SmallCandyBombMixLinePurple = 79,
  ScoreEffect = 80,
  BringDownEffectLight = 81,
  BringDownEffectSwallowBag = 82,
  BringDownEffectTrail = 83,
  BringDownUIEffectDecrease = 84,
  RescueFriendCrush = 85,
  RescueFriendCollect = 86,
  FillingSweetMilk = 87,
  FillingSweetMilkDiagonal = 88,
  // This run and the block run after it keep the usual colour order but have no spawner of their
  // own. GetColored serves them: CandyCollectTailRed with chipID 2 gives 91,
  // CandyCollectTailYellow.
  CandyCollectTailRed = 89,
  CandyCollectTailOrange = 90,
  CandyCollectTailYellow = 91,
  CandyCollectTailGreen = 92,
  CandyCollectTailBlue = 93,
  CandyCollectTailPurple = 94,
  CandyCollectTailBlockRed = 95,
  CandyCollectTailBlockOrange = 96,
  CandyCollectTailBlockYellow = 97,
  CandyCollectTailBlockGreen = 98,
  CandyCollectTailBlockBlue = 99,
  CandyCollectTailBlockPurple = 100,
  CollectMakeCandyBlock = 101,
  CollectMakeRainbowBlock = 102,
  TextEffect5Move = 103,
  TextEffectShuffle = 104,
  TextEffectSweetParty = 105,
  JellyLayerMake = 106,
  PastryBagAction = 107,
  PastryBagDamaged = 108,
  PastryBagCrushed = 109,
  ThrowingChocolateDrop = 110,
  ChocolateJailMake = 111,
  ChameleonChipIdle = 112,
  ChameleonChipAction = 113,
  CollectBonusReward = 114,
  RemoveRibbonHV = 115,
  RemoveRibbonCorner = 116,
  RemoveRibbonCornerReverse = 117,
  RemoveRibbonEdge = 118,
  RemoveRibbonStart = 119,
  RemoveRibbonEnd = 120,
  RemoveRibbonRolling = 121,
  RemoveRibbonRollingEnd = 122,
  RemoveKnotHP1 = 123,
  RemoveKnotHP2 = 124,
  RemoveKnotHP3 = 125,
  RemoveClothButtonHP1 = 126,
  RemoveClothButtonHP2 = 127,
  RemoveClothButtonHP3 = 128,
  RemoveClothButtonHP2Finish = 129,
  RemoveClothButtonHP3Finish = 130,
  RemoveYarn = 131,
  SuccessBuyMove = 132,
  SuccessBuyMagicHammer = 133,
  SuccessBuyCandyCrane = 134,
  SuccessBuyCandyPack = 135,
  SuccessBuyLife = 136,
  SuccessBuyBoosterHBomb = 137,
  SuccessBuyBoosterVBomb = 138,
  TextEffectAddStuffs = 139,
  UIEffectAddMove = 140,
  DecreaseOneLife = 141,
  RainbowIdleAnimation = 142,
  PastryBagStunStart = 143,
  PastryBagStunLoop = 144,
  PastryBagStunEnd = 145,
  TextEffectItemShuffle = 146,
  TextEffectItemShuffle2 = 147,
  TextEffectItemShuffle3 = 148,
  GetOCCToken = 149,
  GreenSlimeParentBreed = 150,
  GreenSlimePop = 151,
  GreenSlimeBreedingStartT = 152,
  GreenSlimeBreedingStartB = 153,
  GreenSlimeBreedingStartR = 154,
  GreenSlimeBreedingStartL = 155,
  GreenSlimeBreedingEndT = 156,
  GreenSlimeBreedingEndB = 157,
  GreenSlimeBreedingEndR = 158,
  GreenSlimeBreedingEndL = 159,
  GreenSlimeParentDeathStart = 160,
  GreenSlimeParentDeathLoop = 161,
  GreenSlimeParentStunStart = 162,
  GreenSlimeParentStunLoop = 163,
  GreenSlimeParentStunEnd = 164,
  PocketCollectFinish = 165,
  PocketGoalInTop = 166,
  PocketGoalInBottom = 167,
  PocketGoalInRight = 168,
  PocketGoalInLeft = 169,
};

// One more than the last value, PocketGoalInLeft = 169. It sizes the name list and the lookup
// table, so it must be raised by hand together with any new member.
constexpr int SPAWN_STRING_EFFECT_TYPE_COUNT = 170;

// Kind -> template name of the "GameEffect" pool. Code never spells a template name itself.
class SpawnStringEffect {
 public:
  // The template name of a kind. Kinds the table lists give the listed name; the
  // others are served by a template named after the kind itself. Empty outside the
  // enumeration.
  static std::string_view Get(SpawnStringEffectType kind);
  // Whether the kind has a listed (non-default) name.
  static bool HasRow(SpawnStringEffectType kind);
  // base + chipID for the colour families; empty for a chipID outside 0 to 5, so a
  // bad colour never picks a neighbouring colour's template.
  static std::string_view GetColored(SpawnStringEffectType base, int chipID);
  // Resolves the name through Get and asks the effect pool for an object. An out-of-range kind is
  // not stopped here; its empty name goes on to the pool registry.
  static platform::GameObject* GetSpawnEffectObject(SpawnStringEffectType kind);
  // This and the following spawners up to the bomb mix line expect a chipID from 0 to 5 and
  // resolve it with GetColored from the Red member of their run.
  static platform::GameObject* GetSpawnEffectObjectSimpleChipCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSimpleBombCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectHBombCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectVBombCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectJamShoot(int chipID);
  static platform::GameObject* GetSpawnEffectObjectJamSpread(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyHVMixMake(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyHVMixRemove(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyHVMixLine(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyBombMixMake(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyBombMixRemove(int chipID);
  static platform::GameObject* GetSpawnEffectObjectSmallCandyBombMixLine(int chipID);
  // This and the next three accept a chipID but ignore it, because their effects exist in one
  // version only.
  static platform::GameObject* GetSpawnEffectObjectRainbowThrow(int chipID);
  static platform::GameObject* GetSpawnEffectObjectHBombBombMixCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectVBombBombMixCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectHVBombMixCrush(int chipID);
  static platform::GameObject* GetSpawnEffectObjectBringDownSwallow();
  // The enumerator's own spelling, even for a kind whose template is listed under another name;
  // use Get when a template is wanted.
  static std::string_view MemberName(SpawnStringEffectType kind);
};

}  // namespace plumvale
