// Fuzzes the board_data reader: first line the level's goal number, then the cell text.

#include <cstdint>

#include "level/level_text_util.h"
#include "level/map_board_data.h"
#include "level_fuzz_common.h"

using namespace plumvale;

// Reads a board from the cell text, writes it out, reads that into a second board and expects the
// second writing to match the first. The raw input itself need not match.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto lines = fuzz::Lines(data, size, 2);
  auto goal = static_cast<GoalTarget>(level_text::ParseIntOr0(lines[0]));
  MapBoardData board;
  board.ReadBoardData(lines[1]);
  std::string first = board.GetBoardJsonFormat(goal);
  MapBoardData again;
  again.ReadBoardData(first);
  fuzz::ExpectStable(first, again.GetBoardJsonFormat(goal), "board_data");
  // Runs one cell past each edge, so lookups outside 0 to 8 are exercised too.
  for (int x = -1; x <= 9; ++x) {
    for (int y = -1; y <= 9; ++y) {
      (void)board.GetSlot(x, y);
      (void)board.GetChip(x, y);
    }
  }
  return 0;
}
