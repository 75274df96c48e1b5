/*
 * Builds the lobby scene in code, upright or lying, and supplies the template for the episode rows
 * of its list. Populate registers the row template, creates the root with its SceneLobby, then
 * runs the builders, which hang their objects under the root or its canvas; several of them also
 * store what they made in the lobby's fields. The list knows its rows only by template name, so
 * the name must be registered before rows are needed. Orientation is read once and passed down, so
 * turning the screen later does not rearrange what was built.
 */
#include "ui/lobby/lobby_templates.h"

#include <string>

#include "core/profile/player_data_manager.h"
#include "core/sound/play_scroll_sound.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mask.h"
#include "ui/lobby/button_link_to_cs_url.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/lobby/scroller_handler.h"
#include "ui/lobby/ui_episode_item_list.h"
#include "ui/lobby/ui_level_ball_button_event.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/ui_option_button.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {

using namespace ui_layout;
using platform::GameObject;
using platform::Vec2;

constexpr float ROW_WIDTH = 680.0f;
constexpr float HEADER_HEIGHT = 190.0f;
constexpr float BALL_SIZE = 100.0f;
// The balls wind across the open row in four lines of five.
constexpr float BALL_COLUMN_X[5] = {-240.0f, -120.0f, 0.0f, 120.0f, 240.0f};
// Heights run downwards from the top of the row's panel. The lowest ball edge is at -705 - 6 - 50
// = -761, inside the map, which ends at -776.
constexpr float BALL_LINE_Y[4] = {-300.0f, -435.0f, -570.0f, -705.0f};
// Shifts each column a little so that the path looks less like a grid. It goes by place on the
// screen, not by order along the path.
constexpr float BALL_WOBBLE_Y[5] = {0.0f, 16.0f, -6.0f, 14.0f, 0.0f};

// Labels over the map: rimmed, and a press goes through them to the ball or row below.
platform::Text* MapLabel(GameObject* go, int size, platform::Color rim = OUTLINE_COLOR) {
  platform::Text* text = Outlined(Label(go, size), rim);
  text->raycastTarget = false;
  return text;
}

// Cleared, Current and Disabled each fill the whole ball, so one of them has to be chosen before
// the ball is shown; until then the ball stays hidden. The reward box and the season event share
// the upper right corner in the same way.
GameObject* Ball(int i, GameObject* parent) {
  GameObject* ball =
      Box("Ball" + std::to_string(i + 1), parent, {0.5f, 0.5f}, {BALL_SIZE, BALL_SIZE},
          {LobbyTemplates::BallX(i), LobbyTemplates::BallY(i)});
  // The press area is see-through, so it draws nothing; the looks below carry the art.
  Picture(ball, "")->color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto* event = ball->AddComponent<UILevelBallButtonEvent>();
  // The handler keeps a Ref instead of the bare pointer, so a press after the component is gone is
  // ignored.
  platform::Ref<UILevelBallButtonEvent> ref(event);
  OnClick(ball, [ref] {
    if (ref) ref->OnPressLevelBallButton();
  })->transition = platform::Selectable::Transition::None;
  Picture(Stretched("Cleared", ball), "Lobby/BallCleared", false);
  Picture(Stretched("Current", ball), "Lobby/BallCurrent", false);
  Picture(Stretched("Disabled", ball), "Lobby/BallDisabled", false);
  MapLabel(Box("TextLevel", ball, {0.5f, 0.5f}, {96, 48}, {0, 2}), 34);
  Picture(Box("RewardBox", ball, {1.0f, 1.0f}, {50, 50}, {-4, -2}), "Lobby/RewardBox", false);
  Picture(Box("SeasonEvent", ball, {1.0f, 1.0f}, {46, 46}, {-4, -2}), "", false);
  ball->SetActive(false);
  return ball;
}

