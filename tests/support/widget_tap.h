// A tap on a widget where the player sees it: the pointer goes down and up at the centre of its
// rectangle, and only after the topmost widget under that point turned out to be it or one of its
// children (a press on a covered button reaches what covers it).
//
//   ASSERT_TRUE(TapWidget(app, buyButton));
#pragma once

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_app.h"

namespace plumvale::test {

inline platform::Vec2 WidgetCentre(platform::GameObject* widget) {
  platform::Vec3 c[4];
  platform::RectOf(widget)->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

inline ::testing::AssertionResult TapWidget(HeadlessApp& app, platform::GameObject* widget) {
  if (widget == nullptr) return ::testing::AssertionFailure() << "no widget to tap";
  const platform::Vec2 at = WidgetCentre(widget);
  platform::GameObject* hit = platform::EventSystem::RaycastTop(at);
  bool onWidget = false;
  for (platform::Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
       t = t->Parent())
    onWidget = onWidget || t->GetGameObject() == widget;
  if (!onWidget)
    return ::testing::AssertionFailure()
           << widget->GetName() << " is covered at (" << at.x << ", " << at.y << ") by "
           << (hit != nullptr ? hit->GetName() : std::string("nothing"));
  platform::Input::Feed(platform::InputEvent::MouseMove(at.x, at.y));
  platform::Input::Feed(platform::InputEvent::MouseDown(at.x, at.y));
  app.StepFrames(1);
  platform::Input::Feed(platform::InputEvent::MouseUp(at.x, at.y));
  app.StepFrames(1);
  return ::testing::AssertionSuccess();
}

}  // namespace plumvale::test
