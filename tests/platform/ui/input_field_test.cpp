// The text box: keyboard focus by pointer, editing by scripted key and text events, filters,
// ends of an edit, and its text cursor.
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toolkit_fixture.h"

namespace plumvale::test {
namespace {

using namespace platform;

// All three handlers write to one log, so a test can check the order between value, submit and end
// reports as well as their text.
class InputFieldTest : public ToolkitTest {
 protected:
  // Listeners are added before the first frame is stepped. The label and the placeholder are 280
  // wide inside a 300-wide field, which leaves 10 units on each side that belong to the field but
  // not to its text.
  InputField* MakeField(const std::string& name = "Field", Vec2 at = {0, 0}) {
    GameObject* go = Box(name, canvas, 300, 50, at.x, at.y);
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    GameObject* label = Box("Text", go, 280, 40);
    field->textComponent = Label(label);
    GameObject* hint = Box("Placeholder", go, 280, 40);
    field->placeholder = Label(hint);
    field->onValueChanged.AddListener(
        [this](const std::string& t) { log.push_back("value:" + t); });
    field->onSubmit.AddListener([this](const std::string& t) { log.push_back("submit:" + t); });
    field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end:" + t); });
    App().StepFrames(1);
    return field;
  }
  // Sends the whole string as one event, so a focused field reports one value change for it, not
  // one per letter.
  void Type(const std::string& text) {
    Input::Feed(InputEvent::Text(text));
    App().StepFrames(1);
  }
  // Press and release arrive in the same frame, so the field has to work from the events and not
  // from whether the key is still down. No key stays held afterwards.
  void Key(KeyCode key) {
    Input::Feed(InputEvent::Key(key, true));
    Input::Feed(InputEvent::Key(key, false));
    App().StepFrames(1);
  }
  // MakeField creates no child of this name itself; the lookup relies on one being under the label
  // by the time it is called.
  GameObject* Caret(InputField* f) {
    return f->textComponent->GetGameObject()->GetTransform().Find("Caret")->GetGameObject();
  }
  std::vector<std::string> log;
};

TEST_F(InputFieldTest, APressFocusesAndAPressElsewhereEndsTheEdit) {
  InputField* field = MakeField();
  int clicks = 0;
  GameObject* b = Box("Button", canvas, 100, 50, 0, -200);
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  Type("ignored");  // no focus: keys go nowhere
  EXPECT_EQ(field->text(), "");
  Click({0, 0});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), field->GetGameObject());
  // Focus alone does not hide the hint; it goes once there is text.
  EXPECT_TRUE(field->placeholder->GetGameObject()->ActiveSelf());
  Type("Plum");
  EXPECT_EQ(field->text(), "Plum");
  EXPECT_FALSE(field->placeholder->GetGameObject()->ActiveSelf());
  EXPECT_EQ(field->textComponent->text, "Plum");
  // A button takes no focus but its press ends the edit; the button still clicks.
  Click({0, -200});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(clicks, 1);
  // Losing focus to a press elsewhere ends the edit without a submit.
  EXPECT_EQ(log, (std::vector<std::string>{"value:Plum", "end:Plum"}));
  // Not interactable: a press does not focus it.
  field->SetInteractable(false);
  Click({0, 0});
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, KeysEditAtTheCursorInTheOrderTheyCame) {
  InputField* field = MakeField();
  field->ActivateInputField();
  // Steps build on each other: text, cursor and held keys carry over, and some keys are released
  // only in the next step. The cursor counts characters, not bytes, so "é" moves it from 7 to 8. A
  // key repeat acts like another press: one Backspace and two repeats take "é", "a" and "V",
  // leaving "Plum le" with the cursor at 5. Tab and control characters in typed text are dropped.
  struct Step {
    std::vector<InputEvent> events;
    std::string text;
    int caret;
  } steps[] = {
      {{InputEvent::Text("Plum"), InputEvent::Text(" Vale")}, "Plum Vale", 9},
      {{InputEvent::Key(KeyCode::LeftArrow, true), InputEvent::Key(KeyCode::LeftArrow, false),
        InputEvent::Key(KeyCode::LeftArrow, true)},
       "Plum Vale",
       7},
      {{InputEvent::Key(KeyCode::LeftArrow, false), InputEvent::Text("é")}, "Plum Vaéle", 8},
      {{InputEvent::Key(KeyCode::Backspace, true), InputEvent::KeyRepeat(KeyCode::Backspace),
        InputEvent::KeyRepeat(KeyCode::Backspace), InputEvent::Key(KeyCode::Backspace, false)},
       "Plum le",
       5},
      {{InputEvent::Key(KeyCode::Home, true), InputEvent::Key(KeyCode::Delete, true)}, "lum le", 0},
      {{InputEvent::Key(KeyCode::Home, false), InputEvent::Key(KeyCode::Delete, false),
        InputEvent::Key(KeyCode::End, true), InputEvent::Text("!\t\x01")},
       "lum le!",
       7},
      // The cursor stops at both ends.
      {{InputEvent::Key(KeyCode::End, false), InputEvent::Key(KeyCode::RightArrow, true)},
       "lum le!",
       7},
      {{InputEvent::Key(KeyCode::Delete, true), InputEvent::Key(KeyCode::Delete, false)},
       "lum le!",
       7},
  };
  int n = 0;
  for (const Step& s : steps) {
    // The whole step is queued before its single frame. Left pressed, released and pressed again
    // must therefore move the cursor twice, from 9 to 7.
    for (const InputEvent& e : s.events) Input::Feed(e);
    App().StepFrames(1);
    EXPECT_EQ(field->text(), s.text) << "step " << n;
    EXPECT_EQ(field->caretPosition(), s.caret) << "step " << n;
    ++n;
  }
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterTypedAndSetText) {
  // A limit of 0 means no limit. Numbers keep a minus only at the start, and decimals keep only
  // the first point, so "-1.2.5x" becomes "-1.25". The limit of 4 counts letters: four Cyrillic
  // ones pass although they take eight bytes in UTF-8.
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed;
    std::string text;
  } cases[] = {
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {InputField::ContentType::IntegerNumber, 0, "1-2", "12"},
      {InputField::ContentType::DecimalNumber, 0, "-1.2.5x", "-1.25"},
      {InputField::ContentType::Alphanumeric, 0, "Lv 45_ok", "Lv45ok"},
      {InputField::ContentType::Standard, 4, "Тайская", "Тайс"},
      {InputField::ContentType::Standard, 0, "<b>tag</b>", "<b>tag</b>"},
  };
  for (const Case& c : cases) {
    InputField* field = MakeField();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.text) << c.typed;
    // Text set from code goes through the same filter and limit as typed text.
    field->SetTextWithoutNotify(c.typed);
    EXPECT_EQ(field->text(), c.text) << "set " << c.typed;
    // The label shows what was typed, tags and all.
    EXPECT_FALSE(field->textComponent->richText);
    // The field gives up focus and is destroyed before the next case builds its own in the same
    // place.
    field->DeactivateInputField();
    Destroy(field->GetGameObject());
    App().StepFrames(1);
  }
}

