/*
 * Turns the mouse or the first touch into pointer events for interface objects. Process finds the
 * front-most object under the pointer, then sends exit and enter, press, drag, release and scroll
 * in that order. The state between frames lives in data_ and pressed_, which Release clears when
 * the press ends. Handlers are reached through Send, which looks up the object that takes the
 * event. The system enabled last is the current one.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/sorting_layer.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {

namespace {

struct EventSystems {
  std::vector<EventSystem*> list;
};

EventSystems* Systems(bool make) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  return make ? &e->Service<EventSystems>() : e->FindService<EventSystems>();
}

// Works on a copy of the component list, since a handler may add or remove components. Each
// enabled component that implements T gets the call, not just the first.
template <class T, class F>
void Send(GameObject* target, F call) {
  GameObject* go = EventSystem::GetEventHandler<T>(target);
  if (!go) return;
  auto comps = go->Components();
  for (Component* c : comps)
    if (c->IsEnabled())
      if (auto* h = dynamic_cast<T*>(c)) call(*h);
}

// Canvases front-most first: overlays above camera canvases, then camera depth, layer, order.
bool CanvasAbove(Canvas* a, Canvas* b) {
  bool oa = a->IsScreenOverlay(), ob = b->IsScreenOverlay();
  if (oa != ob) return oa;
  if (!oa) {
    float da = a->TargetCamera() ? a->TargetCamera()->depth : 0,
          db = b->TargetCamera() ? b->TargetCamera()->depth : 0;
    if (da != db) return da > db;
    if (a->SortingLayerID() != b->SortingLayerID())
      return a->SortingLayerID() > b->SortingLayerID();
  }
  if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() > b->SortingOrder();
  return a->drawSequence > b->drawSequence;
}

}  // namespace

EventSystem* EventSystem::current() {
  EventSystems* s = Systems(false);
  return s && !s->list.empty() ? s->list.back() : nullptr;
}

void EventSystem::OnEnable() { Systems(true)->list.push_back(this); }
void EventSystem::OnDisable() {
  // Ends a press in progress with pointer up and end of drag but no click, then sends the exit, so
  // no control is left looking pressed or hovered.
  if (pressed_) Release(false);
  if (data_.pointerEnter) {
    Send<IPointerExitHandler>(data_.pointerEnter.Get(),
                              [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    data_.pointerEnter = nullptr;
  }
  if (EventSystems* s = Systems(false)) std::erase(s->list, this);
}
void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (go == selected_.Get()) return;
  GameObject* old = selected_.Get();
  // Stored before the handlers run, so a deselect handler already sees the new selection.
  selected_ = go;
  if (old) Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have moved the focus itself.
  if (go && selected_.Get() == go)
    Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnDestroy() {
  if (EventSystems* s = Systems(false)) std::erase(s->list, this);
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
  // Brings the layout up to date first, so the hit test uses the positions that will be drawn.
  if (RenderWorld* w = RenderWorld::Find()) w->Prepare();
  auto canvases = Canvas::AllCanvases();
  std::vector<Canvas*> roots;
  // The same canvases that Draw accepts; other nested ones are covered by their root's walk.
  for (Canvas* c : canvases)
    if (c->isRootCanvas() || c->overrideSorting) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), CanvasAbove);
  for (Canvas* c : roots) {
    std::vector<Canvas::Hit> hits;
    c->Raycast(screen, hits);
    if (!hits.empty()) return hits.front().graphic->GetGameObject();
  }
  return nullptr;
}

void EventSystem::Release(bool over) {
  GameObject* under = data_.pointerEnter.Get();
  if (data_.pointerPress) {
    GameObject* press = data_.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget =
        over && under ? GetEventHandler<IPointerClickHandler>(under) : nullptr;
    // A click needs the pointer over an object whose click handler is the very object that took
    // the press. So a child that takes pointer down but has no click handler keeps its parent from
    // being clicked.
    if (clickTarget && clickTarget == press && data_.eligibleForClick) {
      data_.clickCount++;
      Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
  }
  if (data_.pointerDrag && data_.dragging)
    Send<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
  pressed_ = false;
}

void EventSystem::Process() {
  if (!IsActiveAndEnabled()) return;
  bool touch = Input::touchSupported() && Input::touchCount() > 0;
  Vec2 pos;
  bool down = false, held = false, up = false;
  if (touch) {
    Touch t = Input::GetTouch(0);
    pos = t.position;
    down = t.phase == TouchPhase::Began;
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    held = !up;
  } else {
    Vec3 m = Input::mousePosition();
    pos = {m.x, m.y};
    down = Input::GetMouseButtonDown(0);
    held = Input::GetMouseButton(0);
    up = Input::GetMouseButtonUp(0);
  }
  data_.delta = pos - data_.position;
  data_.position = pos;
  // This comes before press and release because Release reads pointerEnter as the object under the
  // pointer.
  GameObject* over = RaycastTop(pos);
  // Enter / exit when the front-most object changes.
  if (over != data_.pointerEnter.Get()) {
    if (data_.pointerEnter)
      Send<IPointerExitHandler>(data_.pointerEnter.Get(),
                                [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    data_.pointerEnter = over;
    if (over)
      Send<IPointerEnterHandler>(over, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
  if (down) {
    pressed_ = true;
    data_.pressPosition = pos;
    data_.eligibleForClick = true;
    data_.dragging = false;
    GameObject* press = over ? GetEventHandler<IPointerDownHandler>(over) : nullptr;
    if (!press && over) press = GetEventHandler<IPointerClickHandler>(over);
    data_.pointerPress = press;
    if (press)
      Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    data_.pointerDrag = over ? GetEventHandler<IDragHandler>(over) : nullptr;
    if (data_.pointerDrag)
      Send<IInitializePotentialDragHandler>(
          data_.pointerDrag.Get(),
          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    // Pressing on something that cannot be selected, or on nothing, clears the selection.
    SetSelectedGameObject(over ? GetEventHandler<ISelectHandler>(over) : nullptr);
  }
  if (pressed_ && held && !down && data_.pointerDrag) {
    // Measured from where the press began and not from the last frame, so a slow drag also reaches
    // the threshold.
    Vec2 moved = pos - data_.pressPosition;
    if (!data_.dragging && moved.Length() >= dragThreshold) {
      data_.dragging = true;
      Send<IBeginDragHandler>(data_.pointerDrag.Get(),
                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
      // When the drag belongs to another object, as with a button inside a scrolling list, the
      // pressed one gets its pointer up now and loses the click. When both are the same object,
      // the press goes on and can still end in a click.
      if (data_.pointerPress.Get() != data_.pointerDrag.Get()) {
        if (data_.pointerPress)
          Send<IPointerUpHandler>(data_.pointerPress.Get(),
                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
      }
    }
    if (data_.dragging && data_.pointerDrag)
      Send<IDragHandler>(data_.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
  }
  // Runs after the press step, so a press and release seen in the same frame still make a click.
  if (up && pressed_) Release(true);
  if (float wheel = Input::mouseScrollDelta(); wheel != 0 && over) {
    data_.scrollDelta = {0, wheel};
    Send<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data_); });
    // Cleared so that later events do not carry an old wheel movement.
    data_.scrollDelta = {};
  }
}

}  // namespace platform
