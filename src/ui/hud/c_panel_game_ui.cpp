/*
 * Keeps the in-game display in step with play: score, moves, goal counts, the game camera and the
 * board mask. Play code calls setters that record the value first and then write it into the
 * layout variant held in varPortrait, so the numbers can still be read when there is no variant. A
 * new target score is only noted, and Update then counts the label up to it. Fitting the camera
 * can move the board's anchor, so it has to come before the anchor is read. The mask is cached in
 * UIManager and reused until that cache is cleared.
 */
#include "ui/hud/c_panel_game_ui.h"

#include <algorithm>
#include <string>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "play/game_main.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
// The board and its frame across, in world units.
constexpr float BOARD_SPAN = 9.0f * BoardGeometry::SLOT_OFFSET + 40.0f;
}  // namespace

CPanelGameUI* CPanelGameUI::instance = nullptr;

CPanelGameUI& CPanelGameUI::Instance() {
  if (instance == nullptr) {
    // The result is stored here too, so the reference returned below does not depend on when Awake
    // runs.
    auto* go = platform::GameObject::Create("CPanelGameUI");
    instance = go->AddComponent<CPanelGameUI>();
  }
  return *instance;
}

void CPanelGameUI::Awake() {
  instance = this;
  // At least 1 each way, so the aspect division below cannot divide by zero.
  const float w = static_cast<float>(std::max(platform::Screen::width(), 1));
  const float h = static_cast<float>(std::max(platform::Screen::height(), 1));
  // A layout carried by the scene is kept. Otherwise one is built, and a square screen counts as
  // upright.
  if (!varPortrait) BuildDefaultLayout(w <= h);
  if (varPortrait && varPortrait->TextMoveCount)
    portraitMoveCountGradient = platform::Ref<platform::Gradient>(
        varPortrait->TextMoveCount->GetGameObject()->GetComponent<platform::Gradient>());
  // Screens wider than 0.7 of their height get a square reference: 1080 x 1920 gives 0.5625 and
  // keeps the scaler's own, while 1536 x 2048 gives 0.75 and switches.
  if (canvasScaler && w / h > 0.7f) canvasScaler->referenceResolution = {960.0f, 960.0f};
}

void CPanelGameUI::Start() {
  FitGameCamera();
  // Upright, the counter shown over the level's popups stands below the score panel, whose
  // bottom edge is 145 units down the right side.
  if (IsOrientationPortrait && UIManager::IsInstantiated())
    UIManager::Instance().PlaceCoinCounter({UIManager::COIN_COUNTER_PLACE.x, -160.0f});
  if (TestVersionWatermark) TestVersionWatermark->SetActive(false);
  if (ObjTouchToSkipEndBonusTime) ObjTouchToSkipEndBonusTime->SetActive(false);
  SetActiveButtonAdBooster(true);
}

void CPanelGameUI::OnDestroy() {
  // A newer display may already have registered itself, and its pointer must not be cleared by the
  // old one going away.
  if (instance == this) instance = nullptr;
  // The camera may outlive the level (the play start keeps one for every level): it is handed
  // back where this display found it.
  if (shiftedCamera_ && (cameraShift_.x != 0.0f || cameraShift_.y != 0.0f)) {
    // Takes off the shift instead of restoring a saved position, so moves that others made to the
    // camera in the meantime survive.
    platform::Transform& t = shiftedCamera_->GetTransform();
    const platform::Vec3 at = t.Position();
    t.SetPosition({at.x - cameraShift_.x, at.y - cameraShift_.y, at.z});
    cameraShift_ = {};
  }
  if (UIManager::IsInstantiated())
    UIManager::Instance().PlaceCoinCounter(UIManager::COIN_COUNTER_PLACE);
}

void CPanelGameUI::SetCurrentScore(int value) {
  // Recorded even without labels to write, because SetTargetScore takes this value as the start of
  // the next count-up.
  currentScore_ = value;
  const std::string text = UtilManager::GetCurrencyNumberString(static_cast<std::int32_t>(value));
  if (InGameUIOrientationVariable* v = varPortrait.Get()) {
    if (v->TextScore) v->TextScore->text = text;
    if (v->tmpTextScore) v->tmpTextScore->text = text;
  }
}

void CPanelGameUI::PulseMoveLabel(platform::GameObject* label) {
  platform::Transform& t = label->GetTransform();
  // The label can change again while it is still pulsing. The old tweens are stopped and the scale
  // put back to 1, or the new pulse would start from a half-grown label.
  platform::Tweens::Kill(t);
  platform::Tweens::Kill(label);
  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  platform::Sequence pulse = platform::Tweens::NewSequence();
  pulse.Append(platform::Tweens::Scale(t, 2.0f, 0.2f))
      .Append(platform::Tweens::Scale(t, 1.0f, 0.2f));
  // The sequence is tied to the label so that the Kill on the label above finds it at the next
  // pulse.
  pulse.SetTarget(label);
}

