#include "pieces/crush_templates.h"

#include <string>

#include "board/board_manager.h"
#include "board/board_render.h"
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "effects/effect_templates.h"
#include "pieces/block_factory.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/fruits_box.h"
#include "pieces/blocks/milk_carton.h"
#include "pieces/blocks/rock_candy.h"
#include "pieces/blocks/sprite_drink.h"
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

namespace plumvale {

namespace {

constexpr const char* COLOUR_NAMES[6] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
constexpr const char* COLOUR_LETTERS[6] = {"R", "O", "Y", "G", "B", "P"};
constexpr const char* JAIL_CRUSH = "Eff_ChocolateJail_Crush";

// Art is drawn at 100 pixels per unit: a scale of 68 fills one cell.
constexpr float CELL = 68.0f;
constexpr float CHIP = 62.0f;
constexpr int ORDER_CHIP = 10;
constexpr int ORDER_ICON = 11;
constexpr int ORDER_BLOCK = 15;
constexpr int ORDER_EFFECT = 20;

platform::SpriteRenderer* AddSprite(platform::GameObject* parent, const std::string& path,
                                    int order, float size, const char* name = "Sprite") {
  auto* go = platform::GameObject::Create(name, parent);
  go->GetTransform().SetLocalScale({size, size, 1.0f});
  auto* sr = go->AddComponent<platform::SpriteRenderer>();
  SetRendererSprite(sr, path);
  sr->sortingOrder = order;
  return sr;
}

template <class T>
platform::GameObject* MakeChip(const std::string& name, int colour, const char* icon) {
  auto* go = platform::GameObject::Create(name);
  // The chip's animator moves its first child; the art sits inside it at its own size.
  auto* visual = platform::GameObject::Create("Sprite", go);
  if (colour >= 0)
    AddSprite(visual, std::string("Chip/") + COLOUR_NAMES[colour], ORDER_CHIP, CHIP, "Art");
  AddSprite(visual, icon, ORDER_ICON, colour >= 0 ? CHIP * 0.72f : CHIP, "Icon");
  go->AddComponent<ChipAnimator>();
  go->AddComponent<T>()->id = colour;
  return go;
}

platform::GameObject* MakeEffect(const std::string& name, const std::string& sprite, float life,
                                 float scale = 1.0f) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_EFFECT, CELL * scale);
  go->AddComponent<EffectObject>()->lifeTime = life;
  return go;
}

template <class T>
platform::GameObject* MakeBlock(const std::string& name, IBlockType kind,
                                const std::string& sprite) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_BLOCK, CELL);
  go->AddComponent<T>()->blockType = kind;
  return go;
}

void RegisterChips() {
  using B = SpawnStringBlockType;
  using E = SpawnStringEffectType;
  for (int c = 0; c < 6; ++c) {
    const std::string bomb(SpawnStringBlock::GetColored(B::BombRed, c));
    platform::Templates::Register(bomb,
                                  [bomb, c] { return MakeChip<SimpleBomb>(bomb, c, "Chip/Bomb"); });
    const std::string h(SpawnStringBlock::GetColored(B::HBombRed, c));
    platform::Templates::Register(h, [h, c] { return MakeChip<ColorHBomb>(h, c, "Chip/LineH"); });
    const std::string v(SpawnStringBlock::GetColored(B::VBombRed, c));
    platform::Templates::Register(v, [v, c] { return MakeChip<ColorVBomb>(v, c, "Chip/LineV"); });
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
  platform::Templates::Register(
      rainbow, [rainbow] { return MakeChip<RainbowBomb>(rainbow, -1, "Chip/Rainbow"); });
  const std::string rainbowMake(SpawnStringBlock::Get(B::RainbowBombMake));
  platform::Templates::Register(
      rainbowMake, [rainbowMake] { return MakeEffect(rainbowMake, "Effect/RainbowMake", 0.7f); });
  const std::string candy(SpawnStringBlock::Get(B::SmallCandy));
  platform::Templates::Register(
      candy, [candy] { return MakeChip<CandyChip>(candy, -1, "Chip/SmallCandy"); });
  const std::string candyMake(SpawnStringBlock::Get(B::SmallCandyMake));
  platform::Templates::Register(
      candyMake, [candyMake] { return MakeEffect(candyMake, "Effect/MakeRing", 0.58f); });
}

void RegisterBlocks() {
  platform::Templates::Register("ChocolateJail", [] {
    auto* go =
        MakeBlock<ChocolateJail>("ChocolateJail", IBlockType::ChocolateJail, "Block/ChocolateJail");
    go->AddComponent<ChipAnimator>();
    go->GetComponent<ChocolateJail>()->CrushEffectTemplate = JAIL_CRUSH;
    return go;
  });
  platform::Templates::Register(
      JAIL_CRUSH, [] { return MakeEffect(JAIL_CRUSH, "Effect/JailShard", 1.35f, 2.0f); });
  for (int level = 1; level <= 3; ++level) {
    const std::string name = "Obstacle_Crunky_lv" + std::to_string(level);
    platform::Templates::Register(name, [name, level] {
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
      auto* go = MakeBlock<SpriteDrink>(name, static_cast<IBlockType>(SpriteDrink::KindOf(c, 3)),
                                        base + "3");
      auto* drink = go->GetComponent<SpriteDrink>();
      drink->DrinkID = c;
      drink->spriteRenderer = go->GetComponentInChildren<platform::SpriteRenderer>(true);
      drink->levelSprites = {base + "1", base + "2", base + "3"};
      return go;
    });
  }
  platform::Templates::Register("DragLine", [] {
    auto* go = platform::GameObject::Create("DragLine");
    AddSprite(go, "Effect/LineSweepV", ORDER_EFFECT, CELL * 0.5f);
    return go;
  });
  platform::Templates::Register("BlockCrush",
                                [] { return MakeEffect("BlockCrush", "Effect/BlockCrush", 0.5f); });
  RockCandy::RegisterTemplate();
}

void RegisterBindings() {
  BlockFactory::KindHooks milk;
  milk.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
    if (auto* carton = dynamic_cast<MilkCarton*>(&block)) board.listMilkCarton.push_back(carton);
  };
  BlockFactory::Register(IBlockType::MilkCarton, milk);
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

const std::vector<std::string>& CrushTemplates::RegistryNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = {"ChocolateJail",       "Obstacle_Crunky_lv1",
                                    "Obstacle_Crunky_lv2", "Obstacle_Crunky_lv3",
                                    "Obstacle_MilkCarton", "Obstacle_FruitsBox",
                                    "BlockCrush",          RockCandy::TEMPLATE_NAME};
    for (const char* letter : COLOUR_LETTERS)
      out.push_back(std::string("Obstacle_Sprite_Drink_") + letter);
    for (const std::string& name : GoalTemplates::RegistryNames()) out.push_back(name);
    return out;
  }();
  return names;
}

void CrushTemplates::RegisterAll() {
  RegisterChips();
  RegisterBlocks();
  RegisterBindings();
  GoalTemplates::RegisterAll();
  EffectTemplates::RegisterAll();
}

}  // namespace plumvale
