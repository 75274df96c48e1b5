/*
 * Registers named builders for special chips, blocks and their effects, and the hooks that tie
 * some block kinds to the board. RegisterAll is the way in: it goes through the families, which
 * give platform::Templates a name and a lambda that puts an object together from sprites and
 * components, mostly through MakeChip, MakeBlock, MakeEffect or MakeCrow. Pool kinds take their
 * names from the spawn tables, so a lookup by kind meets the same string. RegistryNames spells out
 * part of the names a second time and has to be kept in step by hand.
 */
#include "pieces/crush_templates.h"

#include <string>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "effects/effect_templates.h"
#include "pieces/block_factory.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/blocks/crow.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/dig.h"
#include "pieces/blocks/fruits_box.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/blocks/milk_carton.h"
#include "pieces/blocks/pastry_bag.h"
#include "pieces/blocks/ribbon.h"
#include "pieces/blocks/rock_candy.h"
#include "pieces/blocks/sprite_drink.h"
#include "pieces/blocks/yarn.h"
#include "pieces/candy_chip.h"
#include "pieces/chip_animator.h"
#include "pieces/color_h_bomb.h"
#include "pieces/color_v_bomb.h"
#include "pieces/effect_object.h"
#include "pieces/goals/goal_templates.h"
#include "pieces/rainbow_bomb.h"
#include "pieces/simple_bomb.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"

namespace plumvale {

namespace {

// The index is the colour number used throughout: it becomes a chip's id, picks the coloured spawn
// name and is added to the first enum value of a coloured family. Reordering this table would pair
// a colour number with the wrong art.
constexpr const char* COLOUR_NAMES[6] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
// Same order as COLOUR_NAMES. The letters end the jam factory and drink template names, both where
// these are registered and in RegistryNames.
constexpr const char* COLOUR_LETTERS[6] = {"R", "O", "Y", "G", "B", "P"};
constexpr const char* JAIL_CRUSH = "Eff_ChocolateJail_Crush";

// Gaps are left between the layers: yarn buttons, ribbon knots and dirt marks use ORDER_BLOCK + 1
// = 16, above their block at 15 and still below the effects at 20.
constexpr int ORDER_CHIP = 10;
constexpr int ORDER_ICON = 11;
constexpr int ORDER_BLOCK = 15;
constexpr int ORDER_EFFECT = 20;

platform::SpriteRenderer* AddSprite(platform::GameObject* parent, const std::string& path,
                                    int order, float size, const char* name = "Sprite") {
  return AddSpriteChild(parent, path, size, order, name);
}

// A special chip idles by itself: it is one of the kinds that loop their own animation.
template <class T>
platform::GameObject* MakeChip(const std::string& name, int colour, const char* icon,
                               ChipAnimator::IdleMotion idle = ChipAnimator::IdleMotion::Pulse) {
  auto* go = platform::GameObject::Create(name);
  // The chip's animator moves its first child; the art sits inside it at its own size.
  auto* visual = platform::GameObject::Create("Sprite", go);
  // A colour of -1 leaves out the coloured body, and the icon then takes the full chip size
  // instead of 72 percent of it.
  if (colour >= 0)
    AddSprite(visual, std::string("Chip/") + COLOUR_NAMES[colour], ORDER_CHIP,
              BoardGeometry::CHIP_ART_SIZE, "Art");
  AddSprite(visual, icon, ORDER_ICON,
            colour >= 0 ? BoardGeometry::CHIP_ART_SIZE * 0.72f : BoardGeometry::CHIP_ART_SIZE,
            "Icon");
  auto* animator = go->AddComponent<ChipAnimator>();
  // With idleLoop set the animator plays this motion unasked; a motion of None would leave the
  // loop with nothing to start.
  animator->idleMotion = idle;
  animator->idleLoop = true;
  // For the colourless kinds this stores -1, which is also the default id of Chip.
  go->AddComponent<T>()->id = colour;
  return go;
}

// Builds a one-sprite effect whose lifetime is left to its EffectObject. The scale multiplies the
// cell offset to give the art's size, so 2.0 doubles the drawn size without touching the object's
// transform.
platform::GameObject* MakeEffect(const std::string& name, const std::string& sprite, float life,
                                 float scale = 1.0f) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_EFFECT, BoardGeometry::SLOT_OFFSET * scale);
  go->AddComponent<EffectObject>()->lifeTime = life;
  return go;
}

