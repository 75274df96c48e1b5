/*
 * Builds the in-game HUD in code for one orientation and hands its widgets to the panel and to an
 * orientation component. BuildDefaultLayout drives the work: canvas, mask layer and background
 * first, then a stretched view with the information panels, booster guide, booster bar and advert
 * button, and last the skip area. Siblings draw in the order they are created, so the order of
 * these calls is also the stacking order. Button handlers capture a Ref and test it, so a press
 * that outlives the panel does nothing.
 */
#include <string>

#include "board/board_geometry.h"
#include "boosters/booster_templates.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mask.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_booster_using_guide.h"
#include "ui/hud/in_game_ui_collect_block.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace ui_layout;
using platform::GameObject;
using platform::Vec2;

// Sliced drawing keeps the picture's corners unstretched, so one sprite serves boxes as different
// as 200 by 64 and 250 by 620.
GameObject* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
  GameObject* go = Box(name, parent, anchor, size, pos);
  auto* image = Picture(go, "UI/HudPanel", false);
  image->type = platform::Image::Type::Sliced;
  return go;
}

// One star gauge: a bar that fills from its minimum to its star score, the star at its end.
void StarGauge(InGameUIOrientationVariable* v, size_t i, GameObject* parent, Vec2 pos) {
  // The index goes unchecked into both arrays at the end, while the object name counts from one: i
  // = 0 makes StarGauge1.
  GameObject* gauge = Box("StarGauge" + std::to_string(i + 1), parent, {0.5f, 0.5f}, {62, 18}, pos);
  Picture(gauge, "UI/Gauge", false)->type = platform::Image::Type::Sliced;
  GameObject* fill = Stretched("Fill", gauge);
  Picture(fill, "UI/GaugeFill", false)->type = platform::Image::Type::Sliced;
  auto* slider = gauge->AddComponent<platform::Slider>();
  slider->fillRect = platform::Ref<platform::RectTransform>(platform::RectOf(fill));
  // The slider only displays the score, so the player must not be able to drag it.
  slider->SetInteractable(false);
  // Anchored to the middle of the bar's right edge, so half of the 34 unit star hangs 17 units
  // past the end of the bar.
  GameObject* empty = Box("Star", gauge, {1.0f, 0.5f}, {34, 34}, {0, 0});
  Picture(empty, "UI/StarEmpty", false);
  // The lit star covers the empty one exactly, so switching this one object on or off changes the
  // look.
  GameObject* lit = Stretched("FullStar", empty);
  Picture(lit, "UI/Star", false);
  v->starGauges[i] = platform::Ref<platform::Slider>(slider);
  v->FullStarEffects[i] = platform::Ref<GameObject>(lit);
}

// Has no parent, unlike the other builders here: it is handed over as collectWidgetTemplate, and
// each call makes a fresh, separate block that the caller has to place.
GameObject* CollectWidget() {
  GameObject* root = GameObject::Create("InGameUICollectBlock");
  platform::RectOf(root)->sizeDelta = {72, 96};
  auto* widget = root->AddComponent<InGameUICollectBlock>();
  GameObject* icon = Box("ImageTarget", root, {0.5f, 1.0f}, {60, 60}, {0, -32});
  widget->ImageTarget = platform::Ref<platform::Image>(Picture(icon, "", false));
  GameObject* count = Box("TextTargetCount", root, {0.5f, 0.0f}, {72, 34}, {0, 18});
  widget->tmpTextTargetCount = platform::Ref<platform::Text>(Outlined(Label(count, 28)));
  // The check mark takes the same spot as the count, 18 units above the bottom edge, and starts
  // hidden so that the number is readable.
  GameObject* check = Box("ObjCheck", root, {0.5f, 0.0f}, {34, 34}, {0, 18});
  Picture(check, "UI/Check", false);
  check->SetActive(false);
  widget->ObjCheck = platform::Ref<GameObject>(check);
  return root;
}

