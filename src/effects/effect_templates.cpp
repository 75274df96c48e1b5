/*
 * Registers the factories that build the combination effects, their bursts, the floating score,
 * the lightning line and the rail portals. RegisterAll runs the groups in turn; each hands
 * platform::Templates a name and a lambda, and an object is built only when its lambda runs. Most
 * names come from the SpawnStringBlock and SpawnStringEffect tables, so spawning by kind and
 * registering by kind use one string. The lightning and the portals have names of their own, which
 * RegistryNames lists. The ORDER_ constants stack the art, from portals at 3 up to score digits at
 * 40.
 */
#include "effects/effect_templates.h"

#include <memory>
#include <string>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "effects/animation_decorations.h"
#include "effects/hv_bomb_mix_effect.h"
#include "effects/lightning.h"
#include "effects/rainbow_bomb_mix_effect.h"
#include "effects/rainbow_chip_mix_effect.h"
#include "effects/rainbow_rainbow_mix_effect.h"
#include "effects/score_effect.h"
#include "effects/simple_line_bomb_mix_effects.h"
#include "effects/simple_simple_mix_effect.h"
#include "effects/small_candy_mix_effect.h"
#include "pieces/effect_object.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace plumvale {

namespace {

constexpr int ORDER_PORTAL = 3;
constexpr int ORDER_MIX = 12;
constexpr int ORDER_EFFECT = 22;
constexpr int ORDER_BOLT = 26;
constexpr int ORDER_SCORE = 40;
constexpr float LIGHTNING_FADE = 0.3f;

platform::SpriteRenderer* AddArt(platform::GameObject* parent, const std::string& sprite,
                                 float scale, int order, const char* name = "Art") {
  return AddSpriteChild(parent, sprite, scale, order, name);
}

// An effect chip: its body sits inside a visual child, as every chip's does.
template <class T>
T* MakeMixEffect(const std::string& name, const std::string& body, const std::string& overlay) {
  auto* go = platform::GameObject::Create(name);
  // This must stay the first child: the rainbow bomb factories find it with GetChild(0) to put
  // their icon inside.
  auto* visual = platform::GameObject::Create("Sprite", go);
  AddArt(visual, body, BoardGeometry::CHIP_ART_SIZE, ORDER_MIX);
  // An empty overlay name means no glow. Otherwise the glow takes order 13, one above the body's
  // 12, so that the body does not cover it.
  if (!overlay.empty())
    AddArt(visual, overlay, BoardGeometry::SLOT_OFFSET * 1.2f, ORDER_MIX + 1, "Glow");
  return go->AddComponent<T>();
}

// A kind named in the pair table of BombMixEffect needs its factory here, because Mix gives up and
// resumes the cells when no effect comes back for the kind.
void RegisterMix(SpawnStringBlockType kind, std::function<platform::GameObject*()> make) {
  platform::Templates::Register(std::string(SpawnStringBlock::Get(kind)), std::move(make));
}

// A burst of the effect pool that grows and fades over its life.
void RegisterBurst(SpawnStringEffectType kind, const std::string& sprite, float life, float cells) {
  const std::string name(SpawnStringEffect::Get(kind));
  // Everything is captured by value, because the factory runs after RegisterBurst has returned and
  // its parameters are gone.
  platform::Templates::Register(name, [name, sprite, life, cells] {
    auto* go = platform::GameObject::Create(name);
    // The size is given in slot steps: 2.5 makes the art's scale 2.5 times SLOT_OFFSET.
    AddArt(go, sprite, BoardGeometry::SLOT_OFFSET * cells, ORDER_EFFECT);
    go->AddComponent<EffectObject>()->lifeTime = life;
    return go;
  });
}

void RegisterMixEffects() {
  using K = SpawnStringBlockType;
  RegisterMix(K::SimpleSimpleMixEffect, [] {
    return MakeMixEffect<SimpleSimpleMixEffect>("SimpleSimpleMixEffect", "Chip/Bomb",
                                                "Effect/MixSwirl")
        ->GetGameObject();
  });
  // The swirl is the body itself here, so no overlay is laid over it.
  RegisterMix(K::HVBombMixEffect, [] {
    return MakeMixEffect<HVBombMixEffect>("HVBombMixEffect", "Effect/MixSwirl", "")
        ->GetGameObject();
  });
  RegisterMix(K::SimpleHBombMixEffect, [] {
    return MakeMixEffect<SimpleHBombMixEffect>("SimpleHBombMixEffect", "Chip/Bomb",
                                               "Effect/MixSwirl")
        ->GetGameObject();
  });
  RegisterMix(K::SimpleVBombMixEffect, [] {
    return MakeMixEffect<SimpleVBombMixEffect>("SimpleVBombMixEffect", "Chip/Bomb",
                                               "Effect/MixSwirl")
        ->GetGameObject();
  });
  RegisterMix(K::RainbowChipMixEffect, [] {
    return MakeMixEffect<RainbowChipMixEffect>("RainbowChipMixEffect", "Chip/Rainbow", "")
        ->GetGameObject();
  });
  RegisterMix(K::RainbowRainbowMixEffect, [] {
    return MakeMixEffect<RainbowRainbowMixEffect>("RainbowRainbowMixEffect", "Effect/RainbowPair",
                                                  "")
        ->GetGameObject();
  });
  RegisterMix(K::SmallCandyMixEffect, [] {
    return MakeMixEffect<SmallCandyMixEffect>("SmallCandyMixEffect", "Chip/SmallCandy", "")
        ->GetGameObject();
  });
  // Three pairs share the class RainbowBombMixEffect. The row's name, icon and bomb are what set
  // their objects apart, so another such pair takes a row here and one in the pair table.
  struct RainbowBombRow {
    K kind;
    const char* name;
    Powerup bomb;
    const char* icon;
  };
  static constexpr RainbowBombRow ROWS[] = {
      {K::RainbowSimpleMixEffect, "RainbowSimpleMixEffect", Powerup::SimpleBomb, "Chip/Bomb"},
      {K::RainbowHBombMixEffect, "RainbowHBombMixEffect", Powerup::ColorHBomb, "Chip/LineH"},
      {K::RainbowVBombMixEffect, "RainbowVBombMixEffect", Powerup::ColorVBomb, "Chip/LineV"},
  };
  for (const RainbowBombRow& row : ROWS) {
    RegisterMix(row.kind, [row] {
      auto* fx = MakeMixEffect<RainbowBombMixEffect>(row.name, "Chip/Rainbow", "");
      // Child 0 is the "Sprite" visual from MakeMixEffect. Placed inside it, the icon follows the
      // body's movement; at 0.6 of the chip size and one order higher, it shows in front with the
      // body still visible around it.
      AddArt(fx->GetGameObject()->GetTransform().GetChild(0)->GetGameObject(), row.icon,
             BoardGeometry::CHIP_ART_SIZE * 0.6f, ORDER_MIX + 1, "Icon");
      fx->targetBomb = row.bomb;
      return fx->GetGameObject();
    });
  }
}

void RegisterShowObjects() {
  using E = SpawnStringEffectType;
  using K = SpawnStringBlockType;
  // The lifetimes are the effects' own constants. HVBombMixEffect passes the same constant as its
  // despawn delay, so the burst's life and its return to the pool keep the same length when the
  // value changes. The last argument is the size in slot steps, from 2.5 for the square blast to 9
  // for the cross.
  RegisterBurst(E::BombBombMixCrush, "Effect/SquareBlast", SimpleSimpleMixEffect::CRUSH_EFFECT_TIME,
                2.5f);
  RegisterBurst(E::HBombBombMixCrush, "Effect/TripleSweepH",
                SimpleHBombMixEffect::CRUSH_EFFECT_TIME, 3.0f);
  RegisterBurst(E::VBombBombMixCrush, "Effect/TripleSweepV",
                SimpleVBombMixEffect::CRUSH_EFFECT_TIME, 3.0f);
  RegisterBurst(E::HVBombMixCrush, "Effect/CrossSweep", HVBombMixEffect::CRUSH_EFFECT_TIME, 9.0f);
  RegisterBurst(E::RainbowRainbowMixRemove, "Effect/RainbowDisc",
                RainbowRainbowMixEffect::REMOVE_OBJECT_TIME, 4.0f);

  // The bolt: the flight tweens its root's scale, the art below keeps its own size.
  const std::string bolt(SpawnStringEffect::Get(E::RainbowThrow));
  platform::Templates::Register(bolt, [bolt] {
    auto* go = platform::GameObject::Create(bolt);
    // The bolt gets no EffectObject, unlike the bursts, so the template sets no lifetime for it.
    AddArt(go, "Effect/RainbowBolt", BoardGeometry::SLOT_OFFSET * 0.6f, ORDER_BOLT);
    return go;
  });

  // This object and the next are named from the block table, not the effect table, so they must be
  // asked for by their SpawnStringBlockType.
  const std::string use(SpawnStringBlock::Get(K::RainbowBombUse));
  platform::Templates::Register(use, [use] {
    auto* go = platform::GameObject::Create(use);
    AddArt(go, "Effect/RainbowUse", BoardGeometry::SLOT_OFFSET * 1.1f, ORDER_EFFECT);
    go->AddComponent<EffectObject>()->lifeTime = 0.0f;
    return go;
  });
  const std::string make(SpawnStringBlock::Get(K::RainbowRainbowMixMake));
  platform::Templates::Register(make, [make] {
    auto* go = platform::GameObject::Create(make);
    AddArt(go, "Effect/RainbowPair", BoardGeometry::SLOT_OFFSET * 1.6f, ORDER_EFFECT);
    go->AddComponent<EffectObject>()->lifeTime = RainbowRainbowMixEffect::MAKE_OBJECT_TIME;
    return go;
  });
}

void RegisterScoreEffect() {
  const std::string name(SpawnStringEffect::Get(SpawnStringEffectType::ScoreEffect));
  platform::Templates::Register(name, [name] {
    auto* go = platform::GameObject::Create(name);
    auto* fx = go->AddComponent<ScoreEffect>();
    // The digit renderers are handed over by index: ImageScoresDigit[0] is the renderer on
    // "Digit0", and so on up to DIGIT_COUNT - 1.
    for (int i = 0; i < ScoreEffect::DIGIT_COUNT; ++i) {
      auto* digit = platform::GameObject::Create("Digit" + std::to_string(i), go);
      digit->GetTransform().SetLocalScale({30.0f, 30.0f, 1.0f});
      auto* sr = digit->AddComponent<platform::SpriteRenderer>();
      sr->sortingOrder = ORDER_SCORE;
      // Digits start hidden, so a new score effect draws nothing until its renderers are enabled.
      sr->SetEnabled(false);
      fx->ImageScoresDigit[static_cast<size_t>(i)] = sr;
    }
    fx->SpriteImageFontRed = ScoreEffect::FontPaths("Red");
    fx->SpriteImageFontOrange = ScoreEffect::FontPaths("Orange");
    fx->SpriteImageFontYellow = ScoreEffect::FontPaths("Yellow");
    fx->SpriteImageFontGreen = ScoreEffect::FontPaths("Green");
    fx->SpriteImageFontBlue = ScoreEffect::FontPaths("Blue");
    fx->SpriteImageFontPurple = ScoreEffect::FontPaths("Purple");
    return go;
  });
}

void RegisterLightning() {
  platform::Templates::Register(Lightning::TEMPLATE_NAME, [] {
    auto* go = platform::GameObject::Create(Lightning::TEMPLATE_NAME);
    auto* line = go->AddComponent<platform::LineRenderer>();
    // The line tapers from 7 at its start to 4 at its end. Additive blending adds its colour to
    // what lies behind, so it brightens the board instead of covering it.
    line->startWidth = 7.0f;
    line->endWidth = 4.0f;
    line->blend = platform::BlendMode::Additive;
    auto* anim = go->AddComponent<platform::Animation>();
    // The clip is given only a name and a length of 0.3 s. The name is taken from Lightning, so
    // both sides refer to the clip by the same string.
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = Lightning::FADE_OUT_CLIP;
    clip->length = LIGHTNING_FADE;
    anim->AddClip(clip);
    go->AddComponent<Lightning>();
    return go;
  });
}

// The portal pair of a rail jump, one template per colour letter: a ring under the chip whose
// mouth the board turns toward the rail.
constexpr const char* PORTAL_LETTERS[] = {"R", "O", "Y", "G", "B", "P"};

// Registration and RegistryNames both build the name here and so cannot disagree. The spelling is
// part of the key, so any lookup by a literal name has to match it exactly.
std::string PortalName(const char* letter) { return std::string("EffPotal") + letter; }

void RegisterRailPortals() {
  for (const char* letter : PORTAL_LETTERS) {
    const std::string name = PortalName(letter);
    // The letter picks both strings: "R" gives the template "EffPotalR" and the sprite
    // "Board/RailPortalR".
    const std::string sprite = std::string("Board/RailPortal") + letter;
    platform::Templates::Register(name, [name, sprite] {
      auto* go = platform::GameObject::Create(name);
      AddArt(go, sprite, BoardGeometry::SLOT_OFFSET, ORDER_PORTAL);
      // Sets the idle kind RailPortal, which is not among the controller's LOOP_KINDS, so the
      // portals do not loop by themselves.
      go->AddComponent<AnimationRailPortal>();
      return go;
    });
  }
}

}  // namespace

const std::vector<std::string>& EffectTemplates::RegistryNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. It holds seven names: the lightning line and six portals.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {Lightning::TEMPLATE_NAME};
    for (const char* letter : PORTAL_LETTERS) all.push_back(PortalName(letter));
    return all;
  }();
  return names;
}

void EffectTemplates::RegisterAll() {
  // Raised before the groups run, so Registered already answers true while they are registering.
  registered_ = true;
  RegisterMixEffects();
  RegisterShowObjects();
  RegisterScoreEffect();
  RegisterLightning();
  RegisterRailPortals();
}

}  // namespace plumvale
