/*
 * Fills the booster bar, flies bought or earned items across the screen and pulses one booster
 * when moves run low. BuildBoosterBar comes first: it registers the art that throws spawn and
 * fills boosterUI, which the shake, badge and cancel calls use. ThrowItem either starts BuyEffect
 * or, on a hidden display, credits at once, and both take the credit from CreditOf. While a throw
 * runs, its ThrowHold keeps GameMain's throwingMoveEffectCount raised. Update starts and stops the
 * shake, whose routine lives as long as UIManager's shakeSelectedBooster flag is set.
 */
#include <algorithm>
#include <random>
#include <string>

#include "board/board_render.h"
#include "boosters/booster.h"
#include "boosters/booster_templates.h"
#include "boosters/button_booster.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/goal_target.h"
#include "level/map_data.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
// What a landed throw credits: moves, a booster kind, or nothing.
struct ThrowCredit {
  bool moves = false;
  bool booster = false;
  BoosterType type = BoosterType::NONE;
};

// Kinds that are not purchases reach the default and credit nothing. A new purchasable kind needs
// a case here as well as a template in RegisterThrowTemplates, or it would fly without being
// credited.
ThrowCredit CreditOf(SpawnStringEffectType kind) {
  switch (kind) {
    case SpawnStringEffectType::SuccessBuyMove:
      return {true, false, BoosterType::NONE};
    case SpawnStringEffectType::SuccessBuyMagicHammer:
      return {false, true, BoosterType::Hammer};
    case SpawnStringEffectType::SuccessBuyCandyPack:
      return {false, true, BoosterType::CandyPack};
    case SpawnStringEffectType::SuccessBuyBoosterHBomb:
      return {false, true, BoosterType::HBomb};
    case SpawnStringEffectType::SuccessBuyBoosterVBomb:
      return {false, true, BoosterType::VBomb};
    default:
      return {};
  }
}

// A throw holds the board busy until it lands; a stopped one (the display gone, the level left)
// gives its hold back, unless a new level has cleared the counter since.
struct ThrowHold {
  // The levelStartSerial seen when the hold was taken; Release compares it to tell whether the
  // counter is still the one this hold raised.
  int level = 0;
  BoosterType inFlight = BoosterType::NONE;
  int inFlightCount = 0;
  bool held = false;
  // Without a GameMain nothing is counted and held stays false, so Release has nothing to give
  // back.
  void Take() {
    if (GameMain* gm = GameMain::main) {
      gm->throwingMoveEffectCount += 1;
      level = gm->levelStartSerial;
      held = true;
    }
  }
  // A hold taken at serial 4 and released at serial 5 leaves the counter alone, since lowering it
  // could drop a hold that belongs to the new level. Clearing held makes a second call do nothing,
  // which lets BuyEffect release by itself and the destructor run after it.
  void Release() {
    if (held)
      if (GameMain* gm = GameMain::main;
          gm != nullptr && gm->levelStartSerial == level && gm->throwingMoveEffectCount > 0)
        gm->throwingMoveEffectCount -= 1;
    held = false;
  }
  // Takes back the amount BuyEffect reported as in flight. The count is zeroed afterwards, so the
  // destructor can repeat the call after a normal landing without subtracting twice.
  void Landed() {
    if (inFlightCount != 0 && CPanelGameUI::instance != nullptr)
      CPanelGameUI::instance->AddBoostersInFlight(inFlight, -inFlightCount);
    inFlightCount = 0;
  }
  // Runs when the routine's frame goes away, whether it finished or was stopped, so both counts
  // are settled either way.
  ~ThrowHold() {
    Landed();
    Release();
  }
};

// Null is a normal result: an unnamed kind, an unregistered template or a disabled pool means
// there is no picture, and BuyEffect carries on with its sounds and credit.
platform::GameObject* SpawnEffect(SpawnStringEffectType kind) {
  const std::string name(SpawnStringEffect::Get(kind));
  if (name.empty() || !platform::Templates::Has(name) || !PoolRegistry::IsEnablePoolGameEffect())
    return nullptr;
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT, name);
}