void CPanelGameUI::SetCurrentMoveCount(int value) {
  // Both counts are stored before the variant is looked up, so they stay right without a layout.
  currentMoveCount_ = value;
  shownMoveCount = value;
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return;
  const std::string text = std::to_string(value);
  if (v->TextMoveCount) v->TextMoveCount->text = text;
  if (v->tmpTextMoveCount) v->tmpTextMoveCount->text = text;
  const bool bonusTime = GameMain::main != nullptr && GameMain::main->isBonusTime;
  platform::Gradient* plain = portraitMoveCountGradient.Get();
  // Bonus time keeps the calm colours however low the count is, and returning here also skips the
  // pulse.
  if (value > 5 || bonusTime) {
    if (plain != nullptr) plain->ChangeColor(yellowColor, orangeColor);
    return;
  }
  if (plain != nullptr) plain->ChangeColor(orangeColor, redColor);
  if (v->tmpTextMoveCount) {
    platform::GameObject* go = v->tmpTextMoveCount->GetGameObject();
    auto* vertex = go->GetComponent<platform::Gradient>();
    // The gradient is added the first time the count runs low and found again on later calls.
    if (vertex == nullptr) vertex = go->AddComponent<platform::Gradient>();
    vertex->ChangeColor(orangeColor, redColor);
    PulseMoveLabel(go);
  }
  if (v->TextMoveCount) PulseMoveLabel(v->TextMoveCount->GetGameObject());
}

void CPanelGameUI::Reset(int startScore, int moveCount, const std::array<int, 3>& stars,
                         const std::array<MapDataCollectBlock, 4>& collectBlocks, int levelId) {
  // Equal values leave Update nothing to count, so the start score appears at once instead of
  // running up from the last level's score.
  targetScore = oldScore = startScore;
  SetCurrentScore(startScore);
  SetCurrentMoveCount(moveCount);
  starScores = stars;
  gid = levelId;
  shownCollect.fill(0);
  for (const MapDataCollectBlock& goal : collectBlocks) {
    // Kinds outside the array are skipped. If two goals share a kind, the later one's count is the
    // one kept.
    const int kind = static_cast<int>(goal.GetCollectBlockType());
    if (kind >= 0 && kind < static_cast<int>(shownCollect.size()))
      shownCollect[static_cast<size_t>(kind)] = goal.count;
  }
  // A new level offers the advert bomb again.
  pressedAdBooster = false;
  // Has to follow the clearing of pressedAdBooster, since this call returns at once while that
  // flag is set.
  SetActiveButtonAdBooster(true);
  boostersInFlight_.fill(0);
  touchToSkipShown = false;
  if (InGameUIOrientationVariable* v = varPortrait.Get()) {
    v->Reset(collectBlocks, stars, levelId);
    v->playedShakeBooster = false;
  }
}

// Starts a count-up from the score now shown, so a new target set halfway through a count carries
// on without a jump. A target at or below the shown score leaves the label as it is, because
// Update only counts upwards.
void CPanelGameUI::SetTargetScore(int score) {
  lerpScoreTimeDuration = 0.0f;
  targetScore = score;
  oldScore = currentScore_;
}

void CPanelGameUI::Update() {
  CPanel::Update();
  if (oldScore < targetScore) {
    // The clamp holds the label at the target once the timer passes 1. From 100 to 300, a timer of
    // 0.5 shows 200 and one of 1.3 shows 300.
    const float k = std::clamp(lerpScoreTimeDuration, 0.0f, 1.0f);
    SetCurrentScore(static_cast<int>(static_cast<float>(targetScore - oldScore) * k) + oldScore);
    // The timer gains 4 per second, so a count-up lasts a quarter of a second whatever the
    // distance.
    lerpScoreTimeDuration += 4.0f * platform::Time::DeltaTime();
    if (InGameUIOrientationVariable* v = varPortrait.Get()) v->UpdateStarPoint(currentScore_);
  }
  // A new screen size needs a new mask: the cached one covers the old pixels.
  if (maskWidth_ != 0 &&
      (maskWidth_ != platform::Screen::width() || maskHeight_ != platform::Screen::height()))
    UIManager::Instance().spriteBGMaskPortrait.reset();
}