// T needs a blockType field. Kinds with more to set, such as a level or a colour number, do so on
// the returned object, where GetComponent<T> finds the component added here.
template <class T>
platform::GameObject* MakeBlock(const std::string& name, IBlockType kind,
                                const std::string& sprite) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_BLOCK, BoardGeometry::SLOT_OFFSET);
  go->AddComponent<T>()->blockType = kind;
  return go;
}

void RegisterChips() {
  using B = SpawnStringBlockType;
  using E = SpawnStringEffectType;
  // Each colour gets ten registrations: three bombs, three make effects and four crush or mix
  // effects. The name strings die at the end of each pass, so the lambdas capture them by value; a
  // reference would dangle when a builder runs later.
  for (int c = 0; c < 6; ++c) {
    const std::string bomb(SpawnStringBlock::GetColored(B::BombRed, c));
    platform::Templates::Register(bomb,
                                  [bomb, c] { return MakeChip<SimpleBomb>(bomb, c, "Chip/Bomb"); });
    const std::string h(SpawnStringBlock::GetColored(B::HBombRed, c));
    platform::Templates::Register(h, [h, c] { return MakeChip<ColorHBomb>(h, c, "Chip/LineH"); });
    const std::string v(SpawnStringBlock::GetColored(B::VBombRed, c));
    platform::Templates::Register(v, [v, c] { return MakeChip<ColorVBomb>(v, c, "Chip/LineV"); });
    // The three make effects share one ring and one lifetime in each colour. They are still
    // registered apart, because a bomb asks for its effect by its own make kind and colour id.
    for (B make : {B::BombMakeRed, B::HBombMakeRed, B::VBombMakeRed}) {
      const std::string name(SpawnStringBlock::GetColored(make, c));
      platform::Templates::Register(name,
                                    [name] { return MakeEffect(name, "Effect/MakeRing", 0.45f); });
    }
    const std::string blast(SpawnStringEffect::GetColored(E::BombCrushRed, c));
    // The art is drawn five cells wide at a scale of one: the diamond the blast reaches.
    platform::Templates::Register(
        blast, [blast] { return MakeEffect(blast, "Effect/AreaBlast", 0.5f, 1.0f); });
    const std::string sweepH(SpawnStringEffect::GetColored(E::HBombCrushRed, c));
    platform::Templates::Register(
        sweepH, [sweepH] { return MakeEffect(sweepH, "Effect/LineSweepH", 0.4f, 2.0f); });
    const std::string sweepV(SpawnStringEffect::GetColored(E::VBombCrushRed, c));
    platform::Templates::Register(
        sweepV, [sweepV] { return MakeEffect(sweepV, "Effect/LineSweepV", 0.4f, 2.0f); });
    const std::string mix(SpawnStringEffect::GetColored(E::SmallCandyBombMixRemoveRed, c));
    platform::Templates::Register(mix, [mix] { return MakeEffect(mix, "Effect/MakeRing", 0.5f); });
  }
  // A rainbow and a small candy have no colour of their own: they stay out of matches.
  const std::string rainbow(SpawnStringBlock::Get(B::RainbowBomb));
  // Wobble in place of the default pulse, and a colour of -1, so the icon alone is the whole art.
  platform::Templates::Register(rainbow, [rainbow] {
    return MakeChip<RainbowBomb>(rainbow, -1, "Chip/Rainbow", ChipAnimator::IdleMotion::Wobble);
  });
  const std::string rainbowMake(SpawnStringBlock::Get(B::RainbowBombMake));
  platform::Templates::Register(
      rainbowMake, [rainbowMake] { return MakeEffect(rainbowMake, "Effect/RainbowMake", 0.7f); });
  const std::string candy(SpawnStringBlock::Get(B::SmallCandy));
  platform::Templates::Register(candy, [candy] {
    return MakeChip<CandyChip>(candy, -1, "Chip/SmallCandy", ChipAnimator::IdleMotion::Wobble);
  });
  const std::string candyMake(SpawnStringBlock::Get(B::SmallCandyMake));
  platform::Templates::Register(
      candyMake, [candyMake] { return MakeEffect(candyMake, "Effect/MakeRing", 0.58f); });
}

