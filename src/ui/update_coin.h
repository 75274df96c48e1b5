#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace plumvale {

// The coin label: shows the balance at the end of every frame unless coins are still on their
// way (UIManager::holdOnUpdateCoin).
class UpdateCoin : public platform::Component {
 public:
  platform::Ref<platform::Text> label;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace plumvale