// Records a goal's remaining count, then updates its widget and makes the icon pop. The count is
// kept even for a kind that has no widget, and the falling effect at the end is optional: each
// missing piece ends the method early with the count already shown.
void CPanelGameUI::UpdateCollect(int collectBlockType, int count) {
  if (collectBlockType >= 0 && collectBlockType < static_cast<int>(shownCollect.size()))
    shownCollect[static_cast<size_t>(collectBlockType)] = count;
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return;
  auto it = v->dicCollectObjs.find(static_cast<CollectBlockType>(collectBlockType));
  if (it == v->dicCollectObjs.end() || !it->second) return;
  InGameUICollectBlock* widget = it->second.Get();
  widget->UpdateTargetCount(count, 0);
  if (!widget->ImageTarget) return;
  platform::Transform& icon = widget->ImageTarget->GetGameObject()->GetTransform();
  // Stops tweens on the icon's transform as well as the earlier pop, which is tied to the game
  // object. The scale is not reset: the new pop grows from wherever the last one stopped and still
  // ends at 1.
  platform::Tweens::Kill(icon);
  platform::Tweens::Kill(widget->ImageTarget->GetGameObject());
  platform::Sequence pop = platform::Tweens::NewSequence();
  pop.Append(platform::Tweens::Scale(icon, 2.0f, 0.2f))
      .AppendInterval(0.2f)
      .Append(platform::Tweens::Scale(icon, 1.0f, 0.4f));
  pop.SetTarget(widget->ImageTarget->GetGameObject());
  // The flag lets through one effect per 0.1 seconds for the whole variant, so goals of different
  // kinds share the limit. Counts and pops are not limited.
  if (!v->GetGameObject()->ActiveInHierarchy() || !v->enableCreateCollectEffect) return;
  v->enableCreateCollectEffect = false;
  platform::Ref<InGameUIOrientationVariable> variant(v);
  // The captured reference is tested again when the delay ends, as the variant may be gone by
  // then.
  platform::Tweens::DelayedCall(0.1f, [variant] {
    if (variant) variant->enableCreateCollectEffect = true;
  }).SetTarget(v);
  if (!PoolRegistry::IsEnablePoolGameEffect()) return;
  const std::string name(SpawnStringEffect::Get(SpawnStringEffectType::BringDownUIEffectDecrease));
  if (name.empty() || !platform::Templates::Has(name)) return;
  platform::GameObject* fx = PoolRegistry::SpawnFrom(PoolRegistry::GAME_EFFECT, name);
  if (fx == nullptr) return;
  // As a child of the icon the effect follows it through the pop.
  fx->GetTransform().SetParent(&icon, false);
  fx->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  PoolRegistry::PoolGameEffect().Despawn(fx, 0.9f);
}

platform::Vec3 CPanelGameUI::GetCollectObjectPosition(int collectBlockType) const {
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return {};
  // Layout is brought up to date first, since the icon positions read below depend on it.
  if (auto* canvas = GetGameObject()->GetComponent<platform::Canvas>()) canvas->UpdateLayout();
  auto it = v->dicCollectObjs.find(static_cast<CollectBlockType>(collectBlockType));
  if (it != v->dicCollectObjs.end() && it->second && it->second->ImageTarget)
    return it->second->ImageTarget->GetGameObject()->GetTransform().Position();
  if (v->ObjCollectParent) return v->ObjCollectParent->GetTransform().Position();
  return {};
}

platform::Vec3 CPanelGameUI::GetCollectObjectGameCameraPosition(int collectBlockType) const {
  const platform::Vec3 screen = GetCollectObjectPosition(collectBlockType);
  platform::Camera* cam = platform::Camera::main();
  // Without a camera the goal panel sits above the board.
  if (cam == nullptr || varPortrait == nullptr) return platform::Vec3{0.0f, 420.0f, 0.0f};
  platform::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // Depth is flattened to 0, which leaves a point in the plane of the board.
  return {world.x, world.y, 0.0f};
}

platform::Vec3 CPanelGameUI::GetBoardPosition() const {
  if (!varPortrait) return {};
  // The order matters: fitting may place the board's anchor anew, and the layout has to run again
  // after that before the anchor's position is read.
  FitGameCamera();
  if (auto* canvas = GetGameObject()->GetComponent<platform::Canvas>()) canvas->UpdateLayout();
  return varPortrait->GetBoardPosition();
}