// An effect kind of the effect pool, under the name the spawn table gives it.
void RegisterEffectKind(SpawnStringEffectType kind, const std::string& sprite, float life,
                        float scale = 1.0f) {
  // The name is copied into a string that the builder then owns, so the object it creates carries
  // exactly the name it was registered under.
  const std::string name(SpawnStringEffect::Get(kind));
  platform::Templates::Register(
      name, [name, sprite, life, scale] { return MakeEffect(name, sprite, life, scale); });
}

void RegisterPastryBag() {
  using E = SpawnStringEffectType;
  platform::Templates::Register("Obstacle_pastrybag_idle", [] {
    auto* go =
        MakeBlock<PastryBag>("Obstacle_pastrybag_idle", IBlockType::PastryBag, "Block/PastryBag");
    // idleMotion stays None here, so this animator has no idle state and HasState answers false;
    // it still serves the bounce and click triggers and the hint flag.
    go->AddComponent<ChipAnimator>();
    return go;
  });
  RegisterEffectKind(E::PastryBagAction, "Effect/PastryBagSqueeze", 1.667f);
  // The drop, the stun loop and the crushed bag are given a life of 0, while the one-shot effects
  // around them carry a fixed time.
  RegisterEffectKind(E::ThrowingChocolateDrop, "Effect/ChocolateDrop", 0.0f, 0.5f);
  RegisterEffectKind(E::ChocolateJailMake, "Effect/ChocolateSplat", 1.083f, 1.2f);
  RegisterEffectKind(E::PastryBagStunStart, "Effect/StunStars", 0.583f);
  RegisterEffectKind(E::PastryBagStunLoop, "Effect/StunStars", 0.0f);
  RegisterEffectKind(E::PastryBagStunEnd, "Effect/StunStars", 0.15f);
  RegisterEffectKind(E::PastryBagDamaged, "Effect/ChocolateSplat", 0.833f, 1.4f);
  RegisterEffectKind(E::PastryBagCrushed, "Block/PastryBagFinished", 0.0f);
}

void RegisterGreenSlime() {
  using E = SpawnStringEffectType;
  platform::Templates::Register(GreenSlimeParent::IdleAnimationName, [] {
    auto* go = MakeBlock<GreenSlimeParent>(GreenSlimeParent::IdleAnimationName,
                                           IBlockType::GreenSlime, "Block/SlimeParent");
    go->AddComponent<ChipAnimator>();
    return go;
  });
  platform::Templates::Register(GreenSlimeParent::CHILD_TEMPLATE, [] {
    return MakeBlock<GreenSlimeChild>(GreenSlimeParent::CHILD_TEMPLATE, IBlockType::GreenSlimeChild,
                                      "Block/SlimeChild");
  });
  RegisterEffectKind(E::GreenSlimeParentBreed, "Effect/SlimeBurst", 1.217f, 1.3f);
  RegisterEffectKind(E::GreenSlimePop, "Effect/SlimeBurst", 1.0f);
  // The order has to match the enum: both breeding families are reached by adding a to their first
  // value, so a = 2 takes the third start and end kinds and pairs them with the Right art.
  // Inserting an enum value between them would shift the sides.
  constexpr const char* SIDES[4] = {"Top", "Bottom", "Right", "Left"};
  for (int a = 0; a < 4; ++a) {
    const std::string sprite = std::string("Effect/SlimeReach") + SIDES[a];
    // Start and end of a reach use the same sprite and differ only in lifetime, 0.667 against
    // 0.833.
    RegisterEffectKind(static_cast<E>(static_cast<int>(E::GreenSlimeBreedingStartT) + a), sprite,
                       0.667f);
    RegisterEffectKind(static_cast<E>(static_cast<int>(E::GreenSlimeBreedingEndT) + a), sprite,
                       0.833f);
  }
  RegisterEffectKind(E::GreenSlimeParentDeathStart, "Effect/SlimeBurst", 0.417f);
  RegisterEffectKind(E::GreenSlimeParentDeathLoop, "Block/SlimeParentFinished", 0.0f);
  RegisterEffectKind(E::GreenSlimeParentStunStart, "Effect/StunStars", 0.167f);
  RegisterEffectKind(E::GreenSlimeParentStunLoop, "Effect/StunStars", 0.0f);
  RegisterEffectKind(E::GreenSlimeParentStunEnd, "Effect/StunStars", 0.333f);
}