// The guide shown while a booster is armed: the dimmed screen, the text and icon above the bar,
// and the ring round the armed button. It lies under the bar, so the bar stays bright.
void BoosterGuide(GameObject* root) {
  GameObject* go = Stretched("ItemGuide_top", root);
  auto* guide = go->AddComponent<InGameUIBoosterUsingGuide>();
  // The dim layer is the guide's first child, so the text panel and the ring are drawn over it and
  // stay bright.
  GameObject* dim = Stretched("bg", go);
  Picture(dim, "UI/GuideDim", false);
  guide->bg = platform::Ref<GameObject>(dim);
  GameObject* panel = Panel("GuidePanel", go, {0.5f, 0.0f}, {460, 120}, {0, 250});
  // Made before the icon and set 4 units right and 4 down of it, at 62, -4 against 58, 0, so a
  // dark edge shows from behind.
  GameObject* shadow = Box("IconShadow", panel, {0.0f, 0.5f}, {84, 84}, {62, -4});
  guide->boosterIconShadow = platform::Ref<platform::Image>(Picture(shadow, "", false));
  guide->boosterIconShadow->color = {0.0f, 0.0f, 0.0f, 0.35f};
  GameObject* icon = Box("Icon", panel, {0.0f, 0.5f}, {84, 84}, {58, 0});
  guide->boosterIcon = platform::Ref<platform::Image>(Picture(icon, "", false));
  platform::Text* text =
      Outlined(Label(Box("TextGuide", panel, {0.5f, 0.5f}, {320, 100}, {50, 0}), 24));
  text->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
  guide->textGuide = platform::Ref<platform::Text>(text);
  // The ring starts at the middle of the screen; it has to be moved through guide->circle to
  // surround a button.
  GameObject* circle = Box("Circle", go, {0.5f, 0.5f}, {116, 116}, {0, 0});
  Picture(circle, "UI/BoosterRing", false);
  guide->circle = platform::Ref<GameObject>(circle);
  // A kind without a picture is skipped and its entry keeps its former value, so a reader of
  // SpriteBoosterIcon must allow for an unset entry.
  for (int kind = 0; kind < 5; ++kind)
    if (platform::Graphics::Sprites().Exists(BoosterTemplates::IconPath(kind)))
      guide->SpriteBoosterIcon[static_cast<size_t>(kind)] =
          platform::Graphics::Sprites().Get(BoosterTemplates::IconPath(kind));
  go->SetActive(false);
}

// The advert bomb button: a line bomb for watching an advert.
void AdBoosterButton(CPanelGameUI* hud, GameObject* root, Vec2 anchor, Vec2 pos) {
  GameObject* go = Box("ObjButtonAdBooster", root, anchor, {96, 96}, pos);
  // This slot picture is the part that takes the press. The icon and the advert mark pass false,
  // so they do not block it.
  Picture(go, "UI/BoosterSlot");
  GameObject* icon = Box("ImageAdBoosterIcon", go, {0.5f, 0.5f}, {66, 66}, {0, 4});
  hud->ImageAdBoosterIcon =
      platform::Ref<platform::Image>(Picture(icon, "UI/Booster/HBomb", false));
  Picture(Box("AdMark", go, {1.0f, 0.0f}, {40, 40}, {-10, 10}), "UI/AdCreative", false);
  platform::Ref<CPanelGameUI> self(hud);
  go->AddComponent<platform::Button>()->onClick.AddListener([self] {
    if (self) self->OnPressAdBooster();
  });
  // One bomb art per direction serves every colour.
  auto& sprites = platform::Graphics::Sprites();
  // All six entries of an array get the same sprite; when the art does not exist, the entries are
  // left as they were.
  for (size_t i = 0; i < 6; ++i) {
    if (sprites.Exists("UI/Booster/HBomb")) hud->SpriteHBombs[i] = sprites.Get("UI/Booster/HBomb");
    if (sprites.Exists("UI/Booster/VBomb")) hud->SpriteVBombs[i] = sprites.Get("UI/Booster/VBomb");
  }
  // The button starts hidden and is shown through ObjButtonAdBooster.
  go->SetActive(false);
  hud->ObjButtonAdBooster = platform::Ref<GameObject>(go);
}

