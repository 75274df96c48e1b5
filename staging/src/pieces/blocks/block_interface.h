#pragma once

#include <cstdint>
#include <string>

#include "level/i_block_type.h"
#include "pieces/animation_object.h"
#include "pieces/blocks/block_rules.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

class Slot;

// Base of every blocker that stands on a cell as its block. Hits reach it through BlockCrush;
// boosters ask its permissions; Crush marks it as going and clears its grid entry.
class BlockInterface : public AnimationObject {
public:
    IBlockType blockType = IBlockType::None;
    bool destroying = false;
    // Name of the crush-effect template in the game-playing pool; empty when the blocker has none.
    std::string CrushEffectTemplate;
    // The cell the blocker stands on; whoever binds it sets this.
    platform::Ref<Slot> slot;

    virtual bool EnableBoosterHammer() const = 0;
    virtual bool EnableBoosterCandyCrane() const = 0;
    virtual bool EnableBoosterCandyPack() const = 0;
    virtual void Initialize() = 0;
    virtual void BlockCrush(int fromCrushId, int subId) = 0;
    virtual bool CanBeCrushedByNearSlot() const = 0;

    // Marks the blocker as going: destroying, and its grid entry becomes None. It stays bound.
    void Crush();
    platform::GameObject* GetCrushPoolObject();
    void DespawnCrushPoolObject(platform::GameObject* despawnObj, float despawnTime);

    void OnDespawned() override;

protected:
    // One crush effect per blocker of the first sub-board waits in the pool.
    void Awake() override;

    // The common way off the board: Crush, the cell takes falling chips again, the cell lets go of
    // the block, shadows are recomputed and the object is destroyed.
    void LeaveBoard(bool rescueCheck);
    // The rule row of this blocker's class, for the permissions it answers from the table.
    const BlockRules::Rule* Rule(const char* className) const { return BlockRules::ForClass(className); }
    static int CurrentEventCount();
};

}  // namespace plumvale
