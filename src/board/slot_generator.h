#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace plumvale {

struct MapDataGeneratorSpecialDrop;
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
  // Sets the row's totalProb from its weights. A row whose weights no draw can take (their sum
  // is negative or beyond 32 bits) is refused: its weights are cleared, so the cell refills with
  // plain chips of random colours, and a log line names the cell.
  static void SetTotalProb(MapDataGeneratorSpecialDrop& gen);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { Step(); }

 private:
  bool MakeBringDown(int x, int y, platform::Vec3 p);
  bool MakeWeighted(int x, int y, platform::Vec3 p);
  bool MakeFromList(int x, int y, platform::Vec3 p);
  // The chip just made starts outside the board.
  void ClipNewChip();
  void ReportSmallCandyEntries() const;
};

}  // namespace plumvale