void BoosterBar(InGameUIOrientationVariable* v, GameObject* root) {
  // The guide must be created before the bar, since this order alone puts the dimmed screen
  // beneath it.
  BoosterGuide(root);
  GameObject* bar = Panel("BoosterBar", root, {1.0f, 0.0f}, {500, 116}, {-320, 80});
  v->TweenValueBoosterButton = platform::Ref<platform::RectTransform>(platform::RectOf(bar));
  // Only the row is made here. Buttons added under boosterRoot later are centred and spaced 6
  // units apart by the layout group, so they need no positions of their own.
  GameObject* buttons = Stretched("BoosterRoot", bar);
  auto* row = buttons->AddComponent<platform::HorizontalLayoutGroup>();
  row->spacing = 6;
  row->childAlignment = platform::TextAnchor::MiddleCenter;
  v->boosterRoot = platform::Ref<GameObject>(buttons);
  // Above the bar's right end, which reaches 70 units from the edge.
  GameObject* option = Box("ButtonOption", root, {1.0f, 0.0f}, {70, 70}, {-50, 186});
  Picture(option, "UI/ButtonPlum", false);
  v->TweenValueOption = platform::Ref<platform::RectTransform>(platform::RectOf(option));
}

// The root may already carry a canvas or a scaler, so each is looked up first and added only when
// absent; a second one on the same object would compete with it. Upright, the scale follows the
// screen's width (0); lying, it follows the height (1).
void BuildCanvas(CPanelGameUI* hud, GameObject* root, bool portrait) {
  auto* canvas = root->GetComponent<platform::Canvas>();
  if (canvas == nullptr) canvas = root->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 0;
  auto* scaler = root->GetComponent<platform::CanvasScaler>();
  if (scaler == nullptr) scaler = root->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {platform::Screen::REFERENCE_WIDTH,
                                 platform::Screen::REFERENCE_HEIGHT};
  scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
  hud->canvasScaler = platform::Ref<platform::CanvasScaler>(scaler);
  // All three names refer to the one scaler, so a change made through any of them rescales the
  // whole HUD.
  hud->BGCanvasScaler = hud->BGMaskCanvasScaler = hud->canvasScaler;
}

// The mask layer: the background drawn again wherever the board is not.
void BuildMaskLayer(CPanelGameUI* hud, GameObject* root) {
  // The picture on this object gives the mask its shape but is not drawn itself. Only its child,
  // the second background, appears, and only inside that shape. The child must stay under
  // maskLayer, or the mask no longer cuts it.
  GameObject* maskLayer = Stretched("ObjBGMask", root);
  auto* maskImage = Picture(maskLayer, "", false);
  maskLayer->AddComponent<platform::Mask>()->showMaskGraphic = false;
  GameObject* maskBG = Stretched("ImageGameMaskBG", maskLayer);
  hud->ImageGameMaskBG = platform::Ref<platform::Image>(Picture(maskBG, "", false));
  hud->ImageBGMask = platform::Ref<platform::Image>(maskImage);
  hud->ObjBGMask = platform::Ref<GameObject>(maskLayer);
  maskLayer->SetActive(false);
}

void BuildBackground(CPanelGameUI* hud, GameObject* root) {
  GameObject* bg = GameObject::Create("ImageGameBG", &root->GetTransform());
  hud->ImageGameBG = platform::Ref<platform::Image>(Picture(bg, "UI/BG_Game", false));
  bg->SetActive(false);
}

