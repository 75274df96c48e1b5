/*
 * Builds a fixed display scene in code: a board of sprites, a particle effect and an interface
 * canvas, all under one root object. RegisterShowcaseScene only stores the builder; the objects
 * appear when the scene is loaded. Two cameras split the work by layer mask, one for the world and
 * one for the canvas. The chips are plain sprites with no game logic behind them, and the one
 * piece of changing state is the click count of the play button.
 */
#include "app/showcase_scene.h"

#include <string>

#include "platform/audio/sound_manager.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale::app {

using namespace platform;

namespace {

// Distance between cell centres in local units of the board; nine cells span 6.84.
constexpr float CELL = 0.76f;

// Board colours laid out by hand: every colour often, never three in a row.
constexpr int COLOURS[9][9] = {
    {4, 1, 1, 0, 4, 5, 0, 1, 3}, {5, 2, 3, 2, 1, 4, 2, 5, 3}, {0, 3, 4, 2, 5, 1, 0, 4, 2},
    {1, 0, 5, 4, 3, 5, 2, 0, 4}, {2, 4, 0, 3, 1, 3, 1, 5, 0}, {3, 1, 2, 0, 5, 2, 4, 1, 5},
    {4, 5, 3, 1, 0, 4, 3, 2, 1}, {0, 2, 5, 4, 2, 1, 5, 3, 0}, {1, 3, 0, 5, 3, 0, 4, 2, 4}};

// Indexed by the values 0 to 5 of COLOURS. CHIP_TINTS follows the same order, so the two arrays
// have to be changed together.
const char* const CHIPS[] = {"Chip/Red",   "Chip/Orange", "Chip/Yellow",
                             "Chip/Green", "Chip/Blue",   "Chip/Purple"};
// Colours for the line and bomb sprites, which replace the coloured chip and would otherwise not
// show which colour the cell has.
const Color CHIP_TINTS[] = {{1, 0.45f, 0.5f, 1},    {1, 0.7f, 0.35f, 1}, {1, 0.9f, 0.4f, 1},
                            {0.5f, 0.9f, 0.55f, 1}, {0.5f, 0.72f, 1, 1}, {0.78f, 0.55f, 1, 1}};

// The position is relative to the parent. The sorting layer is compared first when drawing, and
// the order only ranks sprites within one layer.
GameObject* Sprite(const char* name, const std::string& path, Transform* parent, Vec3 pos,
                   int order, const char* layer = "Default") {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform().SetLocalPosition(pos);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(path);
  r->SetSortingLayerName(layer);
  r->sortingOrder = order;
  return go;
}

// The position is an offset from the anchor, where {0.5, 1} is the parent's top centre and {0, 0}
// its bottom left. Box takes size before position, the reverse of this signature.
RectTransform* UiObject(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  return RectOf(ui_layout::Box(name, parent->GetGameObject(), anchor, size, pos));
}

// Labels take no raycasts, so a click on the play button's caption reaches the button underneath
// instead of stopping at the text.
Text* Label(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align = TextAnchor::MiddleCenter) {
  RectTransform* rt = UiObject(name, parent, anchor, pos, size);
  Text* t = ui_layout::Label(rt->GetGameObject(), fontSize, {}, ui_layout::WHITE, text);
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// Which special (if any) sits on a board cell: a fixed pattern so every kind shows.
int SpecialAt(int x, int y) {
  // BuildBoard reads the codes as 1 horizontal line, 2 vertical line, 3 bomb, 4 rainbow and 0
  // plain chip. y grows upward, so (1, 7) is the second column in the second row from the top.
  if (x == 1 && y == 7) return 1;
  if (x == 7 && y == 6) return 2;
  if (x == 4 && y == 4) return 3;
  if (x == 2 && y == 2) return 4;
  if (x == 6 && y == 1) return 1;
  if (x == 5 && y == 7) return 3;
  return 0;
}

void BuildBoard(Transform* root) {
  GameObject* board = GameObject::Create("Board", root);
  board->GetTransform().SetLocalPosition({0, -0.55f, 0});
  Transform* bt = &board->GetTransform();
  // Order -1 puts the frame behind the tiles, which share its sorting layer at order 0.
  auto* frame =
      Sprite("Frame", "Board/Frame", bt, {0, 0, 1}, -1, "Board")->GetComponent<SpriteRenderer>();
  // Sliced drawing stretches the middle of the sprite and keeps its corners in shape. The size is
  // 9 * 0.76 + 0.3 = 7.14, a margin of 0.15 on each side of the cells.
  frame->drawMode = SpriteDrawMode::Sliced;
  frame->size = {9 * CELL + 0.3f, 9 * CELL + 0.3f};
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Cell 4 is the middle one, so index 0 lands at -3.04 and index 8 at 3.04, and the board is
      // centred on its object.
      Vec3 p{(x - 4) * CELL, (y - 4) * CELL, 0};
      GameObject* tile =
          Sprite("Tile", (x + y) % 2 ? "Board/TileAlt" : "Board/Tile", bt, p, 0, "Board");
      tile->GetTransform().SetLocalScale({CELL, CELL, 1});
      // The row comes first in the table, and with y growing upward its first row is the bottom
      // row of the board.
      int colour = COLOURS[y][x];
      int special = SpecialAt(x, y);
      // A special takes the place of the coloured sprite, but the cell keeps its colour: (1, 7)
      // holds colour 2, so its horizontal line gets the yellow tint below.
      std::string path = special == 1   ? "Chip/LineH"
                         : special == 2 ? "Chip/LineV"
                         : special == 3 ? "Chip/Bomb"
                         : special == 4 ? "Chip/Rainbow"
                                        : CHIPS[colour];
      GameObject* chip = Sprite("Chip", path, bt, p, 0, "Chip");
      chip->GetTransform().SetLocalScale({CELL * 0.92f, CELL * 0.92f, 1});
      // The rainbow is left out because it stands for no single colour.
      if (special == 1 || special == 2 || special == 3)
        chip->GetComponent<SpriteRenderer>()->color = CHIP_TINTS[colour];
    }
  }
  // A wall piece between a few cells.
  for (int x = 2; x <= 4; ++x) {
    // Rows 5 and 6 have their centres at 1 and 2 cells, so 1.5 is the edge between them. Order 5
    // draws the wall over the chips, which are at 0 on the same layer.
    GameObject* wall =
        Sprite("Wall", "Board/WallH", bt, {(x - 4) * CELL, 1.5f * CELL, 0}, 5, "Chip");
    wall->GetTransform().SetLocalScale({CELL, CELL, 1});
  }
  // Sits on the edge between columns 3 and 4, beside row 2.
  GameObject* wallV = Sprite("Wall", "Board/WallV", bt, {-0.5f * CELL, -2 * CELL, 0}, 5, "Chip");
  wallV->GetTransform().SetLocalScale({CELL, CELL, 1});

