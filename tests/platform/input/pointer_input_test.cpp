// Scripted pointer events go through the same queue as SDL's and reach colliders and controls.
#include <string>
#include <vector>

#include "support/render_fixture.h"

#include "platform/input/collider_2d.h"
#include "platform/input/input.h"
#include "platform/input/physics_2d.h"
#include "platform/input/sdl_input.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

#include <SDL2/SDL.h>

namespace plumvale::test {
namespace {

using namespace platform;

// Reads the pointer each frame the way the board input does: a ray from the camera through the
// mouse point, then a zero-length 2D ray at its origin.
class PointerProbe : public Component {
 public:
  Camera* camera = nullptr;
  std::vector<std::string> log;

 protected:
  void Update() override {
    const char* phase = Input::GetMouseButtonDown(0) ? "down"
                        : Input::GetMouseButtonUp(0) ? "up"
                        : Input::GetMouseButton(0)   ? "held"
                                                     : nullptr;
    if (!phase) return;
    Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    // A zero direction turns the ray into a point test at the spot under the mouse.
    RaycastHit2D hit = Physics2D::Raycast(ray.origin.XY(), {0, 0});
    // An entry is the phase and the object hit, such as down:ChipA, or none after the colon when
    // the point is over nothing.
    log.push_back(std::string(phase) + ":" + (hit ? hit.gameObject()->GetName() : "none"));
  }
};

class PointerInputTest : public RenderTest {
 protected:
  void SetUp() override { SetUpBackend(false); }  // 200 x 300, 50 px per unit with size 3

  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Camera");
    go->GetTransform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // Half the visible height in world units: 300 pixels over 6 units gives 50 pixels per unit.
    cam->orthographicSize = 3;
    return cam;
  }
};

TEST_F(PointerInputTest, ScriptedDragHitsTheCollidersUnderEachPhase) {
  Camera* cam = MakeCamera();
  GameObject* a = GameObject::Create("ChipA");
  a->GetTransform().SetPosition({-1, 0, 0});
  a->AddComponent<BoxCollider2D>()->size = {1, 1};
  GameObject* b = GameObject::Create("ChipB");
  b->GetTransform().SetPosition({1, 0, 0});
  b->AddComponent<CircleCollider2D>()->radius = 0.5f;
  // A slot under chip B: the chip is nearer the camera and wins.
  GameObject* slot = GameObject::Create("SlotB");
  // Same x and y as chip B but one unit farther from the camera at z -10, so only depth tells the
  // two apart.
  slot->GetTransform().SetPosition({1, 0, 1});
  slot->AddComponent<BoxCollider2D>()->size = {1, 1};
  auto* probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
  probe->camera = cam;

  // Screen pixels: world x -1 is pixel 50, x 1 is pixel 150, y 0 is pixel 150.
  Input::Feed(InputEvent::MouseDown(50, 150));
  App().StepFrames(1);
  // World x 0 lies between ChipA, which ends at -0.5, and ChipB, which starts at 0.5.
  Input::Feed(InputEvent::MouseMove(100, 150));
  App().StepFrames(1);
  Input::Feed(InputEvent::MouseMove(150, 150));
  App().StepFrames(1);
  // Pixel 170 is world x 1.4, which is 0.4 from the centre of ChipB and within its radius of 0.5,
  // so ChipB is still hit.
  Input::Feed(InputEvent::MouseMove(170, 150));  // inside the slot's corner, outside the circle
  App().StepFrames(1);
  // World (1.48, 0.48) is about 0.68 from the circle's centre, outside its 0.5 radius, yet inside
  // the box that reaches 1.5 and 0.5.
  Input::Feed(InputEvent::MouseMove(174, 174));
  App().StepFrames(1);
  Input::Feed(InputEvent::MouseUp(150, 150));
  App().StepFrames(1);
  // A frame after the release, in which the probe must log nothing: seven frames give six entries.
  App().StepFrames(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down:ChipA", "held:none", "held:ChipB",
                                                  "held:ChipB", "held:SlotB", "up:ChipB"}));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PointerInputTest, DownAndUpInOneFrameBothShowAndKeysLastOneFrame) {
  Input::Feed(InputEvent::MouseDown(10, 10));
  Input::Feed(InputEvent::MouseUp(12, 10));
  Input::Feed(InputEvent::Key(KeyCode::Escape, true));
  Input::Feed(InputEvent::Text("é"));
  App().StepFrames(1);
  // A press and release fed together both show in that one frame, though the button already counts
  // as not held.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "é");
  App().StepFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // No key-up was fed, so the key stays held while its down edge and the typed text last for one
  // frame only.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(PointerInputTest, TouchesHavePhases) {
  Input::Feed(InputEvent::TouchDown(3, 20, 30));
  App().StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A frame without an event for the finger turns its phase to Stationary.
  App().StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::Feed(InputEvent::TouchMove(3, 25, 30));
  App().StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
  Input::Feed(InputEvent::TouchUp(3, 25, 30));
  App().StepFrames(1);
  // A lifted finger is still listed for one frame as Ended and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  App().StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(SdlInputTranslation, WindowPointsMapIntoTheLetterboxWithYUp) {
  ScreenMapping m;
  m.scaleX = m.scaleY = 2;  // a high-DPI window: 2 pixels per point
  m.windowWidth = 500;
  m.windowHeight = 500;
  // A viewport 560 pixels wide centred in the 1000 pixel window, which leaves bars of 220 on
  // either side.
  m.viewport = {220, 0, 560, 1000};
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 250;
  e.button.y = 100;
  InputEvent out;
  ASSERT_TRUE(TranslateSdlEvent(e, m, out));
  EXPECT_EQ(out.type, InputEvent::Type::MouseDown);
  // 250 points are 500 pixels, less the 220 of the left bar.
  EXPECT_FLOAT_EQ(out.x, 280);
  // 100 points from the top are 200 pixels, and flipped in a height of 1000 that gives 800.
  EXPECT_FLOAT_EQ(out.y, 800);
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  // The Android back key arrives as Escape.
  e.key.keysym.sym = SDLK_AC_BACK;
  ASSERT_TRUE(TranslateSdlEvent(e, m, out));
  EXPECT_EQ(out.key, KeyCode::Escape);
}

