#pragma once

#include <string>

#include "platform/render/color.h"
#include "platform/runtime/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Image;
class Text;

// A one-line (or multi-line) text box with a text cursor. A press on it takes the keyboard focus
// (through the event system); while focused it edits by this frame's key presses and typed text
// (Input::editingEvents), so a headless run types into it with scripted key and text events.
// Return ends a one-line edit (onSubmit, then onEndEdit); Escape ends it and puts back the text it
// had when the focus came; losing the focus ends it too (onEndEdit).
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
  enum class LineType { SingleLine, MultiLineNewline };

  // The label that shows the text (drawn without rich-text tags) and the hint shown while empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // characters (code points); 0 = no limit
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 3;
  float caretBlinkRate = 0.85f;  // blinks per second; 0 = steady
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onSubmit;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (filtered by the content type and cut to the limit); onValueChanged runs when
  // the text changed. The cursor goes to the end.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Cursor place in characters from the start, 0 .. length.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  // Whether the text cursor shows this frame.
  bool CaretVisible() const;
  // Whether the Escape key now held or released this frame was taken by a text box to end its
  // edit (so it is not also the back key). The back-key reader asks every frame: a frame with
  // the key neither held nor released forgets it.
  static bool EscapeTaken();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::u32string Filter(const std::u32string& in, const std::u32string& before) const;
  bool Insert(const std::u32string& typed);
  void Apply(std::u32string value, bool notify, int caret);
  void End(bool submit, bool cancel);
  void ShowText();
  void PlaceCaret();
  float PrefixWidth(int characters);

  static inline bool escapeTaken_ = false;
  std::string text_;
  std::u32string chars_;
  std::string textOnFocus_;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
  Ref<Image> caretImage_;
};

}  // namespace platform