// Upright: the level, moves, score and goals across the top, the board band in the middle.
InGameUIOrientationVariable* BuildPortraitInfo(GameObject* view) {
  auto* p = view->AddComponent<InGameUIOrientationPortrait>();
  GameObject* level = Panel("LevelInfo", view, {0.0f, 1.0f}, {200, 64}, {115, -48});
  p->TextLevel = platform::Ref<platform::Text>(Outlined(Label(Stretched("TextLevel", level), 30)));
  p->TweenValueLevelInfo = platform::Ref<platform::RectTransform>(platform::RectOf(level));
  GameObject* moves = Panel("MoveInfo", view, {0.5f, 1.0f}, {170, 150}, {0, -92});
  GameObject* moveLabel = Stretched("TextMoveCount", moves);
  p->TextMoveCount = platform::Ref<platform::Text>(Outlined(Label(moveLabel, 78)));
  moveLabel->AddComponent<platform::Gradient>()->ChangeColor(CPanelGameUI::yellowColor,
                                                             CPanelGameUI::orangeColor);
  p->TweenValueMoveInfo = platform::Ref<platform::RectTransform>(platform::RectOf(moves));
  // The whole move panel is the target here, while the lying layout, which has no such panel, uses
  // the move label.
  p->throwingTarget = platform::Ref<GameObject>(moves);
  GameObject* score = Panel("ScoreInfo", view, {1.0f, 1.0f}, {240, 130}, {-135, -80});
  p->TextScore = platform::Ref<platform::Text>(
      Outlined(Label(Box("TextScore", score, {0.5f, 1.0f}, {220, 56}, {0, -38}), 40)));
  // The gauges are centred at -76, -4 and 68. The last one is 62 wide and ends at 99, and its star
  // reaches 116, just inside the panel's half width of 120.
  for (size_t i = 0; i < 3; ++i)
    StarGauge(p, i, score, {-76.0f + 72.0f * static_cast<float>(i), -30.0f});
  p->TweenValueScoreInfo = platform::Ref<platform::RectTransform>(platform::RectOf(score));
  GameObject* collect = Panel("CollectInfo", view, {0.0f, 1.0f}, {250, 120}, {135, -160});
  // The goals' parent starts empty; the layout group centres whatever blocks are put in it.
  GameObject* goals = Stretched("ObjCollectParent", collect);
  auto* row = goals->AddComponent<platform::HorizontalLayoutGroup>();
  row->childAlignment = platform::TextAnchor::MiddleCenter;
  row->spacing = 4;
  p->ObjCollectParent = platform::Ref<GameObject>(goals);
  p->TweenValueCollectInfo = platform::Ref<platform::RectTransform>(platform::RectOf(collect));
  // The board band: the board's 9 cells round the middle of the screen.
  const float halfBoard = 4.5f * BoardGeometry::SLOT_OFFSET;
  // The two markers have no size and no picture; only their positions count. Half of nine cells is
  // 4.5 slot offsets, so they sit at the board's upper and lower edges, and a change in the number
  // of rows must change that factor.
  p->AnchorBoardPositionTop = platform::Ref<GameObject>(
      Box("AnchorBoardPositionTop", view, {0.5f, 0.5f}, {0, 0}, {0, halfBoard}));
  p->AnchorBoardPositionBottom = platform::Ref<GameObject>(
      Box("AnchorBoardPositionBottom", view, {0.5f, 0.5f}, {0, 0}, {0, -halfBoard}));
  GameObject* bonus = Box("ObjBonusLevelRewardBox", view, {0.5f, 1.0f}, {70, 70}, {130, -150});
  Picture(bonus, "UI/Coin", false);
  bonus->SetActive(false);
  p->ObjBonusLevelRewardBox = platform::Ref<GameObject>(bonus);
  return p;
}

