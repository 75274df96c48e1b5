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

namespace Quillon::VF {

namespace {

// Above the popup stack and the loading overlay: nothing is played before the age is given.
constexpr int AGE_GATE_CANVAS_ORDER = 3000;

platform::RectTransform* Place(platform::GameObject* go, float y, float width, float height) {
  platform::RectTransform* rt = platform::RectOf(go);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {width, height};
  rt->SetAnchoredPosition({0.0f, y});
  return rt;
}

platform::Text* Label(platform::GameObject* parent, const char* name, float y, float height,
                      int size) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  Place(go, y, 440.0f, height);
  auto* text = go->AddComponent<platform::Text>();
  text->alignment = platform::TextAnchor::MiddleCenter;
  text->fontSize = size;
  text->color = {0.2f, 0.2f, 0.2f, 1.0f};
  return text;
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

  platform::GameObject* panel = platform::GameObject::Create("Panel", view);
  Place(panel, 0.0f, 480.0f, 520.0f);
  panel->AddComponent<platform::Image>()->SetSprite("UI/Panel");
  gate.TextInputAge = Label(panel, "TextInputAge", 190.0f, 80.0f, 34);
  gate.TextDesc = Label(panel, "TextDesc", 60.0f, 160.0f, 24);

  platform::GameObject* box = platform::GameObject::Create("InputAge", panel);
  Place(box, -70.0f, 200.0f, 70.0f);
  box->AddComponent<platform::Image>()->color = {1.0f, 1.0f, 1.0f, 1.0f};
  auto* field = box->AddComponent<platform::InputField>();
  field->contentType = platform::InputField::ContentType::IntegerNumber;
  field->characterLimit = 3;
  field->textComponent = Label(box, "Text", 0.0f, 70.0f, 34);
  platform::Ref<PopupVFGoogleFamiliesPolicy> self(&gate);
  field->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnInputAgeChanged(text);
  });

  platform::GameObject* accept = platform::GameObject::Create("ButtonAccept", panel);
  Place(accept, -190.0f, 240.0f, 80.0f);
  accept->AddComponent<platform::Image>()->SetSprite("UI/Button");
  auto* button = accept->AddComponent<platform::Button>();
  button->onClick.AddListener([self] {
    if (self) self->OnPressAccept();
  });
  gate.ButtonAccept = button;
  gate.TextButtonAccept = Label(accept, "Text", 0.0f, 80.0f, 30);

  gate.ObjView = view;
  view->SetActive(false);
}

}  // namespace Quillon::VF