void RegisterCandyFactories() {
  using E = SpawnStringEffectType;
  for (int c = 0; c < 6; ++c) {
    const std::string name = std::string("Eff_jam_") + COLOUR_LETTERS[c];
    platform::Templates::Register(name, [name, c] {
      // Jam factory kinds are 3 to 8 in colour order, so c = 2, Yellow, gives kind 5.
      // RegisterBindings hooks the same range, and the two have to change together.
      auto* go = MakeBlock<CandyFactory>(name, static_cast<IBlockType>(3 + c),
                                         std::string("Block/JamFactory") + COLOUR_NAMES[c]);
      go->GetComponent<CandyFactory>()->SpewCandyID = c;
      return go;
    });
    // Relies on the six shoot kinds, and below them the six spread kinds, being consecutive in the
    // enum and in the colour order of COLOUR_NAMES.
    RegisterEffectKind(static_cast<E>(static_cast<int>(E::JamShootRed) + c),
                       std::string("Effect/JamDrop") + COLOUR_NAMES[c], 0.0f, 0.5f);
    RegisterEffectKind(static_cast<E>(static_cast<int>(E::JamSpreadRed) + c),
                       std::string("Effect/Splash") + COLOUR_NAMES[c], 1.9f);
  }
}

// A game-playing pool effect under the name the spawn table gives it.
void RegisterPlayingKind(SpawnStringGamePlayingType kind, const std::string& sprite, float life,
                         float scale = 1.0f) {
  const std::string name(SpawnStringGamePlaying::Get(kind));
  platform::Templates::Register(
      name, [name, sprite, life, scale] { return MakeEffect(name, sprite, life, scale); });
}

// Puts the art and its scale on a Body child, so the root keeps its own scale. The same child is
// handed to the crow as ObjHide, which lets the art be addressed apart from the object that
// carries the component.
template <class T>
platform::GameObject* MakeCrow(const std::string& name, IBlockType kind, const std::string& sprite,
                               float scale) {
  auto* go = platform::GameObject::Create(name);
  auto* body = platform::GameObject::Create("Body", go);
  body->GetTransform().SetLocalScale({scale, scale, scale});
  AddSprite(body, sprite, ORDER_BLOCK, BoardGeometry::SLOT_OFFSET);
  auto* crow = go->AddComponent<T>();
  crow->blockType = kind;
  crow->ObjHide = body;
  return go;
}

void RegisterCrows() {
  using G = SpawnStringGamePlayingType;
  platform::Templates::Register("Eff_Crow_idle", [] {
    return MakeCrow<Crow>("Eff_Crow_idle", IBlockType::Crow, "Block/Crow", 0.9f);
  });
  platform::Templates::Register("Eff_MC_idle", [] {
    return MakeCrow<MagicalCrow>("Eff_MC_idle", IBlockType::MagicalCrow, "Block/MagicalCrow", 0.8f);
  });
  RegisterPlayingKind(G::CrowMove, "Block/Crow", GameMain::CrowMovingTime, 0.9f);
  RegisterPlayingKind(G::CrowBeAttacked, "Effect/Feathers", GameMain::CrowMovingTime);
  RegisterPlayingKind(G::CrowRemove, "Block/Crow", 0.0f, 0.7f);
  RegisterPlayingKind(G::MagicalCrowMove, "Block/MagicalCrow", GameMain::CrowMovingTime, 0.8f);
  RegisterPlayingKind(G::MagicalCrowBeAttacked, "Effect/Feathers", GameMain::CrowMovingTime);
  RegisterPlayingKind(G::MagicalCrowRemove, "Block/MagicalCrow", 0.0f, 0.6f);
  RegisterPlayingKind(G::MagicalCrowAttack, "Effect/MagicSpark", 1.117f);
  RegisterPlayingKind(G::MagicalCrowAttackedBlock, "Effect/MagicSpark", 0.667f, 1.3f);
}

