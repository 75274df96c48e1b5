#pragma once

#include <functional>
#include <string>

#include "level/i_block_type.h"

namespace plumvale {

class BlockInterface;
class BoardManager;

// How the board creates the blocker of a cell: which template, how its object is named,
// and in which order it is bound. The blocker kinds register what only they know (the
// list they join, their parameters, their own set-up); the board runs the steps.
class BlockFactory {
 public:
  enum class BindOrder {
    // SetBlock, then slot, then Initialize.
    BlockSlotInitialize,
    // slot, Initialize, then SetBlock.
    SlotInitializeBlock,
  };

  struct Spec {
    std::string templateName;  // empty: the kind creates nothing here
    std::string namePrefix;
    BindOrder order = BindOrder::BlockSlotInitialize;
    bool reactivateBeforeNaming = false;
    bool setBlockTypeFromKind = false;
    bool digBlank = false;
    bool rescueFriend = false;
  };

  using Hook = std::function<void(BoardManager& board, BlockInterface& block, int x, int y)>;
  struct KindHooks {
    // Runs after the object is found and before it is bound (lists, parameters).
    Hook beforeBind;
    // Replaces the blocker's own Initialize in the binding.
    Hook initialize;
  };

  // The creation table of the kinds the board creates.
  static Spec SpecOf(IBlockType kind);
  static void Register(IBlockType kind, KindHooks hooks);
  static const KindHooks* HooksOf(IBlockType kind);
  static void ClearRegistrations();
};

}  // namespace plumvale
