#pragma once

#include "platform/render/color.h"
#include "platform/runtime/object.h"
#include "platform/ui/event_system.h"

namespace platform {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// Base of the controls: interactable or not, and a visual state (normal, highlighted, pressed,
// disabled) shown by tinting its target graphic unless a subclass shows it another way.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable itself and inside groups that allow interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const { return state_; }
  bool IsPressed() const { return pressed_; }

  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Shows a state; the default tints the target graphic.
  virtual void DoStateTransition(SelectionState state);
  void Refresh();

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  SelectionState state_ = SelectionState::Normal;
  bool stateShown_ = false;
};

}  // namespace platform
