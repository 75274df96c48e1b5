/*
 * Holds one board cell's links to its neighbours, its chip and block, and the pause state of its
 * gravity. Awake finds the components on the same object, Initialize links the neighbours, and
 * walls come after that because they cut links again. SetChip and SetBlock also write the current
 * board data, which keeps its grids in step with the scene. The drop getters read directions
 * relative to dropDirection through DropFrame.
 */
#include "board/slot.h"

#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "core/spawn/content_assistant.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

namespace {
MapBoardData* CurrentBoardData() {
  return BoardManager::main != nullptr ? BoardManager::main->boardData : nullptr;
}
}  // namespace

void Slot::Awake() {
  slotForChip = GetGameObject()->GetComponent<SlotForChip>();
  slotGravity = GetGameObject()->GetComponent<SlotGravity>();
  SlotSpriteRenderer = FindSlotRenderer(*GetGameObject());
}

// Works once per slot: a second pass would restore the links that SetWall has cut and clear both
// wall masks.
void Slot::Initialize() {
  if (initialized) return;
  for (Side side : UtilManager::allSides) {
    nearSlot[static_cast<size_t>(side)] =
        BoardManager::main != nullptr ? BoardManager::main->GetNearSlot(x, y, side) : nullptr;
  }
  for (Side side : UtilManager::straightSides) {
    wallMask[static_cast<size_t>(side)] = false;
    dropWallMask[static_cast<size_t>(side)] = false;
  }
  if (MapData::main != nullptr && (MapData::main->target == GoalTarget::Glimmerway ||
                                   MapData::main->target == GoalTarget::CollectCracker)) {
    if (ContentAssistant::main != nullptr) {
      if (platform::GameObject* layer = ContentAssistant::main->GetItem("MilkLayer")) {
        layer->GetTransform().SetParent(&GetTransform(), false);
        layer->GetTransform().SetLocalPosition({});
        milkLayerObject = layer;
        MilkLayer = FindSlotRenderer(*layer);
        SetRendererEnabled(MilkLayer, false);
        if (layer->GetTransform().ChildCount() > 0) {
          layer->GetTransform().GetChild(0)->GetGameObject()->SetActive(false);
        }
      }
    }
  }
  isPausingGravity = false;
  initialized = true;
}

Chip* Slot::GetChip() const { return slotForChip != nullptr ? slotForChip->chip.Get() : nullptr; }

// Without a holder nothing is written, so the grid does not record a chip the slot cannot hold.
// Null clears the cell and stores -1. A slot outside the level grid still takes the chip but
// leaves no record.
void Slot::SetChip(Chip* chip) {
  if (slotForChip == nullptr) return;
  MapBoardData* data = CurrentBoardData();
  if (chip == nullptr) {
    if (data != nullptr && InLevelGrid(x, y)) data->chips[x][y] = -1;
    slotForChip->chip.Reset();
    return;
  }
  if (data != nullptr && InLevelGrid(x, y)) data->chips[x][y] = chip->id;
  slotForChip->SetChip(chip);
}

BlockInterface* Slot::GetBlock() const { return block.Get(); }

// Null records None in the grid and drops the reference; the former block's parent is not changed
// here.
void Slot::SetBlock(BlockInterface* b) {
  IBlockType kind = IBlockType::None;
  if (b != nullptr) {
    b->GetTransform().SetParent(&GetTransform(), true);
    kind = b->blockType;
  }
  MapBoardData* data = CurrentBoardData();
  if (data != nullptr && InLevelGrid(x, y)) data->blocks[x][y] = kind;
  block = b;
}

// Cuts the link from both sides, fetching the neighbour while this slot's own link still stands.
// Only this slot's wallMask is marked, and diagonal links stay.
void Slot::SetWall(Side side) {
  wallMask[static_cast<size_t>(side)] = true;
  if (Slot* n = (*this)[side]) {
    n->nearSlot[static_cast<size_t>(UtilManager::MirrorSide(side))].Reset();
  }
  nearSlot[static_cast<size_t>(side)].Reset();
}

// Unlike SetWall, this leaves the neighbour links intact. IsExistDropWall reports the mark only
// while the side matches the cell's drop direction.
void Slot::SetDropWall(Side side) { dropWallMask[static_cast<size_t>(side)] = true; }