// The row is built closed: the root, the layout element's minimum height and the panel all take
// CLOSED_SIZE. Opening it means raising the heights, not creating objects, since the map and the
// balls are already there and merely cut off.
GameObject* BuildRow() {
  GameObject* root = GameObject::Create(LobbyTemplates::ROW_TEMPLATE);
  platform::RectTransform* rootRect = platform::RectOf(root);
  rootRect->sizeDelta = {ROW_WIDTH, ScrollerHandler::CLOSED_SIZE};
  auto* layout = root->AddComponent<platform::LayoutElement>();
  layout->minHeight = ScrollerHandler::CLOSED_SIZE;
  auto* row = root->AddComponent<UIEpisodeItemList>();
  row->layoutElement = layout;

  GameObject* panel = Box("RectPanel", root, {0.5f, 1.0f},
                          {ROW_WIDTH, ScrollerHandler::CLOSED_SIZE}, {0, 0}, {0.5f, 1.0f});
  platform::RectTransform* panelRect = platform::RectOf(panel);
  // Once the anchors span the parent's width, sizeDelta.x is a difference from that width and no
  // longer a width. The 680 given to Box would now make the panel 1360 wide, so it is set again to
  // 0, meaning exactly as wide as the row.
  panelRect->anchorMin = {0.0f, 1.0f};
  panelRect->anchorMax = {1.0f, 1.0f};
  panelRect->sizeDelta = {0.0f, ScrollerHandler::CLOSED_SIZE};
  // Cuts off whatever hangs below the panel's current height, which hides the map and the balls
  // while the row is closed.
  panel->AddComponent<platform::RectMask2D>();
  row->RectPanel = panelRect;
  // Keeps the closed size for later use, so it has to be taken after the size above is final.
  row->baseSizeDelta = panelRect->sizeDelta;

  // The map's top is at -186 while the header's bottom is at -200, so it tucks 14 units under the
  // header. The header is created later and covers the seam.
  GameObject* map = Box("ImageEpisodeMap", panel, {0.5f, 1.0f}, {ROW_WIDTH - 20.0f, 590.0f},
                        {0, -HEADER_HEIGHT + 4.0f}, {0.5f, 1.0f});
  // The map takes presses between the balls, so a drag there scrolls the list.
  row->ImageEpisodeMap = Picture(map, "Lobby/EpisodeMap1");

  GameObject* normal = Box("ObjButtonNormal", panel, {0.5f, 1.0f},
                           {ROW_WIDTH - 20.0f, HEADER_HEIGHT}, {0, -10}, {0.5f, 1.0f});
  Picture(normal, "Lobby/EpisodeHeader", false)->type = platform::Image::Type::Sliced;
  Picture(Box("Icon", normal, {0.0f, 0.5f}, {120, 120}, {88, 0}), "Lobby/EpisodeIcon", false);
  row->ObjButtonNormal = normal;
  // The locked look has the same place and size as the normal one, so swapping the two moves
  // nothing else in the row.
  GameObject* locked = Box("ObjButtonLocked", panel, {0.5f, 1.0f},
                           {ROW_WIDTH - 20.0f, HEADER_HEIGHT}, {0, -10}, {0.5f, 1.0f});
  Picture(locked, "Lobby/EpisodeHeaderLocked", false)->type = platform::Image::Type::Sliced;
  Picture(Box("Lock", locked, {0.0f, 0.5f}, {110, 110}, {88, 0}), "Lobby/Lock", false);
  locked->SetActive(false);
  row->ObjButtonLocked = locked;

  // One press area lies over both header looks and carries the labels and the arrow, so these stay
  // in place and the press still arrives whichever look is shown.
  GameObject* press = Box("ButtonEpisode", panel, {0.5f, 1.0f}, {ROW_WIDTH - 20.0f, HEADER_HEIGHT},
                          {0, -10}, {0.5f, 1.0f});
  auto* hit = Picture(press, "");
  hit->color = {1.0f, 1.0f, 1.0f, 0.0f};
  platform::Ref<UIEpisodeItemList> ref(row);
  // The press area is see-through: no tint.
  OnClick(press, [ref] {
    if (ref) ref->OnPressButton(false);
  })->transition = platform::Selectable::Transition::None;
  row->TextEpisodeNo = MapLabel(Box("TextEpisodeNo", press, {0.5f, 0.5f}, {380, 64}, {10, 26}), 46);
  row->TextLevelRange =
      MapLabel(Box("TextLevelRange", press, {0.5f, 0.5f}, {380, 44}, {10, -32}), 28);
  GameObject* arrow = Box("ImageEpisodeState", press, {1.0f, 0.5f}, {56, 56}, {-64, 0});
  row->ImageEpisodeState = Picture(arrow, "Lobby/EpisodeArrow", false);

  // The parent has no size and sits at the top middle of the panel, so BallX and BallY count from
  // that point. It is created last, so the balls lie over the map and get a press before it does.
  GameObject* balls = Box("PosLevelBallParent", panel, {0.5f, 1.0f}, {0, 0}, {0, 0});
  for (int i = 0; i < UIEpisodeItemList::BALL_COUNT; ++i) Ball(i, balls);
  row->PosLevelBallParent = balls;
  return root;
}

