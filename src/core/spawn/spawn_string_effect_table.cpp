/*
 * Maps effect kinds to template names in a table fixed at compile time, and spawns objects from
 * the effect pool by those names. One list spells out the kinds in enum order, a second gives the
 * template names that are set explicitly, and TABLE joins the two. A spawn call first resolves a
 * name, through Get for a fixed kind or through GetColored for a kind plus a colour, and then
 * hands it to PoolRegistry::SpawnFrom. The name is not checked in between, so a bad colour reaches
 * the registry as an empty name.
 */
#include "core/spawn/spawn_string_effect.h"

#include <array>

#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_name_table.h"

namespace plumvale {

namespace {
// Position is the only link between an entry and its kind: RainbowThrow is 24, so its name must
// stay at index 24. Too many entries fail to compile, but a missing one does not: the later names
// move up by one place and the last slot is left empty. Add a name here in the same step as the
// enumerator and the count.
constexpr std::array<std::string_view, SPAWN_STRING_EFFECT_TYPE_COUNT> MEMBER_NAMES = {
    "SimpleChipCrushRed",
    "SimpleChipCrushOrange",
    "SimpleChipCrushYellow",
    "SimpleChipCrushGreen",
    "SimpleChipCrushBlue",
    "SimpleChipCrushPurple",
    "BombCrushRed",
    "BombCrushOrange",
    "BombCrushYellow",
    "BombCrushGreen",
    "BombCrushBlue",
    "BombCrushPurple",
    "HBombCrushRed",
    "HBombCrushOrange",
    "HBombCrushYellow",
    "HBombCrushGreen",
    "HBombCrushBlue",
    "HBombCrushPurple",
    "VBombCrushRed",
    "VBombCrushOrange",
    "VBombCrushYellow",
    "VBombCrushGreen",
    "VBombCrushBlue",
    "VBombCrushPurple",
    "RainbowThrow",
    "BombBombMixCrush",
    "HBombBombMixCrush",
    "VBombBombMixCrush",
    "HVBombMixCrush",
    "RainbowRainbowMixRemove",
    "CandyCrush",
    "LargeCandyCrush",
    "JamShootRed",
    "JamShootOrange",
    "JamShootYellow",
    "JamShootGreen",
    "JamShootBlue",
    "JamShootPurple",
    "JamSpreadRed",
    "JamSpreadOrange",
    "JamSpreadYellow",
    "JamSpreadGreen",
    "JamSpreadBlue",
    "JamSpreadPurple",
    "SmallCandyHVMixMakeRed",
    "SmallCandyHVMixMakeOrange",
    "SmallCandyHVMixMakeYellow",
    "SmallCandyHVMixMakeGreen",
    "SmallCandyHVMixMakeBlue",
    "SmallCandyHVMixMakePurple",
    "SmallCandyHVMixRemoveRed",
    "SmallCandyHVMixRemoveOrange",
    "SmallCandyHVMixRemoveYellow",
    "SmallCandyHVMixRemoveGreen",
    "SmallCandyHVMixRemoveBlue",
    "SmallCandyHVMixRemovePurple",
    "SmallCandyHVMixLineRed",
    "SmallCandyHVMixLineOrange",
    "SmallCandyHVMixLineYellow",
    "SmallCandyHVMixLineGreen",
    "SmallCandyHVMixLineBlue",
    "SmallCandyHVMixLinePurple",
    "SmallCandyBombMixMakeRed",
    "SmallCandyBombMixMakeOrange",
    "SmallCandyBombMixMakeYellow",
    "SmallCandyBombMixMakeGreen",
    "SmallCandyBombMixMakeBlue",
    "SmallCandyBombMixMakePurple",
    "SmallCandyBombMixRemoveRed",
    "SmallCandyBombMixRemoveOrange",
    "SmallCandyBombMixRemoveYellow",
    "SmallCandyBombMixRemoveGreen",
    "SmallCandyBombMixRemoveBlue",
    "SmallCandyBombMixRemovePurple",
    "SmallCandyBombMixLineRed",
    "SmallCandyBombMixLineOrange",
    "SmallCandyBombMixLineYellow",
    "SmallCandyBombMixLineGreen",
    "SmallCandyBombMixLineBlue",
    "SmallCandyBombMixLinePurple",
    "ScoreEffect",
    "BringDownEffectLight",
    "BringDownEffectSwallowBag",
    "BringDownEffectTrail",
    "BringDownUIEffectDecrease",
    "RescueFriendCrush",
    "RescueFriendCollect",
    "FillingSweetMilk",
    "FillingSweetMilkDiagonal",
    "CandyCollectTailRed",
    "CandyCollectTailOrange",
    "CandyCollectTailYellow",
    "CandyCollectTailGreen",
    "CandyCollectTailBlue",
    "CandyCollectTailPurple",
    "CandyCollectTailBlockRed",
    "CandyCollectTailBlockOrange",
    "CandyCollectTailBlockYellow",
    "CandyCollectTailBlockGreen",
    "CandyCollectTailBlockBlue",
    "CandyCollectTailBlockPurple",
    "CollectMakeCandyBlock",
    "CollectMakeRainbowBlock",
    "TextEffect5Move",
    "TextEffectShuffle",
    "TextEffectSweetParty",
    "JellyLayerMake",
    "PastryBagAction",
    "PastryBagDamaged",
    "PastryBagCrushed",
    "ThrowingChocolateDrop",
    "ChocolateJailMake",
    "ChameleonChipIdle",
    "ChameleonChipAction",
    "CollectBonusReward",
    "RemoveRibbonHV",
    "RemoveRibbonCorner",
    "RemoveRibbonCornerReverse",
    "RemoveRibbonEdge",
    "RemoveRibbonStart",
    "RemoveRibbonEnd",
    "RemoveRibbonRolling",
    "RemoveRibbonRollingEnd",
    "RemoveKnotHP1",
    "RemoveKnotHP2",
    "RemoveKnotHP3",
    "RemoveClothButtonHP1",
    "RemoveClothButtonHP2",
    "RemoveClothButtonHP3",
    "RemoveClothButtonHP2Finish",
    "RemoveClothButtonHP3Finish",
    "RemoveYarn",
    "SuccessBuyMove",
    "SuccessBuyMagicHammer",
    "SuccessBuyCandyCrane",
    "SuccessBuyCandyPack",
    "SuccessBuyLife",
    "SuccessBuyBoosterHBomb",
    "SuccessBuyBoosterVBomb",
    "TextEffectAddStuffs",
    "UIEffectAddMove",
    "DecreaseOneLife",
    "RainbowIdleAnimation",
    "PastryBagStunStart",
    "PastryBagStunLoop",
    "PastryBagStunEnd",
    "TextEffectItemShuffle",
    "TextEffectItemShuffle2",
    "TextEffectItemShuffle3",
    "GetOCCToken",
    "GreenSlimeParentBreed",
    "GreenSlimePop",
    "GreenSlimeBreedingStartT",
    "GreenSlimeBreedingStartB",
    "GreenSlimeBreedingStartR",
    "GreenSlimeBreedingStartL",
    "GreenSlimeBreedingEndT",
    "GreenSlimeBreedingEndB",
    "GreenSlimeBreedingEndR",
    "GreenSlimeBreedingEndL",
    "GreenSlimeParentDeathStart",
    "GreenSlimeParentDeathLoop",
    "GreenSlimeParentStunStart",
    "GreenSlimeParentStunLoop",
    "GreenSlimeParentStunEnd",
    "PocketCollectFinish",
    "PocketGoalInTop",
    "PocketGoalInBottom",
    "PocketGoalInRight",
    "PocketGoalInLeft",
};

using Table = SpawnNameTable<SpawnStringEffectType, SPAWN_STRING_EFFECT_TYPE_COUNT>;
using Row = Table::Row;

// Each row carries its kind, so unlike the list above this one may have gaps and its order does
// not tie a name to a kind. A kind left out, such as PastryBagAction, is served by its member
// name. When a template in the pool is called anything else, its kind needs a row here.
constexpr Row ROWS[] = {
    {SpawnStringEffectType::SimpleChipCrushRed, "EffSimpleRemoveR"},
    {SpawnStringEffectType::SimpleChipCrushOrange, "EffSimpleRemoveO"},
    {SpawnStringEffectType::SimpleChipCrushYellow, "EffSimpleRemoveY"},
    {SpawnStringEffectType::SimpleChipCrushGreen, "EffSimpleRemoveG"},
    {SpawnStringEffectType::SimpleChipCrushBlue, "EffSimpleRemoveB"},
    {SpawnStringEffectType::SimpleChipCrushPurple, "EffSimpleRemoveP"},
    {SpawnStringEffectType::BombCrushRed, "EffBombRemoveR"},
    {SpawnStringEffectType::BombCrushOrange, "EffBombRemoveO"},
    {SpawnStringEffectType::BombCrushYellow, "EffBombRemoveY"},
    {SpawnStringEffectType::BombCrushGreen, "EffBombRemoveG"},
    {SpawnStringEffectType::BombCrushBlue, "EffBombRemoveB"},
    {SpawnStringEffectType::BombCrushPurple, "EffBombRemoveP"},
    {SpawnStringEffectType::HBombCrushRed, "EffHBombRemoveR"},
    {SpawnStringEffectType::HBombCrushOrange, "EffHBombRemoveO"},
    {SpawnStringEffectType::HBombCrushYellow, "EffHBombRemoveY"},
    {SpawnStringEffectType::HBombCrushGreen, "EffHBombRemoveG"},
    {SpawnStringEffectType::HBombCrushBlue, "EffHBombRemoveB"},
    {SpawnStringEffectType::HBombCrushPurple, "EffHBombRemoveP"},
    {SpawnStringEffectType::VBombCrushRed, "EffVBombRemoveR"},
    {SpawnStringEffectType::VBombCrushOrange, "EffVBombRemoveO"},
    {SpawnStringEffectType::VBombCrushYellow, "EffVBombRemoveY"},
    {SpawnStringEffectType::VBombCrushGreen, "EffVBombRemoveG"},
    {SpawnStringEffectType::VBombCrushBlue, "EffVBombRemoveB"},
    {SpawnStringEffectType::VBombCrushPurple, "EffVBombRemoveP"},
    {SpawnStringEffectType::RainbowThrow, "EffRainbowThrow"},
    {SpawnStringEffectType::BombBombMixCrush, "EffBombBombMix"},
    {SpawnStringEffectType::HBombBombMixCrush, "EffHBombBombMix"},
    {SpawnStringEffectType::VBombBombMixCrush, "EffVBombBombMix"},
    {SpawnStringEffectType::HVBombMixCrush, "EffHVBombMix"},
    {SpawnStringEffectType::RainbowRainbowMixRemove, "EffRainbowRainbowMixRemove"},
    {SpawnStringEffectType::JamShootPurple, "Eff_jam_yellow_attack"},
    {SpawnStringEffectType::JamSpreadPurple, "Eff_jam_yellow_damage"},
    {SpawnStringEffectType::ScoreEffect, "ScoreEffect"},
    {SpawnStringEffectType::BringDownEffectLight, "Eff_bd_light"},
    {SpawnStringEffectType::BringDownEffectSwallowBag, "Obstacle_bd_bag"},
    {SpawnStringEffectType::BringDownEffectTrail, "Eff_bd_taillight"},
    {SpawnStringEffectType::BringDownUIEffectDecrease, "Eff_Collect_Obastacle"},
    {SpawnStringEffectType::CandyCollectTailRed, "Eff_Collect_Red"},
    {SpawnStringEffectType::CandyCollectTailOrange, "Eff_Collect_Orange"},
    {SpawnStringEffectType::CandyCollectTailYellow, "Eff_Collect_Yellow"},
    {SpawnStringEffectType::CandyCollectTailGreen, "Eff_Collect_Green"},
    {SpawnStringEffectType::CandyCollectTailBlue, "Eff_Collect_Blue"},
    {SpawnStringEffectType::CandyCollectTailPurple, "Eff_Collect_Purple"},
    {SpawnStringEffectType::CandyCollectTailBlockRed, "Eff_Collect_block_Red"},
    {SpawnStringEffectType::CandyCollectTailBlockOrange, "Eff_Collect_block_Orange"},
    {SpawnStringEffectType::CandyCollectTailBlockYellow, "Eff_Collect_block_Yellow"},
    {SpawnStringEffectType::CandyCollectTailBlockGreen, "Eff_Collect_block_Green"},
    {SpawnStringEffectType::CandyCollectTailBlockBlue, "Eff_Collect_block_Blue"},
    {SpawnStringEffectType::CandyCollectTailBlockPurple, "Eff_Collect_block_Purple"},
    {SpawnStringEffectType::CollectMakeRainbowBlock, "CollectMakeSpecialRainbowBlock"},
    {SpawnStringEffectType::TextEffect5Move, "Eff_txt_5move"},
    {SpawnStringEffectType::TextEffectShuffle, "Eff_txt_shuffle"},
    {SpawnStringEffectType::TextEffectSweetParty, "Eff_txt_sweet_party"},
    {SpawnStringEffectType::JellyLayerMake, "Eff_Jam_make"},
    {SpawnStringEffectType::ChocolateJailMake, "Obstacle_chocolatejail_make"},
    {SpawnStringEffectType::CollectBonusReward, "Eff_gauge_item"},
    {SpawnStringEffectType::SuccessBuyMove, "Eff_Success_Buy_Move"},
    {SpawnStringEffectType::SuccessBuyMagicHammer, "Eff_Success_Buy_magic_hammer"},
    {SpawnStringEffectType::SuccessBuyCandyPack, "Eff_Success_Buy_candy_pack"},
    {SpawnStringEffectType::SuccessBuyBoosterHBomb, "Eff_Success_Buy_H_Bomb"},
    {SpawnStringEffectType::SuccessBuyBoosterVBomb, "Eff_Success_Buy_V_Bomb"},
    {SpawnStringEffectType::TextEffectAddStuffs, "Eff_text_add_stuffs"},
    {SpawnStringEffectType::UIEffectAddMove, "Eff_move_booster"},
    {SpawnStringEffectType::RainbowIdleAnimation, "Eff_Rainbow_idle"},
};

// Being constexpr, the table is built by the compiler and needs no start-up code, so a lookup made
// while other static objects are being initialised already finds it complete.
constexpr Table TABLE{MEMBER_NAMES, ROWS};
}  // namespace

// BombCrushBlue has a row and gives "EffBombRemoveB"; CandyCrush has none and gives "CandyCrush".
std::string_view SpawnStringEffect::Get(SpawnStringEffectType kind) { return TABLE.Get(kind); }

// A listed name may still equal the default, as the ScoreEffect row does, so true means that a row
// exists and not that the two names differ.
bool SpawnStringEffect::HasRow(SpawnStringEffectType kind) { return TABLE.HasRow(kind); }

// The colour is limited but the base is not, so the caller must pass the Red member of a run.
// VBombCrushRed is 18, and chipID 5 gives 23, VBombCrushPurple; a chipID of 6 would reach 24,
// RainbowThrow, which is why the range ends at 5.
std::string_view SpawnStringEffect::GetColored(SpawnStringEffectType base, int chipID) {
  return TABLE.GetColored(base, chipID);
}

// Differs from Get wherever a row renames the template: JellyLayerMake gives "JellyLayerMake" here
// but "Eff_Jam_make" from Get. It identifies the kind and is not meant as a pool key.
std::string_view SpawnStringEffect::MemberName(SpawnStringEffectType kind) {
  return TABLE.MemberName(kind);
}

// Common path for effects without a colour; the single-version spawners at the end of the file go
// through it. The colour spawners call the registry themselves, because they already hold a name
// and not a kind.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType kind) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT, Get(kind));
}