// Lying: the level, moves, score and goals in one column on the left of the board.
InGameUIOrientationVariable* BuildLandscapeInfo(GameObject* view) {
  auto* l = view->AddComponent<InGameUIOrientationLandscape>();
  // The column is 250 wide and centred 150 from the left edge, so it covers 25 to 275. It slides
  // as one piece, which is why only TweenValueMainInfo is set, where the upright layout sets a
  // rect for each panel.
  GameObject* info = Panel("MainInfo", view, {0.0f, 0.5f}, {250, 620}, {150, 0});
  l->TextLevel = platform::Ref<platform::Text>(
      Outlined(Label(Box("TextLevel", info, {0.5f, 1.0f}, {230, 50}, {0, -40}), 30)));
  GameObject* moveLabel = Box("TextMoveCount", info, {0.5f, 1.0f}, {230, 100}, {0, -120});
  l->TextMoveCount = platform::Ref<platform::Text>(Outlined(Label(moveLabel, 78)));
  moveLabel->AddComponent<platform::Gradient>()->ChangeColor(CPanelGameUI::yellowColor,
                                                             CPanelGameUI::orangeColor);
  l->throwingTarget = platform::Ref<GameObject>(moveLabel);
  l->TextScore = platform::Ref<platform::Text>(
      Outlined(Label(Box("TextScore", info, {0.5f, 1.0f}, {230, 56}, {0, -210}), 40)));
  GameObject* stars = Box("Stars", info, {0.5f, 1.0f}, {230, 40}, {0, -260});
  // The same spacing as upright, but the gauges have a box of their own, so they sit on its middle
  // line instead of 30 units below it.
  for (size_t i = 0; i < 3; ++i)
    StarGauge(l, i, stars, {-76.0f + 72.0f * static_cast<float>(i), 0.0f});
  // Measured from the column's bottom edge: centred at 160 and 110 high, the goals cover 105 to
  // 215, well below the stars.
  GameObject* goals = Box("ObjCollectParent", info, {0.5f, 0.0f}, {230, 110}, {0, 160});
  auto* row = goals->AddComponent<platform::HorizontalLayoutGroup>();
  row->childAlignment = platform::TextAnchor::MiddleCenter;
  l->ObjCollectParent = platform::Ref<GameObject>(goals);
  l->TweenValueMainInfo = platform::Ref<platform::RectTransform>(platform::RectOf(info));
  // One marker is enough here: it sets the board's centre 130 units right of the middle, away from
  // the column.
  l->AnchorBoardPosition =
      platform::Ref<GameObject>(Box("AnchorBoardPosition", view, {0.5f, 0.5f}, {0, 0}, {130, 0}));
  return l;
}

// A press anywhere skips the bonus time at the level's end.
void BuildSkipTouch(CPanelGameUI* hud, GameObject* root) {
  // Being the root's last child, this area lies over the whole HUD and receives a press before the
  // buttons beneath it. While it is active, those buttons cannot be reached.
  GameObject* skip = Stretched("ObjTouchToSkipEndBonusTime", root);
  platform::Image* area = Picture(skip, "");
  platform::Ref<CPanelGameUI> self(hud);
  auto* button = skip->AddComponent<platform::Button>();
  // The press area stays clear: a state tint would paint it over the whole finale.
  button->transition = platform::Selectable::Transition::None;
  area->color = {0.0f, 0.0f, 0.0f, 0.0f};
  button->onClick.AddListener([self] {
    if (self) self->OnPressTouchToSkipGameEndBonus();
  });
  hud->ObjTouchToSkipEndBonusTime = platform::Ref<GameObject>(skip);
}
}  // namespace

// Adds a full set of objects on every call and removes none, so it is meant to run once for a
// panel. The information builder must run before BoosterBar, which fills in more fields of the
// component it returns.
void CPanelGameUI::BuildDefaultLayout(bool portrait) {
  GameObject* root = GetGameObject();
  BuildCanvas(this, root, portrait);
  BuildMaskLayer(this, root);
  BuildBackground(this, root);
  GameObject* view =
      Stretched(portrait ? "InGameUIOrientationPortrait" : "InGameUIOrientationLandscape", root);
  InGameUIOrientationVariable* v = portrait ? BuildPortraitInfo(view) : BuildLandscapeInfo(view);
  // The function itself is stored, not a block; nothing is built until it is called.
  v->collectWidgetTemplate = CollectWidget;
  BoosterBar(v, view);
  // Upright, the button covers heights 152 to 248, above the bar's top at 138. Lying, it starts at
  // 292 from the left, just clear of the column that ends at 275.
  AdBoosterButton(this, view, {0.0f, 0.0f}, portrait ? Vec2{70, 200} : Vec2{340, 80});
  BuildSkipTouch(this, root);
  // Despite its name, varPortrait receives the component of whichever orientation was built;
  // IsOrientationPortrait tells which one it is.
  varPortrait = platform::Ref<InGameUIOrientationVariable>(v);
  IsOrientationPortrait = portrait;
}

}  // namespace plumvale