// Sizes the game camera from the canvas and, when lying, also moves the anchor and the camera. It
// gives up without changes if there is no orthographic camera, no canvas or no usable screen size,
// so it can be called early and repeatedly.
void CPanelGameUI::FitGameCamera() const {
  platform::Camera* camera = platform::Camera::main();
  auto* canvas = GetGameObject()->GetComponent<platform::Canvas>();
  if (camera == nullptr || canvas == nullptr || !camera->orthographic) return;
  canvas->UpdateLayout();
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f || platform::Screen::width() <= 0 || platform::Screen::height() <= 0) return;
  // Screen pixels become display units: 1600 pixels at a scale factor of 2 are 800 units.
  const float across = static_cast<float>(platform::Screen::width()) / scale;
  const float high = static_cast<float>(platform::Screen::height()) / scale;
  auto* lying = dynamic_cast<InGameUIOrientationLandscape*>(varPortrait.Get());
  if (lying == nullptr || !lying->AnchorBoardPosition) {
    camera->orthographicSize = high / 2.0f;
    return;
  }
  const float left = LANDSCAPE_INFO_RIGHT, right = across - LANDSCAPE_MARGIN;
  const float bottom = LANDSCAPE_BAR_TOP, top = high - LANDSCAPE_MARGIN;
  // The board is square, so the shorter side of the free room decides. On 1600 x 900 units the
  // room is 1285 by 720 and the side is 720. The floor of 1 keeps the divisions by it valid on
  // tiny screens.
  const float side = std::max(1.0f, std::min(right - left, top - bottom));
  // Centre of the free room measured from the centre of the screen: on 1600 x 900 units this is
  // (137.5, 70), right of and above the middle.
  const platform::Vec2 place{(left + right - across) / 2.0f, (bottom + top - high) / 2.0f};
  platform::RectOf(lying->AnchorBoardPosition.Get())->SetAnchoredPosition(place);
  // Chosen so that BOARD_SPAN world units cover exactly side display units. With high 900 and side
  // 720 the view is 1.25 spans tall.
  camera->orthographicSize = high / 2.0f * BOARD_SPAN / side;
  // The board stands at the world's origin: the camera looks beside it so that it shows at its
  // place. Only the change is applied, so the camera's own moves (a road's sub-board change)
  // are kept.
  const float worldPerUnit = BOARD_SPAN / side;
  const platform::Vec2 shift{-place.x * worldPerUnit, -place.y * worldPerUnit};
  // A different camera never received the recorded shift, so there is nothing to take off it.
  if (shiftedCamera_.Get() != camera) cameraShift_ = {};
  platform::Transform& t = camera->GetTransform();
  const platform::Vec3 at = t.Position();
  // Adds the new shift and removes the old one in one step. Calling again with an unchanged screen
  // moves the camera by zero.
  t.SetPosition({at.x + shift.x - cameraShift_.x, at.y + shift.y - cameraShift_.y, at.z});
  cameraShift_ = shift;
  shiftedCamera_ = platform::Ref<platform::Camera>(camera);
}

void CPanelGameUI::ShowUITween() {
  uiShown = true;
  if (varPortrait) varPortrait->ShowUITween();
}

void CPanelGameUI::HideUITween() {
  uiShown = false;
  if (varPortrait) varPortrait->HideUITween();
}

void CPanelGameUI::ShowTouchToSkipEndBonusTime() {
  touchToSkipShown = true;
  if (ObjTouchToSkipEndBonusTime) ObjTouchToSkipEndBonusTime->SetActive(true);
}

void CPanelGameUI::OnPressTouchToSkipGameEndBonus() {
  touchToSkipShown = false;
  if (ObjTouchToSkipEndBonusTime) ObjTouchToSkipEndBonusTime->SetActive(false);
  if (GameMain::main != nullptr) GameMain::main->SkipGameEndBonus();
}

// --- board mask ------------------------------------------------------------------------

std::vector<uint8_t> CPanelGameUI::BuildMaskBytes(int width, int height, int left, int bottom,
                                                  int right, int top) {
  // Negative sizes become an empty mask instead of a huge allocation.
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
  left = std::max(left, 0);
  bottom = std::max(bottom, 0);
  right = std::min(right, width - 1);
  top = std::min(top, height - 1);
  // Rows run from the bottom, each width bytes long. On a 4 x 3 screen with columns 1 to 2 of row
  // 1 open, bytes 5 and 6 become 0. A rectangle lying wholly off the screen leaves the loops empty
  // and the mask fully covering.
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x)
      bytes[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 0;
  return bytes;
}