// The start button's label names the current level once the profile has loaded.
class StartLevelLabel : public platform::Component {
 protected:
  // Reads the level once, when the component starts; a later change of CurrentLevelNo does not
  // alter the label. For level 12 the text is the localised word, a space and 12.
  void Start() override {
    auto* text = GetComponent<platform::Text>();
    if (text == nullptr) return;
    LocalizingStringManager::Instance().SetFont(text);
    text->text = LocalizingStringManager::Instance().GetLangValue("LOBBY_LEVEL") + " " +
                 std::to_string(PlayerDataManager::Instance().CurrentLevelNo);
  }
};

GameObject* RoundButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                        float size, const std::string& sprite) {
  GameObject* go = Box(name, parent, anchor, {size, size}, pos);
  Picture(go, sprite);
  return go;
}

// The canvas is an overlay and does not need this camera, which paints the plain colour behind it.
// The orthographic size is half the visible height, so the camera sees 12.8 units from top to
// bottom.
void BuildCamera(GameObject* root) {
  GameObject* camObject = GameObject::Create("Camera", root);
  camObject->GetTransform().SetLocalPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<platform::Camera>();
  cam->orthographicSize = 6.4f;
  cam->clearFlags = platform::CameraClearFlags::SolidColor;
  cam->backgroundColor = {0.29f, 0.17f, 0.42f, 1.0f};
  cam->isMainCamera = true;
}

// The scale follows the short side of the screen, so that side always measures 720 units and the
// long side varies. A screen of 1080 by 2400 is scaled by 1.5 and gives a canvas of 720 by 1600.
// Positions along the long side are therefore best anchored to an edge.
GameObject* BuildCanvas(SceneLobby* lobby, GameObject* root, bool portrait) {
  GameObject* canvasObject = GameObject::Create("Canvas", root);
  auto* canvas = canvasObject->AddComponent<platform::Canvas>();
  canvas->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvasObject->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = portrait ? Vec2{720, 1280} : Vec2{1280, 720};
  scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
  lobby->canvas = canvas;
  return canvasObject;
}

void BuildBackground(SceneLobby* lobby, GameObject* canvas) {
  // A square as long as the longer side of both reference sizes, so one picture serves upright and
  // lying.
  GameObject* bg = Box("BGImage", canvas, {0.5f, 0.5f}, {1280, 1280}, {0, 0});
  Picture(bg, "Lobby/BG_Lobby", false);
  lobby->BGImage = platform::RectOf(bg);
}

