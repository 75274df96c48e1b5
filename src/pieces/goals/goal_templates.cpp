/*
 * Registers builders that put together the goal pieces, their effects and the board marks in code,
 * under the names they are spawned by. Small helpers create an object with its sprite child, and
 * the builders add the component and fields a piece needs. A builder may run long after
 * registration, so names made at run time are captured by value. RegisterAll also gives
 * BlockFactory the hooks that tie number chocolate blocks to the board and set them up from its
 * data.
 */
#include "pieces/goals/goal_templates.h"

#include <string>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "level/map_board_data.h"
#include "pieces/block_factory.h"
#include "pieces/chip_animator.h"
#include "pieces/effect_object.h"
#include "pieces/goals/bring_down_chip.h"
#include "pieces/goals/connection_obj.h"
#include "pieces/goals/number_chocolate_block.h"
#include "pieces/goals/number_chocolate_chip.h"
#include "pieces/goals/oreo_cracker.h"
#include "pieces/goals/pocket.h"
#include "pieces/goals/rescue_friend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace plumvale {

namespace {

// Higher orders are drawn in front within a sorting layer: marks lie under chips, chips under
// blocks, and effects over them all. The road pieces use ORDER_MARK + 1 and + 2, that is 7 and 8,
// which still keeps them below the chips at 10.
constexpr int ORDER_MARK = 6;
constexpr int ORDER_CHIP = 10;
constexpr int ORDER_BLOCK = 15;
constexpr int ORDER_EFFECT = 20;

// Takes the order before the size, while AddSpriteChild takes the size first. Both are plain
// numbers that convert into each other, so a swapped pair would still compile.
platform::SpriteRenderer* AddSprite(platform::GameObject* parent, const std::string& path,
                                    int order, float size, const char* name = "Sprite") {
  return AddSpriteChild(parent, path, size, order, name);
}

// Returns the component rather than the object, so a builder can set the chip's own fields before
// it hands over GetGameObject().
template <class T>
T* MakeChip(const std::string& name, const std::string& sprite) {
  auto* go = platform::GameObject::Create(name);
  // The chip's animator moves its first child; the art sits inside it at its own size.
  auto* visual = platform::GameObject::Create("Sprite", go);
  AddSprite(visual, sprite, ORDER_CHIP, BoardGeometry::CHIP_ART_SIZE, "Art");
  go->AddComponent<ChipAnimator>();
  auto* chip = go->AddComponent<T>();
  // Goal pieces take part in no match until they say otherwise.
  chip->id = -1;
  return chip;
}

// A positive life adds an EffectObject, which grows and fades the sprite over that many seconds.
// With zero the sprite stays as it is, which suits objects that other code moves and removes. The
// scale is in slot widths: 1.2 gives a sprite of 1.2 times SLOT_OFFSET.
platform::GameObject* MakeEffect(const std::string& name, const std::string& sprite, float life,
                                 float scale = 1.0f) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_EFFECT, BoardGeometry::SLOT_OFFSET * scale);
  if (life > 0.0f) go->AddComponent<EffectObject>()->lifeTime = life;
  return go;
}

platform::GameObject* MakeMark(const std::string& name, const std::string& sprite, float size) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_MARK, size);
  return go;
}