TEST_F(InputFieldTest, ReturnSubmitsEscapePutsBackAndMultiLineTakesNewLines) {
  InputField* field = MakeField();
  field->SetTextWithoutNotify("300");
  field->ActivateInputField();
  // Focusing from code keeps the old text and does not select it for replacement: "300" grows to
  // "3000" instead of becoming "0".
  Type("0");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log, (std::vector<std::string>{"value:3000", "submit:3000", "end:3000"}));
  log.clear();

  field->ActivateInputField();
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  Key(KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "3000");
  // Escape restores the text the edit began with, which is the submitted "3000" and not the
  // earlier "300". Putting it back counts as a value change, and the edit then ends without a
  // submit.
  EXPECT_EQ(log, (std::vector<std::string>{"value:300", "value:30", "value:3000", "end:3000"}));
  log.clear();

  // Setting the text from code reports the change once, and not when it is the same.
  field->SetText("12");
  field->SetText("12");
  EXPECT_EQ(log, (std::vector<std::string>{"value:12"}));

  // The Escape that ended the edit is not also the back key; the next one is.
  App().StepFrames(1);
  EXPECT_FALSE(InputField::EscapeTaken());
  field->ActivateInputField();
  // Press and release are fed in separate frames here, unlike in Key, to follow the flag through
  // both.
  Input::Feed(InputEvent::Key(KeyCode::Escape, true));
  App().StepFrames(1);
  EXPECT_TRUE(InputField::EscapeTaken());
  Input::Feed(InputEvent::Key(KeyCode::Escape, false));
  App().StepFrames(1);
  // The flag still holds in the frame of the release, so code that reacts to the key going up also
  // sees it as used. It clears one frame later.
  EXPECT_TRUE(InputField::EscapeTaken());
  App().StepFrames(1);
  EXPECT_FALSE(InputField::EscapeTaken());
  // The previous Escape ended the edit, so no field has focus to claim this one.
  Key(KeyCode::Escape);
  EXPECT_FALSE(InputField::EscapeTaken());
  log.clear();

  field->lineType = InputField::LineType::MultiLineNewline;
  field->ActivateInputField();
  Key(KeyCode::Return);
  Type("ab");
  EXPECT_TRUE(field->isFocused());
  // Return adds a line break after "12" and keeps the focus, where the single-line field above
  // submitted and closed.
  EXPECT_EQ(field->text(), "12\nab");
}

TEST_F(InputFieldTest, TheCursorBlinksAtItsPlaceAndAPressMovesIt) {
  InputField* field = MakeField();
  GameObject* caret = Caret(field);
  EXPECT_FALSE(caret->ActiveSelf());
  Click({0, 0});
  Type("WWWW");
  ASSERT_TRUE(caret->ActiveSelf());
  // Cursor position after four letters; less the start position x0, it gives their drawn width.
  const float x4 = RectOf(caret)->anchoredPosition().x;
  Key(KeyCode::Home);
  const float x0 = RectOf(caret)->anchoredPosition().x;
  // Left aligned in a 280-wide label: the start is its left edge.
  EXPECT_NEAR(x0, -140, 1);
  EXPECT_GT(x4, x0 + 40);
  // Blinking: off for part of each period, back on after an edit.
  field->caretBlinkRate = 1;
  bool seenOff = false;
  // Stops in the first frame with the cursor off, so the edit that follows has to switch it back
  // on within its own frame.
  for (int i = 0; i < 60 && !seenOff; ++i) {
    App().StepFrames(1);
    seenOff = !caret->ActiveSelf();
  }
  EXPECT_TRUE(seenOff);
  // Home left the cursor at the start, so the text is now "xWWWW", five characters long.
  Type("x");
  EXPECT_TRUE(caret->ActiveSelf());
  // A press near the end of the text puts the cursor there; at the far left, at the start.
  Click({-140 + (x4 - x0) + 20, 0});
  EXPECT_EQ(field->caretPosition(), 5);
  // -150 is the field's left edge, 10 units outside the label, so the press still hits the field
  // and the cursor goes to the nearest end, 0.
  Click({-150, 0});
  EXPECT_EQ(field->caretPosition(), 0);
  EXPECT_TRUE(field->isFocused());
}

}  // namespace
}  // namespace plumvale::test
