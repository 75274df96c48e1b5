/*
 * Assembles popup parts in code from nested game objects. Box creates and places an object,
 * Picture and Label add a component to an existing one, and ButtonBox combines Box and Picture
 * with a click listener. The pointers returned let the caller adjust the result or nest further
 * parts in it.
 */
#pragma once
// Small builders the level-flow popup layouts share: a sized box, a label, an image, a button.

#include <functional>
#include <string>

#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/localisation/localizing_text.h"

namespace plumvale::popup_layout {

// Dark plum on the cream panels, as the common popups.
inline constexpr platform::Color TITLE_COLOR{0.36f, 0.15f, 0.42f, 1.0f};
inline constexpr platform::Color TEXT_COLOR{0.27f, 0.2f, 0.3f, 1.0f};

// The size goes into sizeDelta and the offset into the anchored position, so x and y are measured
// from the anchor in the parent and not from the screen.
inline platform::GameObject* Box(const std::string& name, platform::GameObject* parent, float w,
                                 float h, float x, float y) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  platform::RectTransform* rt = platform::RectOf(go);
  rt->sizeDelta = {w, h};
  rt->SetAnchoredPosition({x, y});
  return go;
}

inline platform::Image* Picture(platform::GameObject* go, const std::string& sprite) {
  auto* image = go->AddComponent<platform::Image>();
  image->SetSprite(sprite);
  return image;
}

// A label; key, when given, localises it.
inline platform::Text* Label(platform::GameObject* go, int size, const std::string& key,
                             platform::Color color = {1, 1, 1, 1}) {
  auto* text = go->AddComponent<platform::Text>();
  text->fontSize = size;
  text->alignment = platform::TextAnchor::MiddleCenter;
  text->font = LocalizingStringManager::Instance().tmpFontDefault;
  text->color = color;
  // Without a key no LocalizingText is added, and the caller has to set the text itself.
  if (!key.empty()) go->AddComponent<LocalizingText>()->StringKey = key;
  return text;
}

inline platform::GameObject* ButtonBox(const std::string& name, platform::GameObject* parent,
                                       float w, float h, float x, float y,
                                       const std::string& sprite, std::function<void()> press) {
  platform::GameObject* go = Box(name, parent, w, h, x, y);
  Picture(go, sprite);
  // The listener owns the moved callable, so whatever it captures lives on with the button;
  // capture a Ref for objects that may go first.
  go->AddComponent<platform::Button>()->onClick.AddListener(std::move(press));
  return go;
}

}  // namespace plumvale::popup_layout