void Despawn(platform::GameObject* go, float delay) {
  if (go != nullptr && PoolRegistry::IsEnablePoolGameEffect())
    PoolRegistry::PoolGameEffect().Despawn(go, delay);
}

// The art sits on a child with its own scale of 90, so BuyEffect can animate the root between 0, 1
// and 0.5 without knowing the size of the sprite.
platform::GameObject* FlyingArt(const char* name, const char* sprite) {
  platform::GameObject* root = platform::GameObject::Create(name);
  platform::GameObject* art = platform::GameObject::Create("Sprite", root);
  art->GetTransform().SetLocalScale({90.0f, 90.0f, 1.0f});
  auto* sr = art->AddComponent<platform::SpriteRenderer>();
  SetRendererSprite(sr, sprite);
  sr->SetSortingLayerName("GameEffect");
  sr->sortingOrder = 50;
  return root;
}

void RegisterThrowTemplates() {
  // A name that is already registered is skipped, so templates put there earlier win and building
  // another bar changes nothing.
  auto reg = [](SpawnStringEffectType kind, platform::TemplateBuilder builder) {
    const std::string name(SpawnStringEffect::Get(kind));
    if (!name.empty() && !platform::Templates::Has(name))
      platform::Templates::Register(name, std::move(builder));
  };
  reg(SpawnStringEffectType::SuccessBuyMove, [] { return FlyingArt("BuyMove", "UI/Star"); });
  reg(SpawnStringEffectType::SuccessBuyMagicHammer,
      [] { return FlyingArt("BuyHammer", "UI/Booster/Hammer"); });
  reg(SpawnStringEffectType::SuccessBuyCandyPack,
      [] { return FlyingArt("BuyCandyPack", "UI/Booster/CandyPack"); });
  reg(SpawnStringEffectType::SuccessBuyBoosterHBomb,
      [] { return FlyingArt("BuyHBomb", "UI/Booster/HBomb"); });
  reg(SpawnStringEffectType::SuccessBuyBoosterVBomb,
      [] { return FlyingArt("BuyVBomb", "UI/Booster/VBomb"); });
  reg(SpawnStringEffectType::UIEffectAddMove, [] {
    platform::GameObject* go = platform::GameObject::Create("AddMoveSparkle");
    platform::RectOf(go)->sizeDelta = {120, 120};
    auto* image = go->AddComponent<platform::Image>();
    image->SetSprite("UI/Sparkle");
    // The sparkle lies over its target and must not catch presses meant for what is beneath it.
    image->raycastTarget = false;
    return go;
  });
  reg(SpawnStringEffectType::TextEffectAddStuffs, [] {
    platform::GameObject* go = platform::GameObject::Create("AddStuffs");
    platform::RectOf(go)->sizeDelta = {120, 50};
    auto* text = go->AddComponent<platform::Text>();
    text->fontSize = 40;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->font = LocalizingStringManager::Instance().tmpFontDefault;
    text->color = {1.0f, 0.95f, 0.45f, 1.0f};
    go->AddComponent<platform::Outline>()->effectColor = {0.25f, 0.08f, 0.25f, 0.9f};
    return go;
  });
}
}  // namespace

void InGameUIOrientationVariable::BuildBoosterBar() {
  if (!boosterRoot) return;
  BoosterTemplates::RegisterMissing();
  RegisterThrowTemplates();
  const auto& order = PlayerDataManager::Instance().enableBoosterIndexes;
  // Slot i of the bar matches entry i of the player's booster order, and DoShake relies on that
  // match. Entries past the five slots are left out, and a slot whose template fails stays empty
  // instead of being closed up.
  for (size_t i = 0; i < order.size() && i < boosterUI.size(); ++i) {
    platform::GameObject* go = platform::Instantiate(ButtonBooster::TEMPLATE);
    auto* button = go != nullptr ? go->GetComponent<ButtonBooster>() : nullptr;
    if (button == nullptr) {
      Debug::LogWarningFormat("Booster bar: the template {0} carries no button",
                              ButtonBooster::TEMPLATE);
      if (go != nullptr) platform::Destroy(go);
      continue;
    }
    button->ForceStart(order[i]);
    Booster* booster = button->booster.Get();
    boosterUI[i] = platform::Ref<Booster>(booster);
    go->GetTransform().SetParent(&boosterRoot->GetTransform(), false);
    go->GetTransform().SetLocalScale({1.2f, 1.2f, 1.2f});
    go->GetTransform().SetLocalPosition({});
    booster->ForceStart();
    booster->uiIndex = static_cast<int32_t>(i);
    // The bar's own art when the hub has no icon for the kind.
    if (booster->itemImage && !booster->itemImage->sprite) {
      booster->itemImage->SetSprite(BoosterTemplates::IconPath(static_cast<int>(order[i])));
      booster->itemImage->SetNativeSize();
      booster->itemImage->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
    }
  }
  for (auto& b : boosterUI) {
    if (!b) continue;
    b->GetGameObject()->SetActive(true);
    b->UpdateTextBoosterCount();
  }
}

