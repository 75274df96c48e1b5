#include "flow/agegate/age_gate_view.h"

#include "flow/agegate/popup_vf_google_families_policy.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace Quillon::VF {

namespace {

// Above the popup stack and the loading overlay: nothing is played before the age is given.
constexpr int AGE_GATE_CANVAS_ORDER = 3000;

using namespace plumvale::ui_layout;

// Dark grey on the panel and on the white field.
constexpr platform::Color INK{0.2f, 0.2f, 0.2f, 1.0f};

// A line of the prompt, 440 wide, at height y of its parent.
platform::Text* Line(platform::GameObject* parent, const char* name, float y, float height,
                     int size) {
  return Label(Box(name, parent, 440.0f, height, 0.0f, y), size, {}, INK);
}

}  // namespace

void BuildAgeGateView(PopupVFGoogleFamiliesPolicy& gate) {
  platform::GameObject* view = platform::GameObject::Create("View", gate.GetGameObject());
  view->AddComponent<platform::Canvas>()->sortingOrder = AGE_GATE_CANVAS_ORDER;
  view->AddComponent<platform::CanvasScaler>();
  // The shade takes every pointer so the scene below stays untouched while the prompt shows.
  platform::GameObject* shade = platform::GameObject::Create("Shade", view);
  platform::RectOf(shade)->Stretch();
  shade->AddComponent<platform::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};

  platform::GameObject* panel = Box("Panel", view, 480.0f, 520.0f, 0.0f, 0.0f);
  Picture(panel, "UI/Panel");
  gate.TextInputAge = Line(panel, "TextInputAge", 190.0f, 80.0f, 34);
  gate.TextDesc = Line(panel, "TextDesc", 60.0f, 160.0f, 24);

  platform::GameObject* box = Box("InputAge", panel, 200.0f, 70.0f, 0.0f, -70.0f);
  Picture(box, "");
  auto* field = box->AddComponent<platform::InputField>();
  field->contentType = platform::InputField::ContentType::IntegerNumber;
  field->characterLimit = 3;
  field->textComponent = Line(box, "Text", 0.0f, 70.0f, 34);
  platform::Ref<PopupVFGoogleFamiliesPolicy> self(&gate);
  field->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnInputAgeChanged(text);
  });

  platform::GameObject* accept = Box("ButtonAccept", panel, 240.0f, 80.0f, 0.0f, -190.0f);
  Picture(accept, "UI/Button");
  gate.ButtonAccept = OnClick(accept, [self] {
    if (self) self->OnPressAccept();
  });
  gate.TextButtonAccept = Line(accept, "Text", 0.0f, 80.0f, 30);

  gate.ObjView = view;
  view->SetActive(false);
}

}  // namespace Quillon::VF
