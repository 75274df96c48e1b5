/*
 * Turns hits into rising milk and clears the cartons once the target height is reached. BlockCrush
 * raises the shared height in GameMain and has the board add a row; the carton that reaches the
 * target sets the cracker flag and removes bells and cartons for the whole board.
 */
#include "pieces/blocks/milk_carton.h"

#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void MilkCarton::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
}

void MilkCarton::BlockCrush(int, int) {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || destroying) return;
  ++gm->curOreoMilkHeight;
  BoardManager* board = BoardManager::main;
  if (board != nullptr) board->GenerateMilkTileRow(gm->curOreoMilkHeight);
  // Two hits in one event raise the milk by two rows, so the target may be passed, not met.
  if (gm->curOreoMilkHeight < gm->targetOreoMilkHeight) return;
  destroying = true;
  gm->canMakeOreoCracker = true;
  if (board == nullptr) {
    DestroyMilkCarton();
    return;
  }
  for (auto& bell : board->listCowBell) {
    if (bell) platform::Destroy(bell.Get());
  }
  board->listCowBell.clear();
  // Works from a copy, so a carton leaving the board can't disturb the list being walked.
  std::vector<platform::Ref<MilkCarton>> cartons(board->listMilkCarton.begin(),
                                                 board->listMilkCarton.end());
  board->listMilkCarton.clear();
  for (auto& carton : cartons) {
    if (carton) carton->DestroyMilkCarton();
  }
}

void MilkCarton::DestroyMilkCarton() { LeaveBoard(false); }

}  // namespace plumvale