void InGameUIOrientationVariable::RefreshBoosterBadges() {
  for (auto& b : boosterUI)
    if (b) b->UpdateTextBoosterCount();
}

void InGameUIOrientationVariable::CancelAllBoosters() {
  for (auto& b : boosterUI)
    if (b) b->CancelBooster();
}

// Keeps the low-move hint in step with the game. With 1 to 5 moves left in play it starts the
// hint, unless one is running or has already been played. With 0 moves, 6 or more, or no play
// going on, it ends a running one.
void InGameUIOrientationVariable::Update() {
  // The back key puts every booster down, armed or not.
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) CancelAllBoosters();
  GameMain* gm = GameMain::main;
  UIManager& hub = UIManager::Instance();
  const int moves = gm != nullptr ? gm->MoveCount() : 0;
  if (gm != nullptr && gm->isPlaying && moves >= 1 && moves <= 5) {
    if (!hub.shakeSelectedBooster && !playedShakeBooster) {
      // Hammer is the fallback and its count is not checked. With no CandyPack, one HBomb and two
      // VBombs the pick is HBomb; with none of the three it is Hammer.
      BoosterType pick = BoosterType::Hammer;
      for (BoosterType t : {BoosterType::CandyPack, BoosterType::HBomb, BoosterType::VBomb})
        if (Booster::Count(t) > 0) {
          pick = t;
          break;
        }
      DoShake(pick);
    }
  } else if (hub.shakeSelectedBooster) {
    // Dropping the flag makes ShakeRoutine leave its loop at the next check; the image itself is
    // put back here, at the place DoShake stored.
    hub.shakeSelectedBooster = false;
    if (shakeBoosterImage) {
      platform::Transform* parent = shakeBoosterImage->GetTransform().Parent();
      if (parent != nullptr) platform::Tweens::Kill(*parent);
      shakeBoosterImage->GetTransform().SetLocalPosition(shakeBoosterOrgPosition);
    }
  }
}

void InGameUIOrientationVariable::DoShake(BoosterType type) {
  const auto& order = PlayerDataManager::Instance().enableBoosterIndexes;
  const auto at = std::find(order.begin(), order.end(), type);
  // Set before the checks below, so a booster that is not on the bar still uses up the hint.
  // Otherwise Update would come back here on every frame.
  playedShakeBooster = true;
  if (at == order.end()) return;
  const auto i = static_cast<size_t>(at - order.begin());
  if (i >= boosterUI.size() || !boosterUI[i] || !boosterUI[i]->itemImage) return;
  UIManager::Instance().shakeSelectedBooster = true;
  shakeBoosterImage = boosterUI[i]->itemImage;
  shakeBoosterOrgPosition = shakeBoosterImage->GetTransform().LocalPosition();
  // The image's parent is what gets scaled. Its present scale is handed to the routine so that
  // each pulse returns to it and not to a fixed 1.
  platform::Transform* parent = shakeBoosterImage->GetTransform().Parent();
  const float base = parent != nullptr ? parent->LocalScale().x : 1.0f;
  StartRoutine(ShakeRoutine(
      platform::Ref<platform::GameObject>(parent != nullptr ? parent->GetGameObject() : nullptr),
      base));
}