void RegisterYarn() {
  using E = SpawnStringEffectType;
  platform::Templates::Register(Yarn::TEMPLATE, [] {
    // The yarn object gets no sprite of its own; its lines and buttons are separate templates,
    // registered below.
    auto* go = platform::GameObject::Create(Yarn::TEMPLATE);
    go->AddComponent<Yarn>()->blockType = IBlockType::Yarn;
    return go;
  });
  // A half-line from the cell centre toward one side: 34 units long.
  platform::Templates::Register(Yarn::IMAGE_TEMPLATE, [] {
    auto* go = platform::GameObject::Create(Yarn::IMAGE_TEMPLATE);
    AddSprite(go, "Block/YarnLine", ORDER_BLOCK, BoardGeometry::SLOT_OFFSET * 0.5f);
    return go;
  });
  for (int level = 1; level <= 3; ++level) {
    const std::string name = Yarn::ButtonTemplate(level);
    platform::Templates::Register(name, [name, level] {
      auto* go = platform::GameObject::Create(name);
      // One step above the yarn lines in order, so a button covers the place where the lines meet
      // at the cell centre.
      AddSprite(go, "Block/ClothButtonLv" + std::to_string(level), ORDER_BLOCK + 1,
                BoardGeometry::SLOT_OFFSET * 0.8f);
      return go;
    });
  }
  RegisterEffectKind(E::RemoveClothButtonHP1, "Effect/ButtonPop", 1.5f);
  RegisterEffectKind(E::RemoveClothButtonHP2, "Effect/ButtonPop", 1.5f);
  RegisterEffectKind(E::RemoveClothButtonHP3, "Effect/ButtonPop", 1.5f);
  RegisterEffectKind(E::RemoveClothButtonHP2Finish, "Effect/ButtonPop", 1.5f, 1.3f);
  RegisterEffectKind(E::RemoveClothButtonHP3Finish, "Effect/ButtonPop", 1.433f, 1.5f);
  RegisterEffectKind(E::RemoveYarn, "Effect/YarnSnap", 5.0f, 0.6f);
}

// The mark a dirt block of each family shows over its dirt; none for plain dirt.
const char* DigMark(int kind) {
  if (kind >= 24 && kind <= 26) return "Block/DigCandy";
  if (kind >= 27 && kind <= 29) return "Block/DigBomb";
  if (kind >= 30 && kind <= 32) return "Block/DigMoves";
  if (kind >= 33 && kind <= 35) return "Block/DigColumn";
  if (kind >= 42 && kind <= 44) return "Block/TreasureG1";
  if (kind >= 45 && kind <= 47) return "Block/TreasureG2";
  if (kind >= 48 && kind <= 50) return "Block/TreasureG3";
  return nullptr;
}

void RegisterDig() {
  using G = SpawnStringGamePlayingType;
  for (int kind = 21; kind <= 50; ++kind) {
    // Kinds 36 to 41 are not dirt blocks with a level, so the loop leaves them out and registers
    // 24 templates: 15 up to kind 35 and 9 from 42 on.
    if (kind > 35 && kind < 42) continue;
    // The name is read from the BlockFactory's spec of the kind and not spelled here, so a rename
    // there carries over to the template.
    const std::string name = BlockFactory::SpecOf(static_cast<IBlockType>(kind)).templateName;
    // The level repeats 1, 2, 3 within each family: kind 25 gives (25 - 21) % 3 + 1 = 2, and kind
    // 50 gives (50 - 42) % 3 + 1 = 3.
    const int level = kind <= 35 ? (kind - 21) % 3 + 1 : (kind - 42) % 3 + 1;
    platform::Templates::Register(name, [name, kind, level] {
      auto* go = platform::GameObject::Create(name);
      AddSprite(go, "Block/DirtLv" + std::to_string(level), ORDER_BLOCK, BoardGeometry::SLOT_OFFSET,
                "Dirt");
      // The mark is a second child at 60 percent size and one order higher, so the dirt stays
      // visible around it. The two children have different names and can be told apart.
      if (const char* mark = DigMark(kind))
        AddSprite(go, mark, ORDER_BLOCK + 1, BoardGeometry::SLOT_OFFSET * 0.6f, "Mark");
      go->AddComponent<ChipAnimator>();
      auto* dig = go->AddComponent<Dig>();
      dig->blockType = static_cast<IBlockType>(kind);
      dig->level = level;
      return go;
    });
  }
  platform::Templates::Register("Obstacle_D_Blank", [] {
    auto* go = MakeBlock<DigBlank>("Obstacle_D_Blank", IBlockType::DiggingBlank, "Block/DigBlank");
    go->AddComponent<ChipAnimator>();
    return go;
  });
  // These collect effects reuse the mark art of the dirt blocks at the same 0.6 scale, so what
  // leaves the block looks like the mark that sat on it.
  RegisterPlayingKind(G::EffectDiggingCollect, "Block/DigCandy", 0.0f, 0.6f);
  RegisterPlayingKind(G::EffectDiggingCollectTreasureG1, "Block/TreasureG1", 0.0f, 0.6f);
  RegisterPlayingKind(G::EffectDiggingCollectTreasureG2, "Block/TreasureG2", 0.0f, 0.6f);
  RegisterPlayingKind(G::EffectDiggingCollectTreasureG3, "Block/TreasureG3", 0.0f, 0.6f);
}

