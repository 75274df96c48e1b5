#pragma once

#include "platform/runtime/object.h"
#include "platform/ui/button.h"

namespace plumvale {

// A button whose normal and disabled states swap whole objects instead of tinting.
class ButtonActiveObject : public platform::Button {
 public:
  platform::Ref<platform::GameObject> ObjNormalState;
  platform::Ref<platform::GameObject> ObjDisabledState;

 protected:
  void Start() override;
  void DoStateTransition(SelectionState state) override;
};

}  // namespace plumvale