// The run starts at 0, so here chipID equals the enum value: 3 is SimpleChipCrushGreen, which is
// listed as "EffSimpleRemoveG".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::SimpleChipCrushRed, chipID));
}

// The run starts at 6, so chipID 4 gives 10, BombCrushBlue, and the name "EffBombRemoveB".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::BombCrushRed, chipID));
}

// The run starts at 12, so chipID 1 gives 13, HBombCrushOrange, and the name "EffHBombRemoveO".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectHBombCrush(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::HBombCrushRed, chipID));
}

// The run starts at 18, so chipID 0 gives VBombCrushRed itself and the name "EffVBombRemoveR".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectVBombCrush(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::VBombCrushRed, chipID));
}

// Only the last colour of this run has a row. ChipID 0 to 4 therefore use member names: 2 gives 34
// and the name "JamShootYellow".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectJamShoot(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::JamShootRed, chipID));
}

// As with the shoot run, only the last colour is listed, so chipID 1 gives 39 and the default name
// "JamSpreadOrange".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectJamSpread(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::JamSpreadRed, chipID));
}

// None of the six small candy runs has rows, so their templates must be named exactly like the
// enumerators. ChipID 3 gives 47 and "SmallCandyHVMixMakeGreen"; renaming an entry in MEMBER_NAMES
// would change the template that is requested.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixMake(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::SmallCandyHVMixMakeRed, chipID));
}

