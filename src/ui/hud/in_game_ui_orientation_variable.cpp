/*
 * Fills in the level, goals and stars of the in-game display, slides its panels in and out, and
 * finds the board's centre. Start builds the booster bar; Reset loads the goals and writes the
 * star scores into the gauges, where UpdateStarPoint reads them back. ShowUITween calls the
 * virtual InitUITween, which notes where panels belong and parks them, so the slides know where to
 * end. The two variants add their own panels and run the base step first. Board anchors are turned
 * from screen pixels into world units by the main camera.
 */
#include "ui/hud/in_game_ui_orientation_variable.h"

#include <algorithm>
#include <string>

#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "level/map_data.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

namespace {
// Seconds for a slide in; HideUITween uses a shorter 0.4 of its own.
constexpr float SLIDE_TIME = 0.6f;

// An overlay point of the display (screen pixels) as a world point of the main camera.
platform::Vec3 ScreenToBoardWorld(platform::Vec3 screen) {
  // Without a main camera the result is the world origin, which a caller cannot tell from a real
  // centre there. Setting z to 0 keeps the camera's depth out of the result.
  platform::Camera* cam = platform::Camera::main();
  if (cam == nullptr) return {};
  platform::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  return {world.x, world.y, 0.0f};
}
}  // namespace

void InGameUIOrientationVariable::Start() {
  IsInit = true;
  BuildBoosterBar();
}

// The panel is held through a Ref, so a slide that outlives it reads 0 and writes nothing. Each
// step writes back the panel's present y, which lets an X and a Y slide share one panel without
// undoing each other. Callers add easing and delay to the returned handle.
platform::TweenHandle InGameUIOrientationVariable::SlideX(platform::RectTransform* rt, float x,
                                                          float duration, bool snap) {
  platform::Ref<platform::RectTransform> ref(rt);
  auto handle = platform::Tweens::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                     [ref](float v) {
                                       if (ref)
                                         ref->SetAnchoredPosition({v, ref->anchoredPosition().y});
                                     },
                                     x, duration);
  handle.SetTarget(rt).SetSnapping(snap);
  return handle;
}

// SlideX with the axes swapped: here x is read afresh at each step and kept.
platform::TweenHandle InGameUIOrientationVariable::SlideY(platform::RectTransform* rt, float y,
                                                          float duration, bool snap) {
  platform::Ref<platform::RectTransform> ref(rt);
  auto handle = platform::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                                     [ref](float v) {
                                       if (ref)
                                         ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                                     },
                                     y, duration);
  handle.SetTarget(rt).SetSnapping(snap);
  return handle;
}

// The option panel's home is read from the layout before it is parked at 73. The booster bar's
// home is the fixed -320, so where the layout put it does not matter.
void InGameUIOrientationVariable::InitUITween() {
  if (TweenValueOption) {
    tweenValueOptionStartX = TweenValueOption->anchoredPosition().x;
    TweenValueOption->SetAnchoredPosition({73.0f, TweenValueOption->anchoredPosition().y});
  }
  if (TweenValueBoosterButton) {
    TweenValueBoosterButton->SetAnchoredPosition(
        {320.0f, TweenValueBoosterButton->anchoredPosition().y});
    tweenValueBoosterButtonStartX = -320.0f;
  }
}

void InGameUIOrientationVariable::ShowUITween() {
  // This reaches the variant's override, so its panels are parked too and their homes are known
  // once it returns. The variants let it through once, by isShowUITween, because a second pass
  // would record parked or moving positions as homes.
  InitUITween();
  // An option slide that is still active is left alone. It ends at 2.7 + 0.6 = 3.3 seconds, well
  // after the booster bar at 1.4.
  if (TweenValueOption && !optionTween_.IsActive()) {
    optionTween_ = SlideX(TweenValueOption.Get(), tweenValueOptionStartX, SLIDE_TIME, true);
    optionTween_.SetEase(platform::Ease::OutBack).SetDelay(2.7f);
  }
  if (TweenValueBoosterButton) {
    SlideX(TweenValueBoosterButton.Get(), tweenValueBoosterButtonStartX, SLIDE_TIME, true)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(0.8f);
  }
}

// The targets repeat the parking places of InitUITween, so the two must change together. Neither
// variant overrides this, so their own panels stay where they are.
void InGameUIOrientationVariable::HideUITween() {
  if (TweenValueOption) SlideX(TweenValueOption.Get(), 73.0f, 0.4f, false);
  if (TweenValueBoosterButton) SlideX(TweenValueBoosterButton.Get(), 320.0f, 0.4f, false);
}