void RegisterRibbon() {
  using E = SpawnStringEffectType;
  platform::Templates::Register(Ribbon::TEMPLATE, [] {
    // Every ribbon starts out with the straight art; the template holds no information about
    // corners or ends.
    auto* go = MakeBlock<Ribbon>(Ribbon::TEMPLATE, IBlockType::Ribbon, "Block/RibbonStraight");
    return go;
  });
  for (int level = 1; level <= 3; ++level) {
    const std::string name = Ribbon::KnotTemplate(level);
    platform::Templates::Register(name, [name, level] {
      auto* go = platform::GameObject::Create(name);
      AddSprite(go, "Block/Knot" + std::to_string(level), ORDER_BLOCK + 1,
                BoardGeometry::SLOT_OFFSET * 0.8f);
      return go;
    });
  }
  // Lifetimes in this group come from Ribbon's own constants. A change of timing there reaches
  // these effects without an edit here, which a literal number would not allow.
  RegisterEffectKind(E::RemoveKnotHP1, "Effect/KnotCut", Ribbon::LAST_KNOT_TIME);
  RegisterEffectKind(E::RemoveKnotHP2, "Effect/KnotCut", Ribbon::KNOT_TIME, 1.15f);
  RegisterEffectKind(E::RemoveKnotHP3, "Effect/KnotCut", Ribbon::KNOT_TIME, 1.3f);
  RegisterEffectKind(E::RemoveRibbonStart, "Effect/KnotCut", Ribbon::START_TIME, 1.5f);
  RegisterEffectKind(E::RemoveRibbonHV, "Block/RibbonStraight", Ribbon::ROLL_TIME);
  // Corner and reversed corner are separate kinds with the same art and time, so nothing in the
  // template itself tells them apart.
  RegisterEffectKind(E::RemoveRibbonCorner, "Block/RibbonCorner", Ribbon::ROLL_TIME);
  RegisterEffectKind(E::RemoveRibbonCornerReverse, "Block/RibbonCorner", Ribbon::ROLL_TIME);
  RegisterEffectKind(E::RemoveRibbonEdge, "Block/RibbonEnd", Ribbon::ROLL_TIME);
  RegisterEffectKind(E::RemoveRibbonEnd, "Effect/KnotCut", Ribbon::END_TIME);
  RegisterEffectKind(E::RemoveRibbonRolling, "Effect/RibbonRoll", Ribbon::ROLL_TIME, 0.5f);
  RegisterEffectKind(E::RemoveRibbonRollingEnd, "Effect/RibbonRoll", Ribbon::END_TIME, 0.6f);
}