// The list: full height under the top buttons (upright) or a centred column (lying), above
// the banner's room.
void BuildLevelList(SceneLobby* lobby, GameObject* canvas, bool portrait) {
  GameObject* listObject = GameObject::Create("LevelBallScrollRect", &canvas->GetTransform());
  platform::RectTransform* listRect = platform::RectOf(listObject);
  const float top = portrait ? 130.0f : 16.0f;
  const float width = portrait ? ROW_WIDTH : ROW_WIDTH + 20.0f;
  listRect->anchorMin = {0.5f, 0.0f};
  listRect->anchorMax = {0.5f, 1.0f};
  listRect->pivot = {0.5f, 1.0f};
  // The list is stretched between the canvas's bottom and top, so a negative height shortens it.
  // With the pivot at the top and the shift by -top, its upper edge lies top units below the
  // canvas's and its lower edge BANNER_ROOM above the bottom.
  listRect->sizeDelta = {width, -(top + SceneLobby::BANNER_ROOM)};
  // Lying, the column leaves the left edge to the round buttons and the right to the start one.
  listRect->SetAnchoredPosition({portrait ? 0.0f : -80.0f, -top});
  // See-through, but it takes a press anywhere in the list, so a drag scrolls it.
  Picture(listObject, "")->color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto* list = listObject->AddComponent<platform::RecyclingListView>();
  list->paddingStart = 6;
  // Upright, the start and spin buttons lie over the list's lower end, and the spin button reaches
  // 156 units above it. A padding of 190 lets the last row scroll clear of them. Lying, they stand
  // beside the column and 40 is enough.
  list->paddingEnd = portrait ? 190.0f : 40.0f;
  listObject->AddComponent<PlayScrollSound>()->scrollRect = list;
  lobby->LevelBallScrollRect = listRect;
  lobby->myScroller = list;
  lobby->BaseEpisodeListItemCellView = LobbyTemplates::ROW_TEMPLATE;
}

// Settings and help, top left.
void BuildSettingsAndHelp(GameObject* canvas, bool portrait) {
  // Upright, the two buttons stand side by side and end at -114, above the list's top at -130.
  // Lying, they are stacked down the left edge.
  GameObject* settings =
      RoundButton("ButtonOption", canvas, {0.0f, 1.0f}, portrait ? Vec2{70, -66} : Vec2{80, -70},
                  96, "Lobby/ButtonSettings");
  auto* option = settings->AddComponent<UIOptionButton>();
  option->optionMenuType = UIOptionButton::OptionMenuType::Lobby;
  platform::Ref<UIOptionButton> optionRef(option);
  OnClick(settings, [optionRef] {
    if (optionRef) optionRef->OnPressMainButton();
  });
  GameObject* help =
      RoundButton("ButtonHelp", canvas, {0.0f, 1.0f}, portrait ? Vec2{180, -66} : Vec2{80, -180},
                  96, "Lobby/ButtonHelp");
  platform::Ref<ButtonLinkToCSUrl> helpRef(help->AddComponent<ButtonLinkToCSUrl>());
  OnClick(help, [helpRef] {
    if (helpRef) helpRef->OnPressButton();
  });
}

// The daily spin, bottom left, in its two looks.
void BuildDailySpin(SceneLobby* lobby, GameObject* canvas, bool portrait) {
  platform::Ref<SceneLobby> self(lobby);
  const Vec2 spinPos = portrait ? Vec2{90, SceneLobby::BANNER_ROOM + 90} : Vec2{100, 190};
  // Both looks share one spot, one size and one handler. Each goes into its own field, so the
  // lobby can switch between them without building anything.
  for (const bool halloween : {false, true}) {
    GameObject* spin =
        RoundButton(halloween ? "btnSpin_halloween" : "btnSpin", canvas, {0.0f, 0.0f}, spinPos, 132,
                    halloween ? "Lobby/ButtonSpinHalloween" : "Lobby/ButtonSpin");
    OnClick(spin, [self] {
      if (self) self->OnPressDailySpin();
    });
    if (halloween)
      lobby->btnSpin_halloween = spin;
    else
      lobby->btnSpin = spin;
  }
}

