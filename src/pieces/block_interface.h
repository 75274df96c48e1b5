#pragma once

#include <string>

#include "level/i_block_type.h"
#include "pieces/animation_object.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

class Slot;

// Base of every blocker that stands on a cell as its block. Hits reach it through BlockCrush;
// boosters ask its permissions (each kind answers from BlockRules); Crush marks it as going.
class BlockInterface : public AnimationObject {
 public:
  IBlockType blockType = IBlockType::None;
  bool destroying = false;
  // Name of the crush-effect template in the game-playing pool; empty when the blocker has none.
  std::string CrushEffectTemplate;
  // The cell the blocker stands on; whoever binds it sets this (SetBlock does not).
  platform::Ref<Slot> slot;

  // What the boosters may do to this blocker.
  virtual bool EnableBoosterHammer() const { return true; }
  virtual bool EnableBoosterCandyCrane() const { return true; }
  virtual bool EnableBoosterCandyPack() const { return true; }
  virtual void Initialize() {}
  // A hit; the kind decides whether it counts.
  virtual void BlockCrush(int fromCrushId, int subId) {
    (void)fromCrushId;
    (void)subId;
  }
  // Whether a crush of a straight neighbour that holds no blocker hits this blocker too.
  virtual bool CanBeCrushedByNearSlot() const { return false; }

  Slot* GetSlot() const;
  // The blocker is carried to another cell (a rail step): it stands there from now on.
  virtual void MoveToSlot(Slot* to);

  // Marks the blocker as going: destroying, and the sub-board's block grid at its cell becomes
  // None. It stays bound to the cell.
  void Crush();
  // An instance of the crush effect from the game-playing pool, or null without one.
  platform::GameObject* GetCrushPoolObject();
  void DespawnCrushPoolObject(platform::GameObject* despawnObj, float despawnTime);

  void OnDespawned() override;

 protected:
  // On the first sub-board each blocker with a crush effect puts one ready instance in the pool.
  void Awake() override;

  // The common way off the board: Crush, the cell takes chips again and lets go of the block,
  // shadows are recomputed and the object is destroyed; jails and drinks then ask whether a
  // rescue figure under the cell is free.
  void LeaveBoard(bool rescueCheck);
  // The board event counter, 0 without a level controller.
  static int CurrentEventCount();
};

}  // namespace plumvale