void RegisterBlocks() {
  platform::Templates::Register("ChocolateJail", [] {
    auto* go =
        MakeBlock<ChocolateJail>("ChocolateJail", IBlockType::ChocolateJail, "Block/ChocolateJail");
    // Silent until the idle scheduler plays it: then the jail shakes on its chip.
    go->AddComponent<ChipAnimator>()->idleMotion = ChipAnimator::IdleMotion::Wobble;
    // Names the template registered just below. Both use the JAIL_CRUSH constant, so the jail
    // can't ask for a name that differs from the registered one.
    go->GetComponent<ChocolateJail>()->CrushEffectTemplate = JAIL_CRUSH;
    return go;
  });
  platform::Templates::Register(
      JAIL_CRUSH, [] { return MakeEffect(JAIL_CRUSH, "Effect/JailShard", 1.35f, 2.0f); });
  for (int level = 1; level <= 3; ++level) {
    const std::string name = "Obstacle_Crunky_lv" + std::to_string(level);
    platform::Templates::Register(name, [name, level] {
      // Levels 1 to 3 map to kinds 9 to 11, right after the jam factory kinds that end at 8.
      auto* go = MakeBlock<Crunky>(name, static_cast<IBlockType>(8 + level),
                                   "Block/CrackerLv" + std::to_string(level));
      go->GetComponent<Crunky>()->level = level;
      return go;
    });
  }
  platform::Templates::Register("Obstacle_MilkCarton", [] {
    return MakeBlock<MilkCarton>("Obstacle_MilkCarton", IBlockType::MilkCarton, "Block/MilkCarton");
  });
  platform::Templates::Register("Obstacle_FruitsBox", [] {
    return MakeBlock<FruitsBox>("Obstacle_FruitsBox", IBlockType::FruitsBox, "Block/FruitsBox");
  });
  for (int c = 0; c < 6; ++c) {
    const std::string name = std::string("Obstacle_Sprite_Drink_") + COLOUR_LETTERS[c];
    platform::Templates::Register(name, [name, c] {
      const std::string base = std::string("Block/Drink") + COLOUR_NAMES[c];
      // The template is built with the third level's kind and art. The initialize hook in
      // RegisterBindings later gives a block the colour and level numbers of its actual kind.
      auto* go = MakeBlock<SpriteDrink>(name, static_cast<IBlockType>(SpriteDrink::KindOf(c, 3)),
                                        base + "3");
      auto* drink = go->GetComponent<SpriteDrink>();
      drink->DrinkID = c;
      // The renderer sits on the child that MakeBlock added, not on the root, so it has to be
      // looked up among the children.
      drink->spriteRenderer = go->GetComponentInChildren<platform::SpriteRenderer>(true);
      // Stored from index 0, so the art ending in 1 is at index 0 and the one ending in 3 at index
      // 2.
      drink->levelSprites = {base + "1", base + "2", base + "3"};
      return go;
    });
  }
  // Unlike the effects, this line has no EffectObject and so no lifetime: whoever creates it has
  // to remove it.
  platform::Templates::Register("DragLine", [] {
    auto* go = platform::GameObject::Create("DragLine");
    AddSprite(go, "Effect/LineSweepV", ORDER_EFFECT, BoardGeometry::SLOT_OFFSET * 0.5f);
    return go;
  });
  platform::Templates::Register("BlockCrush",
                                [] { return MakeEffect("BlockCrush", "Effect/BlockCrush", 0.5f); });
  RockCandy::RegisterTemplate();
  RegisterPastryBag();
  RegisterGreenSlime();
  RegisterCandyFactories();
  RegisterCrows();
  RegisterYarn();
  RegisterDig();
  RegisterRibbon();
}