// The icon is a Ref because it can be destroyed during a wait, and the loop tests it before each
// round. A round lasts 3.1 to 3.9 seconds, 1.1 for the pulse and 2.0 to 2.8 of rest, and the flag
// is read once per round.
platform::Routine InGameUIOrientationVariable::ShakeRoutine(
    platform::Ref<platform::GameObject> icon, float baseScale) {
  static std::mt19937 random{std::random_device{}()};
  while (UIManager::Instance().shakeSelectedBooster && icon) {
    platform::Transform& t = icon->GetTransform();
    platform::Sequence pulse = platform::Tweens::NewSequence();
    pulse.Append(platform::Tweens::Scale(t, 1.5f, 0.5f))
        .AppendInterval(0.1f)
        .Append(platform::Tweens::Scale(t, baseScale, 0.5f));
    pulse.SetTarget(icon.Get());
    // The length of the sequence above, 0.5 + 0.1 + 0.5 seconds. The sequence is not awaited
    // itself, so this wait must change along with it.
    co_await platform::Seconds(1.1f);
    co_await platform::Seconds(2.0f + std::uniform_real_distribution<float>(0.0f, 0.8f)(random));
  }
  if (icon) {
    // A pulse cut short leaves the icon between two sizes, so the resting scale is set outright.
    platform::Tweens::Kill(icon->GetTransform());
    icon->GetTransform().SetLocalScale({baseScale, baseScale, baseScale});
  }
}

void InGameUIOrientationVariable::ThrowItem(SpawnStringEffectType kind,
                                            platform::Ref<platform::GameObject> target, int count,
                                            app_event::ItemEarnedBy earnedBy, bool gameContinue,
                                            std::optional<platform::Vec3> start) {
  // Just one of the two paths may credit the item. BuyEffect does it on its own, so this case
  // returns before the direct credit below.
  if (GetGameObject()->ActiveInHierarchy()) {
    StartRoutine(BuyEffect(kind, std::move(target), count, earnedBy, gameContinue, start));
    return;
  }
  // Nothing can fly: what was paid for is credited now.
  const ThrowCredit credit = CreditOf(kind);
  if (credit.moves) {
    if (GameMain* gm = GameMain::main) {
      gm->IncreaseMoveCount(count);
      // The moves go in first, so the game continues with them already counted.
      if (gameContinue && GameMain::main != nullptr) GameMain::main->DoGameContinue();
    }
  } else if (credit.booster) {
    PlayerDataManager::Instance().IncreaseBoosterData(credit.type, count, earnedBy);
  }
  if (CPanelGameUI::instance != nullptr) CPanelGameUI::instance->UpdateTextBoosterCount();
}

