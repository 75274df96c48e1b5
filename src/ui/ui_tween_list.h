#pragma once

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/tween/ui_tweener.h"

namespace plumvale {

// The UI tweens a popup or panel plays when it opens and when it closes.
class UITweenList : public platform::Component {
 public:
  std::vector<platform::Ref<platform::UITweener>> m_listTweenOpen;
  std::vector<platform::Ref<platform::UITweener>> m_listTweenClose;

  // Every tween of the list rewound and enabled, so each plays from its own delay.
  void PlayTweenListOpen();
  void PlayTweenListClose();

 protected:
  void Awake() override;
};

class UITweenListPlayer : public platform::Component {
 public:
  std::vector<platform::Ref<UITweenList>> arrUITweenList;
  void PlayTweenListOpen();
  void PlayTweenListClose();
};

}  // namespace plumvale