void InGameUIOrientationVariable::Reset(const std::array<MapDataCollectBlock, 4>& collectBlocks,
                                        const std::array<int, 3>& starPoint, int gid) {
  const std::string level =
      LocalizingStringManager::Instance().GetLangValue("LOBBY_LEVEL") + " " + std::to_string(gid);
  if (TextLevel) TextLevel->text = level;
  if (tmpTextLevel) tmpTextLevel->text = level;
  // A level carries three star scores; more are never shown past the three gauges.
  for (size_t i = 0; i < starPoint.size() && i < starGauges.size(); ++i) {
    if (platform::Slider* gauge = starGauges[i].Get()) {
      // Each gauge covers the stretch from the previous star to its own. Star scores of 1000, 3000
      // and 6000 give the ranges 0 to 1000, 1000 to 3000 and 3000 to 6000.
      gauge->minValue = i == 0 ? 0.0f : static_cast<float>(starPoint[i - 1]);
      gauge->maxValue = static_cast<float>(starPoint[i]);
      gauge->SetValueWithoutNotify(0.0f);
    }
    if (FullStarEffects[i]) FullStarEffects[i]->SetActive(false);
  }
  for (auto& [kind, widget] : dicCollectObjs)
    if (widget) platform::Destroy(widget->GetGameObject());
  // The map holds only widgets that were given data, so the parent's children are swept as well to
  // catch the others.
  if (ObjCollectParent) {
    for (platform::Transform* child : ObjCollectParent->GetTransform().Children())
      platform::Destroy(child->GetGameObject());
  }
  dicCollectObjs.clear();
  int made = 0;
  for (size_t i = 0; i < collectBlocks.size(); ++i) {
    const MapDataCollectBlock& goal = collectBlocks[i];
    // A goal slot with no type or a count of 0 or less gets no widget at all.
    if (goal.blockType.empty() || goal.count <= 0 || !collectWidgetTemplate) continue;
    platform::GameObject* go = collectWidgetTemplate();
    if (go == nullptr) continue;
    if (ObjCollectParent) go->GetTransform().SetParent(&ObjCollectParent->GetTransform(), false);
    // Counted before the kind and icon checks, so made is the number of widgets placed, not of
    // goals filled in.
    ++made;
    const CollectBlockType kind = goal.GetCollectBlockType();
    if (kind == CollectBlockType::Null) continue;
    // The loaded map's name for the same slot wins when the icon is chosen; the kind and the count
    // still come from the argument.
    std::string key = goal.blockType;
    if (MapData::main != nullptr && i < MapData::main->collectBlocks.size() &&
        !MapData::main->collectBlocks[i].blockType.empty())
      key = MapData::main->collectBlocks[i].blockType;
    const std::string path = CPanelGameUI::GetCollectIconNormalBlockName(key);
    if (!platform::Graphics::Sprites().Exists(path)) continue;
    auto sprite = platform::Graphics::Sprites().Get(path);
    if (!sprite) continue;
    auto* widget = go->GetComponent<InGameUICollectBlock>();
    if (widget == nullptr) continue;
    widget->SetData(kind, goal.count, sprite);
    // Reached only when the kind, the icon and the component are all there, so every entry in the
    // map has been through SetData.
    dicCollectObjs[kind] = platform::Ref<InGameUICollectBlock>(widget);
  }
  if (made == 1 && orientationType == OrientationType::Landscape && ObjCollectParent)
    ObjCollectParent->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
}

// A star lights when the score reaches its gauge's maxValue, so Reset must have set the ranges
// first. With maxima of 1000, 3000 and 6000, a first score of 3500 lights two stars and leaves
// StarPoint at 2, since the walk goes upward. A lit star is skipped, so a lower score later does
// not put it out.
void InGameUIOrientationVariable::UpdateStarPoint(int score) {
  for (size_t i = 0; i < starGauges.size(); ++i) {
    platform::Slider* gauge = starGauges[i].Get();
    if (gauge == nullptr) continue;
    gauge->SetValueWithoutNotify(static_cast<float>(score));
    platform::GameObject* star = FullStarEffects[i].Get();
    if (star == nullptr || star->ActiveSelf()) continue;
    if (gauge->maxValue <= static_cast<float>(score)) {
      if (GameMain::main != nullptr) GameMain::main->StarPoint = static_cast<int>(i) + 1;
      star->SetActive(true);
    }
  }
}

// --- portrait ----------------------------------------------------------------------------

void InGameUIOrientationPortrait::Start() {
  InGameUIOrientationVariable::Start();
  orientationType = OrientationType::Portrait;
  if (ObjBonusLevelRewardBox) {
    // The box shows only on a tenth level that is the player's current one: level 20 shows it
    // while CurrentLevelNo is 20, but not when replayed at 25. Past MAX_LEVEL it stays hidden.
    bool show = false;
    PlayerDataManager& profile = PlayerDataManager::Instance();
    const bool allCleared = profile.CurrentLevelNo > ServerDataTable::MAX_LEVEL;
    if (!allCleared && MapData::main != nullptr && MapData::main->gid == profile.CurrentLevelNo &&
        MapData::main->gid % 10 == 0)
      show = true;
    ObjBonusLevelRewardBox->SetActive(show);
  }
}