// Runs in three stages: a pop of 0.5 seconds, a flight of throwEffectTime, and the landing, which
// with the default 1.5 comes 2.0 seconds after the start. The waits and the credit do not depend
// on the picture, so a missing effect or camera costs only the flight. The parameters are taken by
// value because they are used again after the waits.
platform::Routine InGameUIOrientationVariable::BuyEffect(
    SpawnStringEffectType kind, platform::Ref<platform::GameObject> target, int count,
    app_event::ItemEarnedBy earnedBy, bool gameContinue, std::optional<platform::Vec3> start) {
  ThrowHold hold;
  // Taken before the first wait and kept in the routine's frame, so the hold lasts exactly as long
  // as the throw.
  hold.Take();
  const ThrowCredit credit = CreditOf(kind);
  // Bought boosters are the player's from now on: leaving the level mid-throw keeps them.
  if (credit.booster) {
    PlayerDataManager::Instance().IncreaseBoosterData(credit.type, count, earnedBy);
    if (CPanelGameUI::instance != nullptr) {
      // The profile already has these boosters while the item is still in the air, so the panel is
      // told how many have yet to arrive. The hold keeps the same kind and count so that the same
      // amount is taken back.
      CPanelGameUI::instance->AddBoostersInFlight(credit.type, count);
      hold.inFlight = credit.type;
      hold.inFlightCount = count;
    }
  }
  platform::Ref<platform::GameObject> fx(SpawnEffect(kind));
  platform::Camera* cam = platform::Camera::main();
  if (fx) {
    platform::Transform& t = fx->GetTransform();
    platform::Vec3 from = cam != nullptr ? cam->GetTransform().Position() : platform::Vec3{};
    // A start point passed in counts only in Digging levels; elsewhere the item appears at the
    // camera's position.
    if (start && MapData::main != nullptr && MapData::main->target == GoalTarget::Digging)
      from = *start;
    t.SetPosition({from.x, from.y, 0.0f});
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    platform::Tweens::Scale(t, 1.0f, 0.5f);
    // Timed to the landing, the pop plus the flight. It is scheduled now so that it does not
    // depend on the routine reaching its end.
    Despawn(fx.Get(), throwEffectTime + 0.5f);
  }
  SoundSFX::Play(SFXIndex::BuyBooster);
  co_await platform::Seconds(0.5f);
  // Both objects may have been destroyed during the wait, so they are tested again here.
  if (fx && target && cam != nullptr) {
    // The target's position is in screen pixels while the item lives in the world, so the landing
    // point has to go through the camera.
    const platform::Vec3 screen = target->GetTransform().Position();
    const platform::Vec3 land = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    platform::Transform& t = fx->GetTransform();
    const bool portrait =
        CPanelGameUI::instance == nullptr || CPanelGameUI::instance->IsOrientationPortrait;
    // The two axes use different easings, which bends the path instead of drawing a straight line.
    // The overshooting one is on X in portrait and on Y in landscape.
    platform::Tweens::MoveX(t, land.x, throwEffectTime)
        .SetEase(portrait ? platform::Ease::InOutBack : platform::Ease::InOutCubic);
    platform::Tweens::MoveY(t, land.y, throwEffectTime)
        .SetEase(portrait ? platform::Ease::InOutCubic : platform::Ease::InOutBack);
    // After the pop s is about 1, so the item swells to 1.18 halfway through the flight and
    // shrinks to 0.5 by the time it arrives.
    const float s = t.LocalScale().x;
    platform::Sequence size = platform::Tweens::NewSequence();
    size.Append(platform::Tweens::Scale(t, s * 1.18f, throwEffectTime * 0.5f))
        .Append(platform::Tweens::Scale(t, 0.5f, throwEffectTime * 0.5f));
    size.SetTarget(fx.Get());
  }
  co_await platform::Seconds(throwEffectTime);
  SoundSFX::Play(SFXIndex::IncreaseBooster);
  // Moves are credited on landing, unlike boosters, which went into the profile before the flight.
  if (credit.moves) {
    if (GameMain* gm = GameMain::main) {
      gm->IncreaseMoveCount(count);
      if (gameContinue && GameMain::main != nullptr) GameMain::main->DoGameContinue();
    }
  } else {
    // The in-flight amount is settled first, so the labels are refreshed with nothing of this
    // throw outstanding.
    hold.Landed();
    if (CPanelGameUI::instance != nullptr) CPanelGameUI::instance->UpdateTextBoosterCount();
  }
  if (target) {
    if (platform::GameObject* sparkle = SpawnEffect(SpawnStringEffectType::UIEffectAddMove)) {
      sparkle->GetTransform().SetParent(&target->GetTransform(), false);
      sparkle->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
      Despawn(sparkle, 0.8f);
    }
    if (platform::GameObject* text = SpawnEffect(SpawnStringEffectType::TextEffectAddStuffs)) {
      text->GetTransform().SetParent(&target->GetTransform(), false);
      // Place and scale are set anew because a pooled label may still stand 30 units up from its
      // last rise.
      text->GetTransform().SetLocalPosition({});
      text->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      if (auto* label = text->GetComponent<platform::Text>())
        label->text = "+" + std::to_string(count);
      platform::Tweens::MoveLocalY(text->GetTransform(), 30.0f, textTweenTime)
          .SetEase(platform::Ease::OutBack);
      Despawn(text, textTweenTime);
    }
  }
  hold.Release();
}

}  // namespace plumvale
