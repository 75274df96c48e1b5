/*
 * Registers the factories from which the board's objects are made by name: cells, walls, layers,
 * outline pieces, simple chips and their effects. RegisterAll builds nothing itself; it stores
 * lambdas that assemble an object when its template is asked for, so they capture names and tints
 * by value. Small helpers do the assembling, and the sort orders they share decide what is drawn
 * over what. RegistryNames is a separate list of names, which also takes in the blocker templates
 * registered elsewhere.
 */
#include "board/board_templates.h"

#include <algorithm>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "board/wall.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "pieces/block_factory.h"
#include "pieces/chip_animator.h"
#include "pieces/crush_templates.h"
#include "pieces/effect_object.h"
#include "pieces/simple_chip.h"
#include "platform/pool/object_pool.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

namespace {
// Indexed by colour number, 0 to 5. The order has to agree with Chip::colors and with the coloured
// names that RegisterAll asks for using the same index.
constexpr const char* COLOUR_SPRITES[6] = {"Chip/Red",   "Chip/Orange", "Chip/Yellow",
                                           "Chip/Green", "Chip/Blue",   "Chip/Purple"};

// Higher orders draw on top. The outline uses ORDER_WALL - 1 = 4, over the jelly and under the
// walls, and the guide cursor uses ORDER_EFFECT + 5 = 25.
constexpr int ORDER_TILE = 0;
constexpr int ORDER_JELLY = 2;
constexpr int ORDER_WALL = 5;
constexpr int ORDER_CHIP = 10;
constexpr int ORDER_BADGE = 11;
constexpr int ORDER_EFFECT = 20;

// Returns the renderer so that a caller can go on to tint, turn or move the art, which sits on a
// child of its own.
platform::SpriteRenderer* AddArt(platform::GameObject* parent, const char* name,
                                 const std::string& sprite, float scale, int order) {
  return AddSpriteChild(parent, sprite, scale, order, name);
}

// The background is the one renderer in the template, so a search for the cell's renderer finds
// it.
platform::GameObject* MakeSlot(const char* name) {
  auto* go = platform::GameObject::Create(name);
  AddArt(go, "Background", "Board/Tile", BoardGeometry::SLOT_OFFSET, ORDER_TILE);
  go->AddComponent<Slot>();
  go->AddComponent<SlotForChip>();
  go->AddComponent<SlotGravity>();
  return go;
}

// The colour must be 0 to 5, as it indexes the sprite table unchecked. It also becomes the chip's
// id.
platform::GameObject* MakeSimpleChip(const std::string& name, int colour, bool plusFive) {
  auto* go = platform::GameObject::Create(name);
  // The art and the badge hang under this one node, so moving or scaling it carries both without
  // touching the chip's root.
  auto* visual = platform::GameObject::Create("Sprite", go);
  AddArt(visual, "Art", COLOUR_SPRITES[colour], BoardGeometry::CHIP_ART_SIZE, ORDER_CHIP);
  if (plusFive) {
    // Set towards the lower right of the chip and one order above its art, so the chip does not
    // cover it.
    AddArt(visual, "PlusFive", "Board/PlusFiveBadge", BoardGeometry::CHIP_ART_SIZE, ORDER_BADGE)
        ->GetTransform()
        .SetLocalPosition({18.0f, -18.0f, 0.0f});
  }
  go->AddComponent<ChipAnimator>();
  auto* chip = go->AddComponent<SimpleChip>();
  chip->id = colour;
  chip->increaseMoveCount = plusFive;
  return go;
}

// The tint is put on the renderer, which lets one sprite serve many colours: the crush effects of
// all six share a single burst.
platform::GameObject* MakeEffect(const std::string& name, float life, const std::string& sprite,
                                 platform::Color tint) {
  auto* go = platform::GameObject::Create(name);
  AddArt(go, "Sprite", sprite, BoardGeometry::SLOT_OFFSET, ORDER_EFFECT)->color = tint;
  auto* fx = go->AddComponent<EffectObject>();
  fx->lifeTime = life;
  return go;
}

// One outline piece: its parts (art, turn, offset from the piece's centre).
struct OutlinePart {
  // A bare pointer that is copied into the stored factory, so it must point to text that lives as
  // long as the program, such as a literal.
  const char* sprite;
  // In degrees; positive turns go anticlockwise.
  float turn;
  float dx;
  float dy;
};

void RegisterOutlinePiece(const std::string& name, std::vector<OutlinePart> parts) {
  // Name and parts are captured by value because the factory runs long after the caller's list has
  // gone.
  platform::Templates::Register(name, [name, parts] {
    auto* go = platform::GameObject::Create(name);
    for (const OutlinePart& p : parts) {
      auto* r = AddArt(go, "Sprite", p.sprite, BoardGeometry::SLOT_OFFSET, ORDER_WALL - 1);
      r->GetTransform().SetLocalRotation(p.turn);
      r->GetTransform().SetLocalPosition({p.dx, p.dy, 0.0f});
    }
    return go;
  });
}

// The art of each piece is drawn once, for its upper-left form, and turned for the others: a
// square corner around the point up-left of its centre, a rounded one likewise, a straight run
// with the cells below it. The two diagonal pieces are the two square corners they touch.
void RegisterOutline() {
  const auto names = DefaultBoardOutlineTemplates();
  using O = BoardOutlineType;
  // Relies on the names being in enum order. It takes real pieces only: Null is -1 and would index
  // outside the array.
  auto at = [&](O o) { return names[static_cast<size_t>(o)]; };
  const char* SQ = "Board/OutlineCornerSquare";
  const char* RD = "Board/OutlineCornerRound";
  const char* ST = "Board/OutlineStraight";
  const char* ED = "Board/OutlineEdge";
  // Turning the upper-left form by -90 gives the upper right, by 90 the lower left and by 180 the
  // lower right. The rounded and edge pieces below use the same turns.
  RegisterOutlinePiece(at(O::LT), {{SQ, 0.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RT), {{SQ, -90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::LB), {{SQ, 90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RB), {{SQ, 180.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RoundLT), {{RD, 0.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RoundRT), {{RD, -90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RoundLB), {{RD, 90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RoundRB), {{RD, 180.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::LT_Edge), {{ED, 0.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RT_Edge), {{ED, -90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::LB_Edge), {{ED, 90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::RB_Edge), {{ED, 180.0f, 0.0f, 0.0f}});
  // The unturned run has its cells below. Turned by 180 it has them above, by 90 on its right
  // (VL), and by -90 on its left (VR).
  RegisterOutlinePiece(at(O::HT), {{ST, 0.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::HB), {{ST, 180.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::VL), {{ST, 90.0f, 0.0f, 0.0f}});
  RegisterOutlinePiece(at(O::VR), {{ST, -90.0f, 0.0f, 0.0f}});
  // Placed as RB (upper-left cell missing); the lower-right cell's corner is 38 further on.
  RegisterOutlinePiece(at(O::LT_RB), {{SQ, 180.0f, 0.0f, 0.0f}, {SQ, 0.0f, 38.0f, -38.0f}});
  // Placed as LB (upper-right cell missing); the lower-left cell's corner is 38 further on.
  RegisterOutlinePiece(at(O::RT_LB), {{SQ, 90.0f, 0.0f, 0.0f}, {SQ, -90.0f, -38.0f, -38.0f}});
  platform::Templates::Register("TutorialOutlineEffect", [] {
    auto* go = platform::GameObject::Create("TutorialOutlineEffect");
    AddArt(go, "Sprite", "Board/TutorialBar", BoardGeometry::SLOT_OFFSET, ORDER_EFFECT);
    go->AddComponent<ChipAnimator>()->idleLoop = true;
    return go;
  });
  platform::Templates::Register("TutorialGuideCursor", [] {
    auto* go = platform::GameObject::Create("TutorialGuideCursor");
    AddArt(go, "Sprite", "Board/TutorialHand", BoardGeometry::SLOT_OFFSET, ORDER_EFFECT + 5)
        ->GetTransform()
        .SetLocalPosition({14.0f, -18.0f, 0.0f});
    // The root's scale also stretches the hand's offset: (14, -18) becomes (18.2, -23.4) in the
    // parent's units.
    go->GetTransform().SetLocalScale({1.3f, 1.3f, 1.0f});
    return go;
  });
  const std::string area(
      SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::MovableBoardEffect));
  platform::Templates::Register(
      area, [area] { return MakeEffect(area, 0.0f, "Board/AreaEdge", platform::Color::White()); });
}

// Starts from the fixed names and adds the blocker templates found by walking the block kinds by
// number. The walk ends at NumberChocolate_6, so a kind numbered after it would not be listed.
std::vector<std::string> BuildRegistryNames() {
  std::vector<std::string> names = {"SlotEmpty",
                                    "SlotEmptyRail",
                                    "Wall",
                                    "MilkLayer",
                                    "JellyLayer",
                                    "BringDownEndInfo",
                                    "BringDownStartInfo",
                                    "CowBell",
                                    "Eff_Saveginger_21",
                                    "Eff_Saveginger_42",
                                    "Eff_Saveginger_63",
                                    "Eff_Saveginger_84",
                                    "Obstacle_pastrybag_tray"};
  // Every blocker template of the creation table; the blocker kinds register them.
  for (int k = 0; k <= static_cast<int>(IBlockType::NumberChocolate_6); ++k) {
    // Kinds without a template give an empty name and are skipped; kinds that share a template add
    // it once.
    const std::string name = BlockFactory::SpecOf(static_cast<IBlockType>(k)).templateName;
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  return names;
}
}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& BoardTemplates::RegistryNames() {
  static const std::vector<std::string> names = BuildRegistryNames();
  return names;
}

void BoardTemplates::RegisterAll() {
  RegisterOutline();
  platform::Templates::Register("SlotEmpty", [] { return MakeSlot("SlotEmpty"); });
  // Built exactly like SlotEmpty; only the name differs.
  platform::Templates::Register("SlotEmptyRail", [] { return MakeSlot("SlotEmptyRail"); });
  platform::Templates::Register("Wall", [] {
    auto* go = platform::GameObject::Create("Wall");
    AddArt(go, "Art", "Board/WallV", BoardGeometry::SLOT_OFFSET, ORDER_WALL);
    go->AddComponent<Wall>();
    return go;
  });
  platform::Templates::Register("JellyLayer", [] {
    auto* go = platform::GameObject::Create("JellyLayer");
    // Its own wash: a tint of the dark cell tile could hardly be told from a plain cell.
    AddArt(go, "Jelly", "Board/JellyWash", BoardGeometry::SLOT_OFFSET, ORDER_JELLY);
    return go;
  });
  // The under-layer of the pastry-tray jelly tile variant; its renderer is the layer.
  platform::Templates::Register("Obstacle_pastrybag_tray", [] {
    auto* go = platform::GameObject::Create("Obstacle_pastrybag_tray");
    // Drawn at the tile's order, so it stays beneath a jelly layer, which is two orders higher.
    AddArt(go, "Tray", "Board/PastryTray", BoardGeometry::SLOT_OFFSET, ORDER_TILE);
    return go;
  });
  platform::Templates::Register("MilkLayer", [] {
    auto* go = platform::GameObject::Create("MilkLayer");
    // A bare node with no renderer; the milk's art is a separate child beside it.
    platform::GameObject::Create("Fill", go);
    AddArt(go, "Milk", "Board/MilkWash", BoardGeometry::SLOT_OFFSET, ORDER_JELLY);
    return go;
  });
  for (SpawnStringEffectType fill :
       {SpawnStringEffectType::FillingSweetMilk, SpawnStringEffectType::FillingSweetMilkDiagonal}) {
    // The straight and the diagonal fill get the same art and tint and differ by name alone.
    const std::string name(SpawnStringEffect::Get(fill));
    platform::Templates::Register(name, [name] {
      return MakeEffect(name, Slot::fillingMilkEffectTime, "Effect/CrushBurst",
                        {0.98f, 0.96f, 0.9f, 0.9f});
    });
  }
  // Each colour gets five templates: the plain chip, the plus-move chip, the crush burst and two
  // flights, 30 in all. The Red entry is the base, and c picks the colour from there.
  for (int c = 0; c < 6; ++c) {
    const std::string plain(SpawnStringBlock::GetColored(SpawnStringBlockType::SimpleBlockRed, c));
    platform::Templates::Register(plain, [plain, c] { return MakeSimpleChip(plain, c, false); });
    const std::string plus(SpawnStringBlock::GetColored(SpawnStringBlockType::PlusMoveChipRed, c));
    platform::Templates::Register(plus, [plus, c] { return MakeSimpleChip(plus, c, true); });
    const std::string crush(
        SpawnStringEffect::GetColored(SpawnStringEffectType::SimpleChipCrushRed, c));
    // Taken once at registration and copied into the factories, so a later change to Chip::colors
    // would not reach them.
    const platform::Color tint = Chip::colors[static_cast<size_t>(c)];
    platform::Templates::Register(
        crush, [crush, tint] { return MakeEffect(crush, 1.0f, "Effect/CrushBurst", tint); });
    // The flights to the goal panel: a collected chip, and a made special of that colour.
    for (SpawnStringEffectType flight : {SpawnStringEffectType::CandyCollectTailBlockRed,
                                         SpawnStringEffectType::CandyCollectTailRed}) {
      const std::string tail(SpawnStringEffect::GetColored(flight, c));
      platform::Templates::Register(
          tail, [tail, tint] { return MakeEffect(tail, 0.5f, "UI/Sparkle", tint); });
    }
  }
  const std::string rainbowFlight(
      SpawnStringEffect::Get(SpawnStringEffectType::CollectMakeRainbowBlock));
  platform::Templates::Register(rainbowFlight, [rainbowFlight] {
    return MakeEffect(rainbowFlight, 0.5f, "Effect/RainbowMake", platform::Color::White());
  });
  const std::string idle(SpawnStringEffect::Get(SpawnStringEffectType::ChameleonChipIdle));
  // Registered with a life of 0, like the movable-area effect, whereas the action effect below
  // gets 1.
  platform::Templates::Register(idle, [idle] {
    return MakeEffect(idle, 0.0f, "Board/ChameleonIdle", platform::Color::White());
  });
  const std::string action(SpawnStringEffect::Get(SpawnStringEffectType::ChameleonChipAction));
  platform::Templates::Register(action, [action] {
    return MakeEffect(action, 1.0f, "Board/ChameleonAction", platform::Color::White());
  });
}

}  // namespace plumvale
