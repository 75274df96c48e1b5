#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace plumvale {

class Slot;
class SlotForChip;

// Refills a generator cell: whenever the cell is empty and gravity is allowed, a new chip appears
// one cell upstream and falls in.
class SlotGenerator : public platform::Component {
 public:
  int generatorDropIndex = 0;
  Slot* slot = nullptr;
  SlotForChip* slotForChip = nullptr;
  platform::Vec3 vCreateOffset{};

  // One refill step; the scene runtime calls it once per frame.
  void Step();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { Step(); }

 private:
  bool MakeBringDown(int x, int y, platform::Vec3 p);
  bool MakeWeighted(int x, int y, platform::Vec3 p);
  bool MakeFromList(int x, int y, platform::Vec3 p);
};

}  // namespace plumvale