// The sister game's promotion, top right: hidden until its icon has arrived.
void BuildPromotion(SceneLobby* lobby, GameObject* canvas, bool portrait) {
  platform::Ref<SceneLobby> self(lobby);
  // Created after the list, because upright the frame overlaps the list's upper right corner and
  // has to be drawn, and pressed, on top of it.
  GameObject* promo =
      RoundButton("ButtonQuillonCrossPromotion", canvas, {1.0f, 1.0f},
                  portrait ? Vec2{-70, -170} : Vec2{-80, -170}, 110, "UI/PromoFrame");
  GameObject* promoIcon =
      Box("ImageQuillonCrossPromotionButtonIcon", promo, {0.5f, 0.5f}, {88, 88}, {0, 0});
  lobby->ImageQuillonCrossPromotionButtonIcon = Picture(promoIcon, "", false);
  OnClick(promo, [self] {
    if (self) self->OnPressQuillonPromotion();
  });
  promo->SetActive(false);
}

// The start-level button: the current level.
void BuildStartLevelButton(GameObject* root, GameObject* canvas, bool portrait) {
  // The manager gets an object of its own beside the canvas, so it lives and goes with the lobby's
  // root. It must exist before the button, whose handler refers to it.
  GameObject* managerObject = GameObject::Create("LobbyManager", root);
  platform::Ref<LobbyManager> manager(managerObject->AddComponent<LobbyManager>());
  GameObject* start =
      Box("ButtonStartLevel", canvas, portrait ? Vec2{0.5f, 0.0f} : Vec2{1.0f, 0.0f},
          portrait ? Vec2{300, 104} : Vec2{250, 100},
          portrait ? Vec2{40, SceneLobby::BANNER_ROOM + 80} : Vec2{-170, 180});
  auto* startArt = Picture(start, "UI/Button");
  startArt->type = platform::Image::Type::Sliced;
  OnClick(start, [manager] {
    if (manager) manager->OnPressStartLevel();
  });
  GameObject* startLabel = Box("TextStartLevel", start, {0.5f, 0.5f}, {230, 80}, {0, 4});
  MapLabel(startLabel, 40, {0.1f, 0.3f, 0.12f, 0.9f});
  startLabel->AddComponent<StartLevelLabel>();
}

}  // namespace

float LobbyTemplates::BallX(int i) {
  const int line = i / 5, column = i % 5;
  return BALL_COLUMN_X[line % 2 == 0 ? column : 4 - column];
}

float LobbyTemplates::BallY(int i) {
  // The column is mirrored exactly as in BallX, so that the shift matches the ball's place. Index
  // 6 is mirrored to column 3 and gets -435 + 14 = -421.
  const int line = i / 5, column = i % 5;
  return BALL_LINE_Y[line] + BALL_WOBBLE_Y[line % 2 == 0 ? column : 4 - column];
}

// The check makes repeated calls harmless, which matters because both RegisterScene and Populate
// call this.
void LobbyTemplates::RegisterAll() {
  if (!platform::Templates::Has(ROW_TEMPLATE))
    platform::Templates::Register(ROW_TEMPLATE, BuildRow);
}

SceneLobby* LobbyTemplates::Populate() {
  RegisterAll();
  // A square screen counts as upright.
  const bool portrait = platform::Screen::height() >= platform::Screen::width();
  GameObject* root = GameObject::Create("SceneLobby");
  auto* lobby = root->AddComponent<SceneLobby>();
  BuildCamera(root);
  // The canvas must come before the builders below, and the background is the first of them,
  // because a later child would be drawn beneath it otherwise.
  GameObject* canvas = BuildCanvas(lobby, root, portrait);
  BuildBackground(lobby, canvas);
  BuildLevelList(lobby, canvas, portrait);
  BuildSettingsAndHelp(canvas, portrait);
  BuildDailySpin(lobby, canvas, portrait);
  BuildPromotion(lobby, canvas, portrait);
  BuildStartLevelButton(root, canvas, portrait);
  return lobby;
}

void LobbyTemplates::RegisterScene() {
  RegisterAll();
  // Nothing is built at registration; the callback builds the lobby when it runs, so the screen's
  // shape at that moment decides the layout.
  platform::SceneManager::Register(SCENE_NAME, [](platform::Scene&) { Populate(); });
}

}  // namespace plumvale
