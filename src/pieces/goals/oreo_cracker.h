#pragma once

#include "pieces/chip.h"
#include "platform/routine/routine.h"

namespace plumvale {

// The cracker of the cracker goal: falls like a bring-down item and is collected the moment its
// holder is an exit cell, still moving or not, without a flight.
class OreoCracker : public Chip {
 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine CollectRoutine();
};

}  // namespace plumvale