std::shared_ptr<platform::Sprite> CPanelGameUI::InitGameCameraMasking(GameCameraMaskingType type) {
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  // Starts with the whole screen open. Each case below narrows only the sides it knows about.
  int left = 0, right = w - 1, bottom = 0, top = h - 1;
  platform::Camera* cam = platform::Camera::main();
  platform::Vec3 board{};
  if (BoardManager::main != nullptr && BoardManager::main->slotGroup)
    board = BoardManager::main->slotGroup->GetTransform().Position();
  auto toScreen = [&](platform::Vec3 world) {
    if (cam == nullptr) return platform::Vec3{};
    platform::Vec3 vp = cam->WorldToViewportPoint(world);
    return platform::Vec3{vp.x * static_cast<float>(w), vp.y * static_cast<float>(h), 0.0f};
  };
  constexpr float v = MaskBoardOffsetValue;
  // Digging levels open a square around the board, found by projecting world points 312 units to
  // each side. The 1 taken off the far edges allows for bounds that are included.
  if (type == GameCameraMaskingType::Digging) {
    left = static_cast<int>(toScreen({board.x - v, board.y, 0}).x);
    right = static_cast<int>(toScreen({board.x + v - 1.0f, board.y, 0}).x);
    bottom = static_cast<int>(toScreen({board.x, board.y - v, 0}).y);
    top = static_cast<int>(toScreen({board.x, board.y + v - 1.0f, 0}).y);
  } else if (w < h) {
    // Upright, only the height is limited, by the two anchors. If the variant or an anchor is
    // missing, the whole screen stays open.
    auto* p = dynamic_cast<InGameUIOrientationPortrait*>(varPortrait.Get());
    if (p != nullptr && p->AnchorBoardPositionTop && p->AnchorBoardPositionBottom) {
      if (auto* canvas = GetGameObject()->GetComponent<platform::Canvas>()) canvas->UpdateLayout();
      // The display is an overlay: its points are screen pixels already.
      const float topY = p->AnchorBoardPositionTop->GetTransform().Position().y;
      const float bottomY = p->AnchorBoardPositionBottom->GetTransform().Position().y;
      top = static_cast<int>(topY);
      bottom = static_cast<int>(topY - (topY - bottomY));
    }
  } else {
    const float r = static_cast<float>(h) / static_cast<float>(std::max(w, 1));
    // Lying, the opening is as wide as the screen is high and centred on the board. At 1600 x 900
    // with the board at 0.5 it runs from 350 to 1250, and at 0.6 it starts at 510. Without a
    // camera the board counts as centred.
    const float e = cam != nullptr ? cam->WorldToViewportPoint(board).x : 0.5f;
    left = static_cast<int>(((1.0f - r) * 0.5f - (0.5f - e)) * static_cast<float>(w));
    right = static_cast<int>(static_cast<float>(left) + r * static_cast<float>(w));
  }
  auto texture = std::make_shared<platform::Texture2D>(std::max(w, 1), std::max(h, 1),
                                                       platform::TextureFormat::Alpha8);
  texture->LoadRawTextureData(BuildMaskBytes(w, h, left, bottom, right, top));
  texture->Apply();
  const platform::Rect whole{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  auto sprite = platform::Sprite::Create(texture, whole, 0.0f, 0.0f, 1.0f);
  sprite->opaqueRects = platform::OpaqueRectangles(*texture, whole, 128);
  UIManager::Instance().spriteBGMaskPortrait = sprite;
  // The size is remembered for Update, which clears the cached mask when the screen no longer
  // matches. A width of 0 means that no mask has been built yet.
  maskWidth_ = w;
  maskHeight_ = h;
  return sprite;
}

void CPanelGameUI::EnableGameCameraMasking(GameCameraMaskingType type) {
  std::shared_ptr<platform::Sprite> sprite = UIManager::Instance().spriteBGMaskPortrait;
  // The type matters only when a mask has to be built. A cached one is used as it stands.
  if (!sprite) sprite = InitGameCameraMasking(type);
  if (ImageBGMask) ImageBGMask->sprite = sprite;
  // The cover wears the same picture and scaling as the real background, so it blends in where it
  // hides pieces.
  if (ImageGameMaskBG && ImageGameBG) ImageGameMaskBG->sprite = ImageGameBG->sprite;
  if (BGMaskCanvasScaler && BGCanvasScaler)
    BGMaskCanvasScaler->matchWidthOrHeight = BGCanvasScaler->matchWidthOrHeight;
  if (ObjBGMask) ObjBGMask->SetActive(true);
}

void CPanelGameUI::DisableGameCameraMasking() {
  if (ObjBGMask) ObjBGMask->SetActive(false);
  // Only the background picture is let go. The mask sprite stays cached, so enabling again need
  // not rebuild it.
  if (ImageGameMaskBG) ImageGameMaskBG->sprite.reset();
}

}  // namespace plumvale
