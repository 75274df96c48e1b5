/*
 * Edits a line or block of text by the frame's key presses and typed characters, and shows a
 * blinking cursor in it. The text is held as code points, so that cursor places count characters,
 * beside a UTF-8 copy for callers and the label. Edits build a new string and pass it to Apply,
 * which sets both forms and the cursor, refreshes the label and then tells the listeners. Focus
 * begins in OnSelect and finishes in End, whichever way the edit is left.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/rich_text.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Whether `c` may stand at `pos` of `s` in a field of this kind.
bool Accepts(InputField::ContentType type, InputField::LineType lines, char32_t c,
             const std::u32string& s, size_t pos) {
  // Tested ahead of the control characters, which would otherwise refuse it as below 0x20. The
  // content type has no say in it.
  if (c == '\n') return lines == InputField::LineType::MultiLineNewline;
  if (c < 0x20 || c == 0x7F) return false;
  switch (type) {
    case InputField::ContentType::Standard:
      return true;
    case InputField::ContentType::Alphanumeric:
      return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case InputField::ContentType::IntegerNumber:
    case InputField::ContentType::DecimalNumber: {
      // A minus only in front, nothing typed before it.
      if (c == '-') return pos == 0 && (s.empty() || s[0] != '-');
      // Nothing goes in front of a minus that is already there: with "-5" and the cursor at 0, a
      // digit is refused.
      if (pos == 0 && !s.empty() && s[0] == '-') return false;
      if (IsDigit(c)) return true;
      return type == InputField::ContentType::DecimalNumber && c == '.' &&
             s.find('.') == std::u32string::npos;
    }
  }
  return false;
}

// A screen point in the canvas plane of `go`.
Vec2 CanvasPoint(GameObject* go, Vec2 screen) {
  // On an overlay canvas screen pixels already are the canvas plane; otherwise the canvas camera
  // converts them, and without one the point stays as it is.
  Canvas* canvas = go->GetComponentInParent<Canvas>();
  if (canvas && !canvas->IsScreenOverlay())
    if (Camera* cam = canvas->TargetCamera()) {
      Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
      return {w.x, w.y};
    }
  return screen;
}

}  // namespace

// Each character is judged against what has been kept so far, so in a decimal field "1.2.3" comes
// out as "1.23".
std::u32string InputField::Filter(const std::u32string& in, const std::u32string& before) const {
  std::u32string out = before;
  for (char32_t c : in) {
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    if (Accepts(contentType, lineType, c, out, out.size())) out.push_back(c);
  }
  return out;
}

void InputField::SetText(const std::string& value) {
  Apply(Filter(DecodeUtf8(value), {}), true, -1);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Apply(Filter(DecodeUtf8(value), {}), false, -1);
}

void InputField::Apply(std::u32string value, bool notify, int caret) {
  // Compared before the move below, which replaces the old text.
  const bool changed = value != chars_;
  chars_ = std::move(value);
  text_ = EncodeUtf8(chars_);
  const int size = static_cast<int>(chars_.size());
  caret_ = caret < 0 ? size : std::clamp(caret, 0, size);
  blinkStart_ = Time::UnscaledElapsed();
  ShowText();
  // Runs last, so a handler that reads the field or sets its text again finds text, cursor and
  // label in step.
  if (notify && changed) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
  blinkStart_ = Time::UnscaledElapsed();
  PlaceCaret();
}

// Refused characters are skipped and the rest still go in, up to the limit. The whole piece is
// applied once, so listeners hear of one change however many characters came.
bool InputField::Insert(const std::u32string& typed) {
  std::u32string s = chars_;
  auto pos = static_cast<size_t>(caret_);
  bool any = false;
  for (char32_t c : typed) {
    if (characterLimit > 0 && static_cast<int>(s.size()) >= characterLimit) break;
    if (!Accepts(contentType, lineType, c, s, pos)) continue;
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(pos), c);
    ++pos;
    any = true;
  }
  if (any) Apply(std::move(s), true, static_cast<int>(pos));
  return any;
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // The event system answers by calling OnSelect on this object; without one the field takes the
  // focus directly.
  if (EventSystem* es = EventSystem::current())
    es->SetSelectedGameObject(GetGameObject());
  else
    OnSelect();
}

void InputField::DeactivateInputField() { End(false, false); }

void InputField::OnSelect() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Kept for Escape, which puts this text back.
  textOnFocus_ = text_;
  blinkStart_ = Time::UnscaledElapsed();
  PlaceCaret();
}

void InputField::OnDeselect() { End(false, false); }

void InputField::End(bool submit, bool cancel) {
  if (!focused_) return;
  // Cleared first: giving up the selection below calls OnDeselect, which comes back here and must
  // return at once, or onEndEdit would run twice.
  focused_ = false;
  if (cancel) Apply(DecodeUtf8(textOnFocus_), true, -1);
  // Only a field that still holds the selection clears it, so focus that has already moved to
  // another object stays there.
  if (EventSystem* es = EventSystem::current();
      es && es->currentSelectedGameObject() == GetGameObject())
    es->SetSelectedGameObject(nullptr);
  PlaceCaret();
  if (submit) onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  End(false, false);
  Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable() || !textComponent || e.button != 0) return;
  // The cursor goes to the character edge nearest the press, on the line it is on.
  Vec3 local3 = textComponent->GetTransform().InverseTransformPoint(
      {CanvasPoint(GetGameObject(), e.position).x, CanvasPoint(GetGameObject(), e.position).y, 0});
  int lineStart = 0;
  for (int i = caret_; i > 0; --i)
    if (chars_[static_cast<size_t>(i - 1)] == '\n') {
      lineStart = i;
      break;
    }
  int lineEnd = lineStart;
  while (lineEnd < static_cast<int>(chars_.size()) && chars_[static_cast<size_t>(lineEnd)] != '\n')
    ++lineEnd;
  Rect r = textComponent->rectTransform()->rect();
  const float lineWidth = PrefixWidth(lineEnd) - PrefixWidth(lineStart);
  const int h = HorizontalOf(textComponent->alignment);
  // Where the line's text begins: at the left edge, centred, or ending at the right edge.
  const float left = h == 0 ? r.x : h == 1 ? r.centerX() - lineWidth * 0.5f : r.xMax() - lineWidth;
  int best = lineStart;
  float bestGap = 1e30f;
  // Runs up to and including lineEnd, so the edge behind the last character can win too. With
  // edges at 0, 10 and 20 and a press at 14 the gaps are 14, 4 and 6, and the cursor goes to the
  // second edge.
  for (int i = lineStart; i <= lineEnd; ++i) {
    float gap = std::fabs(left + PrefixWidth(i) - PrefixWidth(lineStart) - local3.x);
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  SetCaretPosition(best);
}

bool InputField::EscapeTaken() {
  if (!Input::GetKey(KeyCode::Escape) && !Input::GetKeyUp(KeyCode::Escape)) escapeTaken_ = false;
  return escapeTaken_;
}

bool InputField::CaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  // At 0.85 blinks a second the period is about 1.18 s, and the cursor shows for the first 0.59 s
  // of it. Edits and cursor moves reset blinkStart_, so it is seen right after them.
  const double period = 1.0 / caretBlinkRate;
  return std::fmod(Time::UnscaledElapsed() - blinkStart_, period) < period * 0.5;
}

void InputField::Start() {
  Selectable::Start();
  if (textComponent && !caretImage_) {
    GameObject* caret = GameObject::Create("Caret", textComponent->GetGameObject());
    Image* image = caret->AddComponent<Image>();
    // The cursor lies over the text and must not stop pointer hit tests.
    image->raycastTarget = false;
    caretImage_ = image;
    caret->SetActive(false);
  }
  ShowText();
}

void InputField::Update() {
  Selectable::Update();
  // A field that stops being interactable in the middle of an edit keeps what was typed and loses
  // the focus.
  if (focused_ && !IsInteractable()) End(false, false);
  if (focused_) {
    // Copied: a handler may open or close things that feed more input.
    const std::vector<InputEvent> events = Input::editingEvents();
    for (const InputEvent& e : events) {
      // An earlier event, or a handler it ran, may have ended the edit; the rest of the frame's
      // input is then dropped.
      if (!focused_) break;
      if (e.type == InputEvent::Type::Text) {
        Insert(DecodeUtf8(e.text));
        continue;
      }
      const int size = static_cast<int>(chars_.size());
      switch (e.key) {
        case KeyCode::Backspace:
          if (caret_ > 0) {
            // Edited in a copy, because Apply compares the new text with chars_ to decide whether
            // onValueChanged runs.
            std::u32string s = chars_;
            s.erase(static_cast<size_t>(caret_ - 1), 1);
            Apply(std::move(s), true, caret_ - 1);
          }
          break;
        case KeyCode::Delete:
          if (caret_ < size) {
            std::u32string s = chars_;
            s.erase(static_cast<size_t>(caret_), 1);
            Apply(std::move(s), true, caret_);
          }
          break;
        case KeyCode::LeftArrow:
          // SetCaretPosition clamps, so the arrows stop at both ends of the text.
          SetCaretPosition(caret_ - 1);
          break;
        case KeyCode::RightArrow:
          SetCaretPosition(caret_ + 1);
          break;
        case KeyCode::Home:
          SetCaretPosition(0);
          break;
        case KeyCode::End:
          SetCaretPosition(size);
          break;
        case KeyCode::Return:
          if (lineType == LineType::MultiLineNewline)
            Insert(U"\n");
          else
            End(true, false);
          break;
        case KeyCode::Escape:
          // Set before End, so that a handler run from there and asking EscapeTaken already gets
          // the right answer.
          escapeTaken_ = true;
          End(false, true);
          break;
        default:
          break;
      }
    }
  }
  // Run each frame, focused or not, since this is what makes the cursor blink.
  PlaceCaret();
}

void InputField::ShowText() {
  if (textComponent) {
    textComponent->richText = false;
    textComponent->text = text_;
  }
  if (placeholder) placeholder->GetGameObject()->SetActive(text_.empty());
  PlaceCaret();
}

// Width from the start of the line the prefix ends on, not from the start of the text: for
// "ab\ncd" and 4 characters it measures "c". The count must not exceed the length of chars_.
float InputField::PrefixWidth(int characters) {
  if (!textComponent || characters <= 0) return 0;
  int lineStart = 0;
  for (int i = 0; i < characters; ++i)
    if (chars_[static_cast<size_t>(i)] == '\n') lineStart = i + 1;
  return textComponent->MeasureWidth(EncodeUtf8(
      chars_.substr(static_cast<size_t>(lineStart), static_cast<size_t>(characters - lineStart))));
}

void InputField::PlaceCaret() {
  if (!caretImage_) return;
  GameObject* caret = caretImage_->GetGameObject();
  const bool show = CaretVisible();
  if (caret->ActiveSelf() != show) caret->SetActive(show);
  if (!show || !textComponent) return;
  // The caret's line, and where that line starts and ends.
  int line = 0, lines = 1, lineStart = 0;
  // All newlines count towards the height of the block, but only those before the cursor move its
  // line. For "ab\ncd\ne" with the cursor at 4 this gives lines = 3, line = 1 and lineStart = 3.
  for (int i = 0; i < static_cast<int>(chars_.size()); ++i)
    if (chars_[static_cast<size_t>(i)] == '\n') {
      ++lines;
      if (i < caret_) {
        ++line;
        lineStart = i + 1;
      }
    }
  int lineEnd = lineStart;
  while (lineEnd < static_cast<int>(chars_.size()) && chars_[static_cast<size_t>(lineEnd)] != '\n')
    ++lineEnd;
  const float lineWidth = PrefixWidth(lineEnd);
  const float before = PrefixWidth(caret_);
  Rect r = textComponent->rectTransform()->rect();
  const float lineHeight =
      std::max(1.0f, textComponent->fontSize * 1.17f * textComponent->lineSpacing);
  const int h = HorizontalOf(textComponent->alignment), v = VerticalOf(textComponent->alignment);
  const float x = (h == 0   ? r.x
                   : h == 1 ? r.centerX() - lineWidth * 0.5f
                            : r.xMax() - lineWidth) +
                  before;
  const float block = lineHeight * static_cast<float>(lines);
  const float top = v == 0 ? r.yMax() : v == 1 ? r.centerY() + block * 0.5f : r.y + block;
  const float y = top - (static_cast<float>(line) + 0.5f) * lineHeight;
  RectTransform* rt = RectOf(caret);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {caretWidth, lineHeight * 0.9f};
  // The anchors sit at the centre of the label, so the position is given from there.
  rt->SetAnchoredPosition({x - r.centerX(), y - r.centerY()});
  caretImage_->color = caretColor;
}

}  // namespace platform