  GameObject* sparks = GameObject::Create("Sparkles", bt);
  sparks->GetTransform().SetLocalPosition({0, 0, -1});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->SetSortingLayerName("GameEffect");
  ps->loop = true;
  ps->duration = 2;
  // At 50 a second and a mean life of 2 s, about 100 particles are alive at a time; the burst of
  // 20 at time 0 keeps the effect from starting empty.
  ps->rateOverTime = 50;
  ps->bursts = {{0, 20}};
  ps->radius = 3.2f;
  ps->startLifetimeMin = 1.5f;
  ps->startLifetimeMax = 2.5f;
  ps->startSpeedMin = 0.05f;
  ps->startSpeedMax = 0.3f;
  ps->startSizeMin = 0.12f;
  ps->startSizeMax = 0.3f;
  ps->startColor = {1, 0.95f, 0.75f, 0.9f};
  // The alpha runs from 1 to 0 over a particle's life, so it fades out instead of vanishing at
  // once.
  ps->colorOverLifetime = true;
  ps->colorStart = {1, 1, 1, 1};
  ps->colorEnd = {1, 0.8f, 1, 0};
  ps->blend = BlendMode::Additive;
  ps->SetSprite("UI/Sparkle");
  ps->Play();
}

void BuildInterface(Transform* parent, Camera* uiCamera) {
  GameObject* canvasGo = GameObject::Create("Canvas", parent);
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  canvas->SetSortingLayerName("UI");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  // 0 matches the width alone: the canvas is 720 units wide on every screen and only its height
  // varies, so the 680 wide panel fits across.
  scaler->matchWidthOrHeight = 0;
  Transform* ct = &canvasGo->GetTransform();

  RectTransform* top = UiObject("TopPanel", ct, {0.5f, 1}, {0, -128}, {680, 230});
  auto* panel = top->GetGameObject()->AddComponent<Image>();
  panel->SetSprite("UI/Panel");
  panel->type = Image::Type::Sliced;
  panel->raycastTarget = false;
  Text* title =
      Label("Title", &top->GetTransform(), {0.5f, 1}, {0, -46}, {640, 70}, "Plum Vale", 52);
  title->fontStyle = FontStyle::Bold;
  auto* grad = title->GetGameObject()->AddComponent<Gradient>();
  grad->ChangeColor({186, 120, 232, 255}, {92, 40, 140, 255});
  Text* scripts = Label("Scripts", &top->GetTransform(), {0.5f, 0.5f}, {0, 8}, {640, 44},
                        "<color=#9a57d4>Level 12</color> · Уровень · レベル · ด่าน · المستوى", 27);
  scripts->color = {0.35f, 0.22f, 0.45f, 1};
  for (int i = 0; i < 3; ++i) {
    // Centres at 70, 126 and 182 leave a gap of 2 between stars 54 wide.
    RectTransform* star =
        UiObject("Star", &top->GetTransform(), {0, 0}, {70.0f + i * 56, 52}, {54, 54});
    auto* img = star->GetGameObject()->AddComponent<Image>();
    img->SetSprite(i < 2 ? "UI/Star" : "UI/StarEmpty");
    img->raycastTarget = false;
  }
  RectTransform* coin = UiObject("Coin", &top->GetTransform(), {1, 0}, {-170, 52}, {52, 52});
  coin->GetGameObject()->AddComponent<Image>()->SetSprite("UI/Coin");
  Text* coins = Label("Coins", &top->GetTransform(), {1, 0}, {-80, 52}, {110, 50}, "1,250", 30,
                      TextAnchor::MiddleLeft);
  coins->color = {0.45f, 0.28f, 0.1f, 1};
  coins->fontStyle = FontStyle::Bold;

  RectTransform* btnRt = UiObject("PlayButton", ct, {0.5f, 0}, {0, 110}, {320, 110});
  auto* btnImg = btnRt->GetGameObject()->AddComponent<Image>();
  btnImg->SetSprite("UI/Button");
  btnImg->type = Image::Type::Sliced;
  auto* button = btnRt->GetGameObject()->AddComponent<Button>();
  button->colors.highlightedColor = {1.0f, 1.0f, 0.85f, 1};
  button->colors.pressedColor = {0.7f, 0.85f, 0.7f, 1};
  Text* label = Label("Label", &btnRt->GetTransform(), {0.5f, 0.5f}, {0, 4}, {300, 90}, "Play", 46);
  label->fontStyle = FontStyle::Bold;
  auto* outline = label->GetGameObject()->AddComponent<Outline>();
  outline->effectColor = {0.12f, 0.35f, 0.15f, 1};
  outline->effectDistance = {2.5f, -2.5f};
  Ref<Text> labelRef = label;
  // The listener outlives this function and its captures are const, so the count lives behind a
  // shared pointer that it can still change. The first click shows "Play x1".
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([labelRef, clicks] {
    ++*clicks;
    if (labelRef) labelRef->text = "Play x" + std::to_string(*clicks);
    SoundManager::Instance().PlaySound("GW_lobby_sfx_click");
  });
}

}  // namespace

