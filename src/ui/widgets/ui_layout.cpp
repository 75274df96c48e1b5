/*
 * Builds interface objects in code: the box functions create an object under a parent and set its
 * rect, and the others add an image, a text, an outline or a button to an object that already
 * exists. Those return the component, so a caller can go on adjusting it. ButtonBox joins a box, a
 * picture and a press in one call.
 */
#include "ui/widgets/ui_layout.h"

#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/localisation/localizing_text.h"

namespace plumvale::ui_layout {

platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w, float h,
                          float x, float y) {
  return Box(name, parent, {0.5f, 0.5f}, {w, h}, {x, y});
}

platform::GameObject* Box(const std::string& name, platform::GameObject* parent,
                          platform::Vec2 anchor, platform::Vec2 size, platform::Vec2 pos,
                          platform::Vec2 pivot) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectTransform* rt = platform::RectOf(go);
  // With both anchors at one point, sizeDelta is the size itself and does not change with the
  // parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  // The position places the pivot: a box 100 wide with pivot x 0 at x 20 spans 20 to 120 from the
  // anchor, while pivot 0.5 would span -30 to 70.
  rt->SetAnchoredPosition(pos);
  return go;
}

platform::GameObject* Stretched(const std::string& name, platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectOf(go)->Stretch();
  return go;
}

platform::Image* Fill(platform::GameObject* go, platform::Color colour, bool hit) {
  auto* image = go->AddComponent<platform::Image>();
  // The image's colour multiplies its sprite, so a white one shows the colour unchanged.
  image->sprite = platform::Graphics::Sprites().White();
  image->color = colour;
  image->raycastTarget = hit;
  return image;
}

platform::Image* Picture(platform::GameObject* go, const std::string& sprite, bool hit) {
  auto* image = go->AddComponent<platform::Image>();
  // With an empty name the image is still added and can still take presses.
  if (!sprite.empty()) image->SetSprite(sprite);
  image->raycastTarget = hit;
  return image;
}

platform::Image* Picture(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite,
                         bool hit) {
  auto* image = go->AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = hit;
  return image;
}

platform::Image* Icon(platform::GameObject* go, const std::string& sprite) {
  // No hits, so an icon laid over a button does not take the press meant for it.
  platform::Image* image = Picture(go, sprite, false);
  image->preserveAspect = true;
  return image;
}

platform::Image* Icon(platform::GameObject* go, std::shared_ptr<platform::Sprite> sprite) {
  platform::Image* image = Picture(go, std::move(sprite), false);
  image->preserveAspect = true;
  return image;
}

platform::Text* Label(platform::GameObject* go, int size, const std::string& key,
                      platform::Color color, const std::string& text) {
  auto* label = go->AddComponent<platform::Text>();
  label->fontSize = size;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->font = LocalizingStringManager::Instance().tmpFontDefault;
  label->color = color;
  label->text = text;
  // Without a key no localising component is added, so the text set above stands.
  if (!key.empty()) go->AddComponent<LocalizingText>()->StringKey = key;
  return label;
}

platform::Text* Outlined(platform::Text* label, platform::Color rim) {
  // Each call adds another outline to the label's object, so one call per label is enough.
  label->GetGameObject()->AddComponent<platform::Outline>()->effectColor = rim;
  return label;
}

platform::Button* OnClick(platform::GameObject* go, std::function<void()> press) {
  // Each call adds a new Button, so call this once per object and put further listeners on the
  // returned button's onClick.
  auto* button = go->AddComponent<platform::Button>();
  button->onClick.AddListener(std::move(press));
  return button;
}

platform::GameObject* ButtonBox(const std::string& name, platform::GameObject* parent, float w,
                                float h, float x, float y, const std::string& sprite,
                                std::function<void()> press) {
  platform::GameObject* go = Box(name, parent, w, h, x, y);
  // Keeps the default hit, since the button needs its image to take presses.
  Picture(go, sprite);
  OnClick(go, std::move(press));
  return go;
}

}  // namespace plumvale::ui_layout