// The member pointer picks which side of the frame to use. For a cell that drops Right, down is
// Side::Right and up is Side::Left. Null is caught before it can serve as an index.
Slot* Slot::FrameNeighbour(Side DropFrame::*side) const {
  const Side s = DropFrame::Of(static_cast<int>(dropDirection)).*side;
  return s == Side::Null ? nullptr : (*this)[s];
}

Slot* Slot::GetNearSlotDropUp() const { return FrameNeighbour(&DropFrame::up); }
Slot* Slot::GetNearSlotDropDown() const { return FrameNeighbour(&DropFrame::down); }
Slot* Slot::GetNearSlotDropLeft() const { return FrameNeighbour(&DropFrame::left); }
Slot* Slot::GetNearSlotDropRight() const { return FrameNeighbour(&DropFrame::right); }
Slot* Slot::GetNearSlotDropDownLeft() const { return FrameNeighbour(&DropFrame::downLeft); }
Slot* Slot::GetNearSlotDropDownRight() const { return FrameNeighbour(&DropFrame::downRight); }
Side Slot::GetSideSlotHead() const { return DropFrame::Of(static_cast<int>(dropDirection)).up; }

bool Slot::IsExistDropWall() const {
  const Side down = DropFrame::Of(static_cast<int>(dropDirection)).down;
  return down != Side::Null && dropWallMask[static_cast<size_t>(down)];
}

// Goes by the neighbours' drop directions, not this cell's own as GetNearSlotDropUp does. If the
// cell above drops Down and the left one drops Right, both lead here and the one above wins by
// table order.
Slot* Slot::GetNearSlotDropHead() const {
  struct Feeder {
    Side side;
    DropDirection into;
  };
  constexpr Feeder feeders[] = {{Side::Top, DropDirection::Down},
                                {Side::Bottom, DropDirection::Up},
                                {Side::Right, DropDirection::Left},
                                {Side::Left, DropDirection::Right}};
  for (const Feeder& f : feeders) {
    Slot* n = (*this)[f.side];
    if (n != nullptr && n->dropDirection == f.into) return n;
  }
  return nullptr;
}

bool Slot::GetShadow() const { return slotGravity != nullptr && slotGravity->shadow; }

// Tells whether a chip can still arrive from upstream by following the feeders. A cell with its
// gravity off or paused ends the search with false, even if it holds a chip, because gravity is
// tested first. Running out of feeders gives false, and coming back to h0 gives true.
bool Slot::GetChipShadow() const {
  const Slot* h0 = GetNearSlotDropHead();
  const Slot* current = h0;
  // A feeder chain never has more cells than the board; the bound guards a chain that
  // loops without passing h0 again.
  for (int steps = 0; current != nullptr && steps <= 81; ++steps) {
    if (!current->gravity || current->isPausingGravity) return false;
    if (current->GetChip() != nullptr) return true;
    current = current->GetNearSlotDropHead();
    if (current == h0) return true;
  }
  return false;
}

// A time of 0 or less pauses until ResumeGravity. The earlier timer is stopped first, otherwise it
// could end the new pause too soon.
void Slot::PauseGravity(float time) {
  if (pauseTimer) StopRoutine(pauseTimer);
  pauseTimer = {};
  isPausingGravity = true;
  if (time > 0.0f) {
    isInfinityPauseGravity = false;
    pauseTimer = StartRoutine(PauseTimer(time));
  } else {
    isInfinityPauseGravity = true;
  }
}

platform::Routine Slot::PauseTimer(float time) {
  co_await platform::Seconds(time);
  if (!isInfinityPauseGravity) isPausingGravity = false;
}

void Slot::ResumeGravity() {
  if (pauseTimer) StopRoutine(pauseTimer);
  pauseTimer = {};
  isPausingGravity = false;
  isInfinityPauseGravity = false;
}

void Slot::SetSlotBackground(int index) {
  if (BoardManager::main == nullptr) return;
  SetRendererSprite(SlotSpriteRenderer, BoardManager::main->SlotBackgroundSprite(index));
}

void Slot::SetPositionByGrid() {
  if (BoardManager::main != nullptr)
    GetTransform().SetPosition(BoardManager::main->GetSlotPosition(x, y));
}

// Only the coordinate and the position change. The nearSlot links stay, and Initialize does not
// renew them once it has run.
void Slot::Dig() {
  ++y;
  SetPositionByGrid();
}

}  // namespace plumvale