// The run starts at 50, right after the make run, so chipID 5 gives 55 and
// "SmallCandyHVMixRemovePurple".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixRemove(int chipID) {
  return PoolRegistry::SpawnFrom(
      PoolRegistry::GAME_EFFECT,
      GetColored(SpawnStringEffectType::SmallCandyHVMixRemoveRed, chipID));
}

// The run starts at 56, so chipID 2 gives 58 and "SmallCandyHVMixLineYellow".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixLine(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT,
                                 GetColored(SpawnStringEffectType::SmallCandyHVMixLineRed, chipID));
}

// The run starts at 62, so chipID 4 gives 66 and "SmallCandyBombMixMakeBlue".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixMake(int chipID) {
  return PoolRegistry::SpawnFrom(
      PoolRegistry::GAME_EFFECT,
      GetColored(SpawnStringEffectType::SmallCandyBombMixMakeRed, chipID));
}

// The run starts at 68, so chipID 1 gives 69 and "SmallCandyBombMixRemoveOrange".
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(int chipID) {
  return PoolRegistry::SpawnFrom(
      PoolRegistry::GAME_EFFECT,
      GetColored(SpawnStringEffectType::SmallCandyBombMixRemoveRed, chipID));
}

// The run covers 74 to 79 and is followed directly by ScoreEffect at 80. Without the chipID limit
// in GetColored, a colour of 6 would ask for the score template.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixLine(int chipID) {
  return PoolRegistry::SpawnFrom(
      PoolRegistry::GAME_EFFECT,
      GetColored(SpawnStringEffectType::SmallCandyBombMixLineRed, chipID));
}

// The parameter is unnamed because it is not used: any value, even -1, asks for "EffRainbowThrow".
// The range rule of the colour spawners does not apply here.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(int) {
  return GetSpawnEffectObject(SpawnStringEffectType::RainbowThrow);
}

// Goes through the fixed kind and not GetColored, since the value after HBombBombMixCrush is
// VBombBombMixCrush, another effect and not another colour.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(int) {
  return GetSpawnEffectObject(SpawnStringEffectType::HBombBombMixCrush);
}

// The argument is ignored, so the name is "EffVBombBombMix" whatever colour the caller holds.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(int) {
  return GetSpawnEffectObject(SpawnStringEffectType::VBombBombMixCrush);
}

// The argument is ignored here too; adding it to 28 would reach RainbowRainbowMixRemove at 29.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(int) {
  return GetSpawnEffectObject(SpawnStringEffectType::HVBombMixCrush);
}

// Asks the effect pool for "Obstacle_bd_bag". Despite that prefix the template is requested from
// GAME_EFFECT like the others in this file.
platform::GameObject* SpawnStringEffect::GetSpawnEffectObjectBringDownSwallow() {
  return GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectSwallowBag);
}

}  // namespace plumvale
