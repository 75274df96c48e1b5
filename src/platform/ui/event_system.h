#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace platform {

class GameObject;

struct PointerEventData {
  Vec2 position;  // screen pixels, bottom-left origin
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;  // wheel steps, positive away from the user
  int button = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  Ref<GameObject> pointerEnter;  // front-most object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;
};

// Components answer pointer events by deriving from these.
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData&) = 0;
};
// Sent on a press to the object that a drag from there would move (a list stops gliding).
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData&) = 0;
};
// Keyboard focus: the selected object gets OnSelect, the one that loses it OnDeselect.
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Sends pointer events (mouse or first touch) to the interface objects under the pointer. While
// it is switched off (disabled), no interface object gets any pointer event. It also keeps the
// keyboard focus: a press selects the object under the pointer that takes selection (an input
// field), or clears the focus when there is none.
class EventSystem : public Component {
 public:
  float dragThreshold = 10;  // pixels

  static EventSystem* current();
  // Once a frame after Input::BeginFrame (the presentation layer does this).
  void Process();
  // Front-most interface object under a screen point, or null.
  static GameObject* RaycastTop(Vec2 screenPoint);
  bool IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerEnter); }
  // The object with the keyboard focus, or null.
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Moves the focus (null clears it), telling the old and the new holder.
  void SetSelectedGameObject(GameObject* go);
  // The first object from `go` upward with a component of handler type T.
  template <class T>
  static GameObject* GetEventHandler(GameObject* go);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release(bool over);
  PointerEventData data_;
  bool pressed_ = false;
  Ref<GameObject> selected_;
};

}  // namespace platform

#include "platform/runtime/game_object.h"

namespace platform {

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->Parent())
    for (Component* c : g->Components())
      if (c->IsEnabled() && dynamic_cast<T*>(c)) return g;
  return nullptr;
}

}  // namespace platform
