#pragma once

#include <string>

#include "level/i_block_type.h"
#include "pieces/animation_object.h"

namespace plumvale {

class Slot;

// Base of every blocker that stands on a cell. The kinds fill in how they take hits.
class BlockInterface : public AnimationObject {
public:
    IBlockType blockType = IBlockType::None;
    bool destroying = false;
    std::string CrushEffectTemplate;
    platform::Ref<Slot> slot;

    // What the boosters may do to this blocker.
    virtual bool EnableBoosterHammer() const { return true; }
    virtual bool EnableBoosterCandyCrane() const { return true; }
    virtual bool EnableBoosterCandyPack() const { return true; }
    virtual void Initialize() {}
    // A hit; the kind decides whether it counts.
    virtual void BlockCrush(int fromCrushId, int subId) { (void)fromCrushId; (void)subId; }
    // Whether a match next to the cell hits this blocker.
    virtual bool CanBeCrushedByNearSlot() const { return false; }

    Slot* GetSlot() const { return slot.Get(); }
};

}  // namespace plumvale