class UiEventsTest : public PointerInputTest {
 protected:
  GameObject* MakeCanvas() {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvasGo;
  }
  // Builds an 80 by 40 button whose position counts from the canvas centre, pixel (100, 150). The
  // listener keeps the clicks pointer, so the counter has to outlive the clicking.
  Button* MakeButton(GameObject* parent, const char* name, Vec2 pos, int* clicks) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectOf(go);
    rt->sizeDelta = {80, 40};
    rt->SetAnchoredPosition(pos);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Gives move, press and release a frame each, so that the event system sees the pointer arrive
  // before it is pressed.
  void Click(float x, float y) {
    Input::Feed(InputEvent::MouseMove(x, y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseDown(x, y));
    App().StepFrames(1);
    Input::Feed(InputEvent::MouseUp(x, y));
    App().StepFrames(1);
  }
};

TEST_F(UiEventsTest, ButtonClicksOnlyWhenPressedAndReleasedOnItAndAllowed) {
  GameObject* canvas = MakeCanvas();
  int clicks = 0, other = 0;
  Button* button = MakeButton(canvas, "Ok", {0, 0}, &clicks);
  MakeButton(canvas, "Other", {0, 100}, &other);
  Click(100, 150);
  EXPECT_EQ(clicks, 1);
  // Press on it, release elsewhere: no click.
  Input::Feed(InputEvent::MouseDown(100, 150));
  App().StepFrames(1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  // Released over Other, which sits 100 pixels higher; it gets no click either, as the press did
  // not begin there.
  Input::Feed(InputEvent::MouseUp(100, 250));
  App().StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);
  // Not interactable, in a group that blocks nothing, with the event system off: no clicks.
  button->SetInteractable(false);
  Click(100, 150);
  button->SetInteractable(true);
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Click(100, 150);
  group->blocksRaycasts = true;
  // Kept in a pointer because current() returns null while the event system is disabled.
  EventSystem* events = EventSystem::current();
  events->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Click(100, 150);
  // Still 1 after the three suppressed clicks; the next one, with all restored, makes it 2.
  EXPECT_EQ(clicks, 1);
  events->SetEnabled(true);
  Click(100, 150);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, LaterSiblingIsOnTopAndTakesTheClick) {
  GameObject* canvas = MakeCanvas();
  int under = 0, over = 0;
  MakeButton(canvas, "Under", {0, 0}, &under);
  MakeButton(canvas, "Over", {20, 0}, &over);
  // Under spans x 60 to 140 and Over 80 to 160, so 110 is in both and 65 only in Under.
  Click(110, 150);  // where both overlap
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Click(65, 150);  // only the lower one
  EXPECT_EQ(under, 1);
}

TEST_F(UiEventsTest, ToggleAndSliderAnswerThePointer) {
  GameObject* canvas = MakeCanvas();
  GameObject* tg = GameObject::Create("Toggle", canvas);
  RectOf(tg)->sizeDelta = {40, 40};
  tg->AddComponent<Image>();
  auto* toggle = tg->AddComponent<Toggle>();
  GameObject* tick = GameObject::Create("Tick", tg);
  toggle->graphic = tick->AddComponent<Image>();
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Click(100, 150);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(tick->ActiveSelf());
  Click(100, 150);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  GameObject* sg = GameObject::Create("Slider", canvas);
  RectTransform* srt = RectOf(sg);
  srt->sizeDelta = {100, 20};
  // Centres the 100 wide bar at pixel (100, 50), so it spans x 50 to 150.
  srt->SetAnchoredPosition({0, -100});
  sg->AddComponent<Image>();
  auto* slider = sg->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  GameObject* fill = GameObject::Create("Fill", sg);
  slider->fillRect = RectOf(fill);
  Click(125, 50);                       // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds to a whole number
  // The fill follows the rounded value, 8 of 10, not the 0.75 under the pointer.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.8f);
}

}  // namespace
}  // namespace plumvale::test