// Sets up what the factory does beyond building a block. Most hooks enter the block in a board
// list; the dynamic_cast makes a hook do nothing when the block is of another class than its kind
// suggests.
void RegisterBindings() {
  BlockFactory::KindHooks milk;
  milk.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
    if (auto* carton = dynamic_cast<MilkCarton*>(&block)) board.listMilkCarton.push_back(carton);
  };
  BlockFactory::Register(IBlockType::MilkCarton, milk);
  BlockFactory::KindHooks bag;
  bag.beforeBind = [](BoardManager& board, BlockInterface& block, int x, int y) {
    auto* b = dynamic_cast<PastryBag*>(&block);
    if (b == nullptr) return;
    board.listPastryBag.push_back(b);
    // Turn and chocolate counts are set per cell in the level data. Without board data the bag is
    // still listed and keeps the counts it was built with.
    if (board.boardData != nullptr) {
      b->makeTurnCount = board.boardData->param1[x][y];
      b->makeChocolateCount = board.boardData->param2[x][y];
    }
  };
  BlockFactory::Register(IBlockType::PastryBag, bag);
  BlockFactory::KindHooks slime;
  slime.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
    if (auto* p = dynamic_cast<GreenSlimeParent*>(&block)) board.listSlime.push_back(p);
  };
  BlockFactory::Register(IBlockType::GreenSlime, slime);
  // Both crow kinds share one list and one cast to Crow, so a magical crow is listed only as long
  // as its class derives from Crow.
  for (IBlockType kind : {IBlockType::Crow, IBlockType::MagicalCrow}) {
    BlockFactory::KindHooks crow;
    crow.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
      if (auto* c = dynamic_cast<Crow*>(&block)) board.listCrowBlock.push_back(c);
    };
    BlockFactory::Register(kind, crow);
  }
  // The same six kinds that RegisterCandyFactories builds with 3 + c.
  for (int kind = 3; kind <= 8; ++kind) {
    BlockFactory::KindHooks jam;
    jam.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
      if (auto* f = dynamic_cast<CandyFactory*>(&block)) board.listCandyFactory.push_back(f);
    };
    BlockFactory::Register(static_cast<IBlockType>(kind), jam);
  }
  // Eighteen kinds, six colours with three levels each. Kind 61 gives 10 / 3 = 3 for the colour,
  // Green, and 10 % 3 = 1 for the level, which counts from 0 here. The kind is captured by value
  // because the loop variable is gone when the hook runs.
  for (int kind = 51; kind <= 68; ++kind) {
    BlockFactory::KindHooks drink;
    drink.initialize = [kind](BoardManager&, BlockInterface& block, int, int) {
      if (auto* d = dynamic_cast<SpriteDrink*>(&block))
        d->Initialize((kind - 51) / 3, (kind - 51) % 3);
    };
    BlockFactory::Register(static_cast<IBlockType>(kind), drink);
  }
}

}  // namespace

// Built once, on the first call, and kept for the life of the program, so the returned reference
// stays valid. It covers only part of what is registered: special chips, dirt blocks and most
// effects are absent. A name changed at its registration must be changed here too where it is
// spelled as a literal.
const std::vector<std::string>& CrushTemplates::RegistryNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {"ChocolateJail",
                                    "Obstacle_Crunky_lv1",
                                    "Obstacle_Crunky_lv2",
                                    "Obstacle_Crunky_lv3",
                                    "Obstacle_MilkCarton",
                                    "Obstacle_FruitsBox",
                                    "BlockCrush",
                                    RockCandy::TEMPLATE_NAME,
                                    "Obstacle_pastrybag_idle",
                                    GreenSlimeParent::IdleAnimationName,
                                    GreenSlimeParent::CHILD_TEMPLATE,
                                    "Eff_Crow_idle",
                                    "Eff_MC_idle",
                                    Yarn::TEMPLATE,
                                    Yarn::IMAGE_TEMPLATE,
                                    Ribbon::TEMPLATE};
    for (int level = 1; level <= 3; ++level) out.push_back(Ribbon::KnotTemplate(level));
    for (int level = 1; level <= 3; ++level) out.push_back(Yarn::ButtonTemplate(level));
    // Adds a drink and a jam factory name for each letter, twelve in all, spelled as in
    // RegisterBlocks and RegisterCandyFactories.
    for (const char* letter : COLOUR_LETTERS) {
      out.push_back(std::string("Obstacle_Sprite_Drink_") + letter);
      out.push_back(std::string("Eff_jam_") + letter);
    }
    for (const std::string& name : GoalTemplates::RegistryNames()) out.push_back(name);
    return out;
  }();
  return names;
}

// Has to run before anything is created under these names or a block kind needs its hooks. The
// goal and effect templates are registered from here as well, so one call covers all of them.
void CrushTemplates::RegisterAll() {
  RegisterChips();
  RegisterBlocks();
  RegisterBindings();
  GoalTemplates::RegisterAll();
  EffectTemplates::RegisterAll();
}

}  // namespace plumvale