void RegisterGoalChips() {
  using B = SpawnStringBlockType;
  using E = SpawnStringEffectType;
  const std::string bag(SpawnStringBlock::Get(B::BringDownObjectBag));
  platform::Templates::Register(bag, [bag] {
    auto* chip = MakeChip<BringDownChip>(bag, "Chip/BringDownBag");
    chip->spriteType = BringDownChip::BringDownSpriteType::Bag;
    return chip->GetGameObject();
  });
  const std::string cracker(SpawnStringBlock::Get(B::OreoCracker));
  platform::Templates::Register(cracker, [cracker] {
    return MakeChip<OreoCracker>(cracker, "Chip/Cracker")->GetGameObject();
  });
  const std::string numbered(SpawnStringBlock::Get(B::NumberChocolate));
  platform::Templates::Register(numbered, [numbered] {
    auto* chip = MakeChip<NumberChocolateChip>(numbered, NumberChocolateChip::SpritePath(4, 1));
    // MakeChip puts the art two levels below the root, so the renderer is looked up among the
    // children.
    chip->spriteRenderer =
        chip->GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
    return chip->GetGameObject();
  });
  platform::Templates::Register("Obstacle_Number_Chocolate", [] {
    auto* go = platform::GameObject::Create("Obstacle_Number_Chocolate");
    auto* sr =
        AddSprite(go, NumberChocolateBlock::SpritePath(1), ORDER_BLOCK, BoardGeometry::SLOT_OFFSET);
    auto* block = go->AddComponent<NumberChocolateBlock>();
    block->blockType = IBlockType::NumberChocolate_5;
    block->spriteRenderer = sr;
    return go;
  });
  // The bring-down effects: the light over the exit, the bag that is swallowed and flies, and
  // the trail that follows it.
  const std::string light(SpawnStringEffect::Get(E::BringDownEffectLight));
  // The life of 0.5 matches BringDownChip::SWALLOW_TIME, so the ring has just faded out when
  // CollectRoutine despawns it. A change to one of them needs the same change to the other.
  platform::Templates::Register(
      light, [light] { return MakeEffect(light, "Effect/MakeRing", 0.5f, 1.2f); });
  const std::string swallow(SpawnStringEffect::Get(E::BringDownEffectSwallowBag));
  // MakeEffect multiplies by SLOT_OFFSET, so dividing by it here leaves exactly CHIP_ART_SIZE, and
  // the bag appears at the size of the chip it stands in for. Life is zero because a burst's
  // growing and fading would spoil the flight.
  platform::Templates::Register(swallow, [swallow] {
    return MakeEffect(swallow, "Chip/BringDownBag", 0.0f,
                      BoardGeometry::CHIP_ART_SIZE / BoardGeometry::SLOT_OFFSET);
  });
  const std::string trail(SpawnStringEffect::Get(E::BringDownEffectTrail));
  // No life of its own: CollectRoutine hangs it on the flying bag and despawns it after the flight
  // time.
  platform::Templates::Register(trail,
                                [trail] { return MakeEffect(trail, "UI/Sparkle", 0.0f, 0.6f); });
  platform::Templates::Register("BringDownEndInfo", [] {
    return MakeMark("BringDownEndInfo", "Board/BringDownExit", 30.0f);
  });
  platform::Templates::Register("BringDownStartInfo", [] {
    return MakeMark("BringDownStartInfo", "Board/BringDownEntry", 30.0f);
  });
  platform::Templates::Register("CowBell",
                                [] { return MakeMark("CowBell", "Block/CowBell", 30.0f); });
}

// Returns the object, unlike MakeChip, so a builder that needs the component has to fetch it
// again, as the rescue friend's does.
template <class T>
platform::GameObject* MakeBlock(const std::string& name, const std::string& sprite) {
  auto* go = platform::GameObject::Create(name);
  AddSprite(go, sprite, ORDER_BLOCK, BoardGeometry::SLOT_OFFSET);
  go->AddComponent<T>();
  return go;
}