void RegisterShowcaseScene() {
  SceneManager::Register(SHOWCASE_SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("Showcase");
    Transform* rt = &root->GetTransform();

    GameObject* camGo = GameObject::Create("BoardCamera", rt);
    camGo->GetTransform().SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.2f, 0.12f, 0.3f, 1};
    cam->isMainCamera = true;
    // Bit 0 alone: this camera skips layer 5, which is left to the interface camera.
    cam->cullingMask = 1u << 0;

    Sprite("Background", "UI/BG_Game", rt, {0, 0, 5}, -100, "Background");
    BuildBoard(rt);

    GameObject* uiCamGo = GameObject::Create("UICamera", rt);
    // Stands 100 units aside, which keeps the canvas in front of it away from the board in the
    // world.
    uiCamGo->GetTransform().SetLocalPosition({100, 0, -10});
    auto* uiCam = uiCamGo->AddComponent<Camera>();
    uiCam->orthographicSize = 6.4f;
    // A camera of higher depth draws later, so the interface lies over the board.
    uiCam->depth = 1;
    uiCam->cullingMask = 1u << 5;
    BuildInterface(rt, uiCam);

    // The play button gets its pointer events through this object.
    GameObject* es = GameObject::Create("EventSystem", rt);
    es->AddComponent<EventSystem>();
    SoundManager::Instance().PlayMusic("Lobby");
  });
}

}  // namespace plumvale::app