void InGameUIOrientationPortrait::InitUITween() {
  InGameUIOrientationVariable::InitUITween();
  // Stores the panel's place before moving it. home refers to the member that ShowUITween later
  // slides back to, and onY picks the axis.
  auto park = [](platform::RectTransform* rt, float& home, bool onY, float to) {
    if (rt == nullptr) return;
    platform::Vec2 p = rt->anchoredPosition();
    home = onY ? p.y : p.x;
    rt->SetAnchoredPosition(onY ? platform::Vec2{p.x, to} : platform::Vec2{to, p.y});
  };
  park(TweenValueScoreInfo.Get(), tweenValueScoreInfoStartX, false, 580.0f);
  park(TweenValueCollectInfo.Get(), tweenValueCollectInfoStartX, false, 500.0f);
  park(TweenValueMoveInfo.Get(), tweenValueMoveInfoStartY, true, 510.0f);
  park(TweenValueLevelInfo.Get(), tweenValueLevelInfoStartX, false, -70.0f);
}

void InGameUIOrientationPortrait::ShowUITween() {
  if (isShowUITween) return;
  isShowUITween = true;
  // Has to come before the loop, which copies the stored homes; they are filled in by InitUITween
  // during this call.
  InGameUIOrientationVariable::ShowUITween();
  for (auto [rt, x] : {std::pair{TweenValueScoreInfo.Get(), tweenValueScoreInfoStartX},
                       std::pair{TweenValueCollectInfo.Get(), tweenValueCollectInfoStartX},
                       std::pair{TweenValueLevelInfo.Get(), tweenValueLevelInfoStartX}}) {
    if (rt != nullptr)
      SlideX(rt, x, SLIDE_TIME, true).SetEase(platform::Ease::OutQuart).SetDelay(0.8f);
  }
  if (TweenValueMoveInfo)
    SlideY(TweenValueMoveInfo.Get(), tweenValueMoveInfoStartY, SLIDE_TIME, true)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(0.9f);
  platform::Transform& t = GetGameObject()->GetTransform();
  // The display's own scale is read before the jump to 1.3, then eased back between 0.1 and 0.9
  // seconds, overlapping the start of the slides at 0.8.
  const platform::Vec3 own = t.LocalScale();
  t.SetLocalScale({1.3f, 1.3f, 1.0f});
  platform::Tweens::Scale(t, own, 0.8f).SetEase(platform::Ease::OutQuad).SetDelay(0.1f);
}

platform::Vec3 InGameUIOrientationPortrait::GetBoardPosition() const {
  if (!AnchorBoardPositionTop || !AnchorBoardPositionBottom || platform::Camera::main() == nullptr)
    return {};
  // The centre is halfway between the anchors, averaged while still in pixels: heights of 1500 and
  // 500 give 1000. x comes from the top anchor alone.
  const platform::Vec3 top = AnchorBoardPositionTop->GetTransform().Position();
  const platform::Vec3 bottom = AnchorBoardPositionBottom->GetTransform().Position();
  return ScreenToBoardWorld({top.x, (top.y + bottom.y) * 0.5f, 0.0f});
}

// --- landscape ---------------------------------------------------------------------------

void InGameUIOrientationLandscape::Start() {
  InGameUIOrientationVariable::Start();
  orientationType = OrientationType::Landscape;
}

void InGameUIOrientationLandscape::InitUITween() {
  InGameUIOrientationVariable::InitUITween();
  if (TweenValueMainInfo) {
    platform::Vec2 p = TweenValueMainInfo->anchoredPosition();
    tweenValueMainInfoStartX = p.x;
    TweenValueMainInfo->SetAnchoredPosition({-400.0f, p.y});
  }
}

void InGameUIOrientationLandscape::ShowUITween() {
  if (isShowUITween) return;
  isShowUITween = true;
  // The base call parks the main panel and records its home, so the slide below must follow it.
  // That slide ends at 1.4 seconds, together with the booster bar.
  InGameUIOrientationVariable::ShowUITween();
  if (TweenValueMainInfo)
    SlideX(TweenValueMainInfo.Get(), tweenValueMainInfoStartX, SLIDE_TIME, true)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(0.8f);
}

platform::Vec3 InGameUIOrientationLandscape::GetBoardPosition() const {
  // A single anchor marks the centre in this layout, so nothing is averaged; a missing anchor or
  // camera gives the origin.
  if (!AnchorBoardPosition || platform::Camera::main() == nullptr) return {};
  return ScreenToBoardWorld(AnchorBoardPosition->GetTransform().Position());
}

}  // namespace plumvale