void RegisterRescuePieces() {
  using E = SpawnStringEffectType;
  platform::Templates::Register("Obstacle_gingerman_idle", [] {
    auto* go = MakeBlock<RescueFriend>("Obstacle_gingerman_idle", "Block/GingermanFriend");
    go->AddComponent<ChipAnimator>();
    go->GetComponent<RescueFriend>()->blockType = IBlockType::RescueFriend;
    return go;
  });
  const std::string crush(SpawnStringEffect::Get(E::RescueFriendCrush));
  platform::Templates::Register(
      crush, [crush] { return MakeEffect(crush, "Effect/BlockCrush", 1.0f, 1.4f); });
  const std::string collect(SpawnStringEffect::Get(E::RescueFriendCollect));
  platform::Templates::Register(
      collect, [collect] { return MakeEffect(collect, "Block/GingermanFriend", 0.0f, 0.9f); });
  platform::Templates::Register(ConnectionObj::TEMPLATE_NAME, [] {
    return MakeBlock<ConnectionObj>(ConnectionObj::TEMPLATE_NAME, "Block/Connection");
  });
  platform::Templates::Register(
      "Obstacle_Pocket", [] { return MakeBlock<Pocket>("Obstacle_Pocket", "Block/Pocket"); });
  // The five effects share one look and differ in name alone. The name is made inside the loop so
  // that each builder keeps its own copy.
  for (E in : {E::PocketGoalInTop, E::PocketGoalInBottom, E::PocketGoalInRight, E::PocketGoalInLeft,
               E::PocketCollectFinish}) {
    const std::string name(SpawnStringEffect::Get(in));
    platform::Templates::Register(name,
                                  [name] { return MakeEffect(name, "Effect/MakeRing", 0.8f); });
  }
  const std::string pocketCollect(
      SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::PocketCollect));
  platform::Templates::Register(pocketCollect, [pocketCollect] {
    return MakeEffect(pocketCollect, "Chip/SmallCandy", 0.0f,
                      BoardGeometry::CHIP_ART_SIZE / BoardGeometry::SLOT_OFFSET);
  });
  // The rescue figures, one template per size pair; the art stretches over the figure's cells.
  for (int size : {21, 42, 63, 84}) {
    // The digits of a size are cell counts, height first: 84 gives 84 / 10 = 8 cells high and 84 %
    // 10 = 4 cells wide, and 21 gives 2 high and 1 wide. This works for single digits alone.
    const std::string name = "Eff_Saveginger_" + std::to_string(size);
    platform::Templates::Register(name, [name, size] {
      auto* go = platform::GameObject::Create(name);
      // Drawn upright (narrow side across); the board turns the wide sizes.
      const float w = static_cast<float>(size % 10), h = static_cast<float>(size / 10);
      auto* art = AddSprite(go, "Block/GingermanFriend", ORDER_MARK, BoardGeometry::SLOT_OFFSET);
      // AddSprite takes one size for both axes, so the stretch to unequal sides is set here on the
      // sprite child.
      art->GetTransform().SetLocalScale(
          {BoardGeometry::SLOT_OFFSET * w, BoardGeometry::SLOT_OFFSET * h, 1.0f});
      go->AddComponent<ChipAnimator>();
      return go;
    });
  }
}

// The names used here are repeated as literals in RegistryNames, so a renamed template has to be
// changed in both places.
void RegisterRoad() {
  platform::Templates::Register("GlimmerwayGate", [] {
    auto* go = platform::GameObject::Create("GlimmerwayGate");
    AddSprite(go, "Board/GlimmerwayGate", ORDER_MARK, BoardGeometry::SLOT_OFFSET);
    return go;
  });
  platform::Templates::Register("Eff_straw_arrow2", [] {
    auto* go = platform::GameObject::Create("Eff_straw_arrow2");
    AddSprite(go, "Board/StrawArrow", ORDER_MARK + 1, BoardGeometry::SLOT_OFFSET * 0.5f);
    return go;
  });
  platform::Templates::Register("Eff_GWmode_fillmilk", [] {
    auto* go = platform::GameObject::Create("Eff_GWmode_fillmilk");
    AddSprite(go, "Effect/MilkSplash", ORDER_MARK + 2, BoardGeometry::SLOT_OFFSET * 0.8f);
    return go;
  });
}

void RegisterBindings() {
  // Binds six kinds by adding the colour to NumberChocolate_1: colour 0 is that kind itself and
  // colour 4 is NumberChocolate_5. The six enumerators must therefore stay consecutive and in
  // colour order.
  for (int colour = 0; colour < 6; ++colour) {
    BlockFactory::KindHooks hooks;
    // The hook receives the general block interface, so the cast picks out number chocolate blocks
    // and passes over anything else without an error.
    hooks.beforeBind = [](BoardManager& board, BlockInterface& block, int, int) {
      if (auto* n = dynamic_cast<NumberChocolateBlock*>(&block))
        board.listNumberChocolate.emplace_back(n);
    };
    hooks.initialize = [colour](BoardManager& board, BlockInterface& block, int x, int y) {
      auto* n = dynamic_cast<NumberChocolateBlock*>(&block);
      if (n == nullptr) return;
      // Without board data the order value falls back to 0. The indices are used unchecked, so x
      // and y must lie inside the board.
      n->Initialize(colour, board.boardData != nullptr ? board.boardData->inOrder[x][y] : 0);
    };
    BlockFactory::Register(
        static_cast<IBlockType>(static_cast<int>(IBlockType::NumberChocolate_1) + colour), hooks);
  }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& GoalTemplates::RegistryNames() {
  static const std::vector<std::string> names = {ConnectionObj::TEMPLATE_NAME, "GlimmerwayGate",
                                                 "Eff_straw_arrow2", "Eff_GWmode_fillmilk"};
  return names;
}

void GoalTemplates::RegisterAll() {
  RegisterGoalChips();
  RegisterRescuePieces();
  RegisterRoad();
  RegisterBindings();
}

}  // namespace plumvale
