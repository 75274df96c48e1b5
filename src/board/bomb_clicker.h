#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace plumvale {

// A development aid of `plumvale --board N`, which has no swap input: a click on a special chip
// sets it off, as a new board event, so its blast, the falls and the refill can be watched.
class BombClicker : public platform::Component {
 public:
  // Fires the special chip of the cell within half a cell of a world point; true when one fired.
  static bool FireAt(platform::Vec3 world);

 protected:
  void Update() override;
};

}  // namespace plumvale
