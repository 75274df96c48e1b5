// GetComponent<T> finds a component by its own type, by a base class and by an interface beside
// the component base, the same on every call and for every object of a type.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/game_object.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

using platform::Component;
using platform::GameObject;

struct Clickable {
  virtual ~Clickable() = default;
  virtual std::string Click() = 0;
};
struct Tag {
  virtual ~Tag() = default;
  int tag = 7;
};
struct Widget : Component {
  int size = 1;
};
// The interfaces come after the component base: their pointers sit at an offset inside it.
struct Button final : Widget, Tag, Clickable {
  std::string Click() override { return "button " + std::to_string(size); }
};
struct Label : Widget {};
struct Sound : Component, Clickable {
  std::string Click() override { return "sound"; }
};

TEST(ComponentLookup, ByTypeBaseAndInterfaceAlikeOnEveryCallAndObject) {
  HeadlessApp app;
  for (int round = 0; round < 3; ++round) {
    GameObject* go = GameObject::Create("Panel");
    auto* label = go->AddComponent<Label>();
    auto* button = go->AddComponent<Button>();
    auto* sound = go->AddComponent<Sound>();
    button->size = round;
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(go->GetComponent<Button>(), button);
      EXPECT_EQ(go->GetComponent<Widget>(), static_cast<Widget*>(label));
      EXPECT_EQ(go->GetComponent<Label>(), label);
      EXPECT_EQ(go->GetComponent<Tag>(), static_cast<Tag*>(button));
      EXPECT_EQ(go->GetComponent<Tag>()->tag, 7);
      ASSERT_NE(go->GetComponent<Clickable>(), nullptr);
      EXPECT_EQ(go->GetComponent<Clickable>()->Click(), "button " + std::to_string(round));
      const auto clickables = go->GetComponents<Clickable>();
      ASSERT_EQ(clickables.size(), 2u);
      EXPECT_EQ(clickables[1]->Click(), "sound");
      EXPECT_EQ(clickables[1], static_cast<Clickable*>(sound));
      int widgets = 0;
      go->ForEachComponent<Widget>([&](Widget*) { ++widgets; });
      EXPECT_EQ(widgets, 2);
    }
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Sound>();
    EXPECT_EQ(bare->GetComponent<Tag>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Widget>(), nullptr);
    EXPECT_NE(bare->GetComponent<Clickable>(), nullptr);
  }
}

}  // namespace
}  // namespace plumvale::test
