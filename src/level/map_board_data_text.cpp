// The map row fields of a sub-board: board_data, road, moving, rotation, drop_block_prob, drop and
// map_param. The text comes from the server and the editor; every read checks its bounds, a part
// that does not fit is skipped with a log line, and nothing outside the 9 by 9 grid is touched.

#include <algorithm>
#include <string>

#include "level/level_log.h"
#include "level/level_text_util.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "level/map_tool_generator_menus.h"
#include "level/packet_game_map_data.h"

namespace plumvale {

using level_text::After;
using level_text::DigitAt;
using level_text::ParseInt;
using level_text::ParseIntOr0;
using level_text::SplitFirst;
using level_text::SplitView;
using level_text::StartsWith;
using quillon::gw::maptool::MapToolGeneratorSpecialKeys;

namespace {

constexpr int CELL_COUNT = LEVEL_GRID_SIZE * LEVEL_GRID_SIZE;

void Skip(std::string_view field, std::string_view part, std::string_view why) {
  std::string line = "map row ";
  line += field;
  line += ": skipped \"";
  line += part.substr(0, 40);
  line += "\" (";
  line += why;
  line += ")";
  LevelLog(line);
}

// Maps the third character of a chip code to its special kind, so "N3B" yields SimpleBomb. Any
// other letter gives nullopt and ReadBoardData then leaves powerUps alone, which is also what
// happens to the "1" of "N-1".
std::optional<Powerup> PowerupFromLetter(char letter) {
  switch (letter) {
    case 'H':
      return Powerup::ColorHBomb;
    case 'V':
      return Powerup::ColorVBomb;
    case 'B':
      return Powerup::SimpleBomb;
    case 'W':
      return Powerup::RainbowBomb;
    case 'L':
      return Powerup::CandyChip;
    case 'D':
      return Powerup::BringDownObject;
    case 'R':
      return Powerup::Chameleon;
    case 'O':
      return Powerup::OreoCracker;
    default:
      return std::nullopt;
  }
}

bool IsBringDownGoal(GoalTarget goal) {
  return goal == GoalTarget::BringDown || goal == GoalTarget::CollectCracker;
}

// Values that may only be 0 or above; -1 and other negatives leave the field at 0.
int NonNegative(std::optional<int> value) { return std::max(0, value.value_or(0)); }

}  // namespace

// The word NULL counts as no text, just as an empty string does. Each of the Read methods here
// tests this first and returns, so the fields keep the values they had before the call.
bool MapBoardData::IsAbsentField(std::string_view text) { return text.empty() || text == "NULL"; }

// board_data has to be read before drop: its G and GS tokens register the generators, and ReadDrop
// fills just those it finds registered. With the two swapped, the drop lists would be passed over
// as belonging to no generator. The other fields do not depend on each other.
MapBoardData::MapBoardData(const PacketGameMapData& packetData) {
  ReadRoad(packetData.road);
  ReadBoardData(packetData.board_data);
  ReadMoving(packetData.moving);
  ReadRotation(packetData.rotation);
  ReadDropBlockProb(packetData.drop_block_prob);
  ReadDrop(packetData.drop);
  ReadMapParam(packetData.map_param);
}

// ---------------------------------------------------------------------------------------------
// board_data

void MapBoardData::ReadBoardData(std::string_view text) {
  if (IsAbsentField(text)) return;
  // 81 commas already mean an 82nd cell. The loop walks to that first surplus cell to quote it,
  // logs it once and stops; the first 81 cells are still read below.
  if (std::count(text.begin(), text.end(), ',') >= CELL_COUNT) {
    int i = 0;
    for (std::string_view cell : SplitView(text, ',')) {
      if (i++ < CELL_COUNT) continue;
      Skip("board_data", cell, "more than 81 cells; the rest is ignored");
      break;
    }
  }
  // The index starts at -1 because it is raised at the top of the loop, ahead of the early
  // continue. Cells run row by row: cell 21 lands on x = 21 % 9 = 3 and y = 21 / 9 = 2. A text
  // with fewer cells leaves the remaining ones as they were.
  int i = -1;
  for (std::string_view cell : SplitView(text, ',')) {
    if (++i == CELL_COUNT) break;
    int x = i % LEVEL_GRID_SIZE;
    int y = i / LEVEL_GRID_SIZE;
    SplitView::Iterator token = SplitView(cell, ':').begin();
    const std::string_view content = *token;
    ++token;
    if (content == "0") {
      slots[x][y] = false;
      continue;
    }
    slots[x][y] = true;
    if (!content.empty()) {
      switch (content[0]) {
        // In chips, -1 means no chip, 0 a chip of random colour and 1 or more a fixed colour.
        // GetSlotInfoJsonFormat relies on the same ranges.
        case 'E':
          chips[x][y] = -1;
          break;
        case 'N': {
          // "N-1" has to be tested before the digit case, since its second character is a minus
          // sign and it would otherwise be reported as lacking a colour.
          if (content.size() == 3 && content.substr(1, 2) == "-1") {
            chips[x][y] = 0;
          } else if (content.size() >= 2 && content[1] >= '0' && content[1] <= '9') {
            chips[x][y] = content[1] - '0';
          } else {
            Skip("board_data", content, "chip without a colour digit");
          }
          if (content.size() > 2) {
            if (auto power = PowerupFromLetter(content[2]))
              powerUps[x][y] = static_cast<int>(*power);
          }
          break;
        }
        case 'O': {
          blocks[x][y] = MapData::GetBlockTypeFromString(content);
          if (blocks[x][y] == IBlockType::None) Skip("board_data", content, "unknown block code");
          // The order number is the piece right behind the block code. The iterator is not moved
          // past it, so if that piece is a real token instead, the loop below still handles it; a
          // plain number matches no branch there.
          if (MapData::IsNumberChocolate(blocks[x][y]) && token != std::default_sentinel) {
            inOrder[x][y] = ParseIntOr0(*token);
          }
          break;
        }
        default:
          break;  // "R" and anything else: a chip of random colour
      }
    }
    // Tokens may come in any order, but the order of the tests matters: RBN and RAIL must be tried
    // before the single letter R, and GWC before G, or the shorter test would swallow them. A
    // token that matches no branch is passed over without a log line.
    for (; token != std::default_sentinel; ++token) {
      const std::string_view code = *token;
      if (StartsWith(code, "RBN")) {
        // Five characters are the prefix and a two-digit number; a knot adds a dot and one digit.
        // "RBN12.3" therefore gives ribbon 12 and knot 3.
        if (code.size() < 5) {
          Skip("board_data", code, "ribbon without its number");
          continue;
        }
        ribbon[x][y] = NonNegative(ParseInt(code.substr(3, 2)));
        if (code.size() == 7) knot[x][y] = NonNegative(DigitAt(code, 6));
      } else if (code == "GWC") {
        glimmerwayConnect[x][y] = true;
      } else if (StartsWith(code, "YARN")) {
        yarn[x][y] = true;
        if (code.size() == 6) clothButton[x][y] = NonNegative(DigitAt(code, 5));
      } else if (StartsWith(code, "RAIL")) {
        // The next cell takes one digit for each axis and the optional image two more, so
        // "RAIL3405" leads to x 3, y 4 with image 5. The length test makes sure that the
        // characters at 4 and 5 exist before they are read.
        if (code.size() < 6) {
          Skip("board_data", code, "rail without its next cell");
          continue;
        }
        SetRailNextPosition(x, y, *DigitAt(code, 4), *DigitAt(code, 5));
        if (code.size() == 8) railImage[x][y] = NonNegative(ParseInt(code.substr(6, 2)));
      } else if (StartsWith(code, "TN")) {
        if (auto n = DigitAt(code, 2)) {
          tunnel[x][y] = *n;
        } else {
          Skip("board_data", code, "tunnel without its number");
        }
      } else if (StartsWith(code, "SAFE")) {
        safeObsSlot[x][y] = true;
      } else if (code == "MK") {
        milkTile[x][y] = true;
      } else if (code == "WH") {
        wallsH[x][y] = true;
      } else if (code == "WV") {
        wallsV[x][y] = true;
      } else if (code.empty()) {
        continue;
      } else if (code[0] == 'D') {
        if (code.size() >= 2) {
          switch (code[1]) {
            case 'R':
              dropDirection[x][y] = DropDirection::Right;
              break;
            case 'L':
              dropDirection[x][y] = DropDirection::Left;
              break;
            case 'U':
              dropDirection[x][y] = DropDirection::Up;
              break;
            case 'D':
              dropDirection[x][y] = DropDirection::Down;
              break;
            default:
              break;
          }
        }
        // The lock is a third letter: "DL" is plain left, "DLL" is left and locked.
        if (code.size() == 3 && code[2] == 'L') dropLock[x][y] = true;
      } else if (code[0] == 'G') {
        // These tokens only register the cell as a generator, with a fixed list or a weighted one;
        // ReadDrop fills in the contents later. A cell may carry both.
        if (code == "G") {
          AddGeneratorDropList(BoardPosition(x, y));
        } else if (code == "GS") {
          AddGeneratorSpecialDropList(BoardPosition(x, y));
        }
      } else if (code[0] == 'J') {
        jellyTile[x][y] = true;
      } else if (code[0] == 'O') {
        blocks[x][y] = MapData::GetBlockTypeFromString(code);
        if (blocks[x][y] == IBlockType::None) Skip("board_data", code, "unknown block code");
        if (blocks[x][y] == IBlockType::PastryBag) {
          auto parts = SplitFirst<3>(code, '.');
          // The bag's numbers follow its code after dots: "O6.2.3" sets param1 to 2 and param2 to
          // 3. With fewer than three pieces both stay as they were.
          if (parts.size() >= 3) {
            param1[x][y] = ParseIntOr0(parts[1]);
            param2[x][y] = ParseIntOr0(parts[2]);
          }
        }
      } else if (code[0] == 'R') {
        if (code.size() == 4) {
          int w = *DigitAt(code, 2);
          int h = *DigitAt(code, 3);
          if (w != 0 && h != 0) rescueGinerManSize[x][y] = GetRescueGingerManSize(w, h);
        }
      } else if (code == "B1") {
        rockCandyTile[x][y] = 1;
      } else if (code == "B2") {
        rockCandyTile[x][y] = 2;
      } else if (code == "BDS") {
        bringDownGenerator[x][y] = true;
      } else if (code == "BDE") {
        bringDownGoal[x][y] = true;
      }
    }
  }
}

// Writes one cell in the form ReadBoardData takes apart: the content, then tokens joined by ':'.
// The content must stand first, since the reader treats the first piece as content whatever it
// says. A position outside the grid gives an empty string. The goal matters for the bring-down
// markers alone.
std::string MapBoardData::GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const {
  if (!InLevelGrid(x, y)) return {};
  std::string text;
  auto add = [&text](std::string_view token) {
    if (!text.empty()) text += ':';
    text += token;
  };
  bool slot = slots[x][y];
  IBlockType block = blocks[x][y];

  // 1. content
  std::string content;
  if (!slot) {
    content = "0";
  } else {
    // These kinds do not take the chip's place in the text. The cell is written with its chip; a
    // jail is added further down as the token O1, and a ribbon comes from the ribbon array as RBN.
    if (block != IBlockType::None && block != IBlockType::Ribbon &&
        block != IBlockType::ChocolateJail && block != IBlockType::GreenSlimeChild) {
      // Kinds without a code of their own fall through to the chip, so the cell still reads back.
      content = MapData::GetBlockJsonFormat(block);
      if (!content.empty() && MapData::IsNumberChocolate(block))
        content += ":" + std::to_string(inOrder[x][y]);
    }
    if (content.empty()) {
      int chip = chips[x][y];
      int power = powerUps[x][y];
      // Power 0 with colour 0 or -1 is a plain cell and needs just R or E. Any other pair needs a
      // chip code: colour 3 with power 0 comes here, and so does colour -1 with a power.
      if (power != 0 || (chip != 0 && chip != -1)) {
        ChipType type = MapData::GetChipTypeFromPower(static_cast<Powerup>(power));
        if (type == ChipType::None) {
          // A special chip without a code: keep the chip itself.
          content = chip == -1  ? "E"
                    : chip == 0 ? "R"
                                : MapData::GetChipJsonFormat(ChipType::SimpleChip, chip);
        } else {
          // A special chip never sits on a cell without a chip; it reads back over a random colour.
          content = MapData::GetChipJsonFormat(type, chip == -1 ? 0 : chip);
        }
      } else {
        content = chip == -1 ? "E" : "R";
      }
    }
  }
  text = content;
  // If the content came back empty, the first token would slip into its place and be read as
  // content. R keeps that place filled.
  if (text.empty()) text = "R";

  BoardPosition pos(x, y);
  if (slot) {
    // 2. generators; a cell with both kinds keeps both
    bool fixedList = dicGeneratorDropBlock.contains(pos);
    bool weighted = dicGeneratorSpecialDropBlock.contains(pos);
    if (fixedList && weighted) {
      add("G");
      add("GS");
    } else if (weighted) {
      add("GS");
    } else if (fixedList) {
      add("G");
    }
    // 3. drop direction
    DropDirection dir = dropDirection[x][y];
    bool locked = dropLock[x][y];
    std::string drop;
    // Down is the default and is left out unless the cell is locked, when "DD" is needed to carry
    // the L. Locked cells end as DRL, DUL, DLL or DDL, and the reader knows the lock by the length
    // of three.
    switch (dir) {
      case DropDirection::Right:
        drop = "DR";
        break;
      case DropDirection::Up:
        drop = "DU";
        break;
      case DropDirection::Left:
        drop = "DL";
        break;
      default:
        drop = locked ? "DD" : "";
        break;
    }
    if (!drop.empty() && locked) drop += "L";
    if (!drop.empty()) add(drop);
    // 4. the block that holds the chip, and the pastry bag's numbers
    if (block == IBlockType::ChocolateJail) add("O1");
    // The block code in the content carries no numbers, so the bag is named a second time together
    // with them. Values 4 and 0 add "O6.4.0"; two zeros add nothing.
    if (block == IBlockType::PastryBag && (param1[x][y] != 0 || param2[x][y] != 0)) {
      add("O6." + std::to_string(param1[x][y]) + "." + std::to_string(param2[x][y]));
    }
    // 5. rescue figure anchor
    RescueGingerManSize size = rescueGinerManSize[x][y];
    int w = GetRescueGingerManSizeWidth(size);
    int h = GetRescueGingerManSizeHeight(size);
    if (w > 0 && h > 0) add("RB" + std::to_string(w) + std::to_string(h));
  }
  // 6.-8. tiles
  if (rockCandyTile[x][y] > 0) add("B" + std::to_string(rockCandyTile[x][y]));
  if (jellyTile[x][y]) add("J");
  if (milkTile[x][y]) add("MK");
  if (slot) {
    // 9. bring-down markers
    if (IsBringDownGoal(goalTarget)) {
      if (bringDownGenerator[x][y]) {
        add("BDS");
      } else if (bringDownGoal[x][y]) {
        add("BDE");
      }
    }
    // 10. rail
    if (rail[x][y]) {
      // A rail cell without a stored next position writes no token, because the reader rejects
      // RAIL without its two digits.
      auto next = dicRailNextPosition.find(pos);
      if (next != dicRailNextPosition.end()) {
        std::string token =
            "RAIL" + std::to_string(next->second.x) + std::to_string(next->second.y);
        if (railImage[x][y] > 0) token += level_text::TwoDigits(railImage[x][y]);
        add(token);
      }
    }
    // 11.-14.
    if (safeObsSlot[x][y]) add("SAFE");
    if (tunnel[x][y] > 0) add("TN" + std::to_string(tunnel[x][y]));
    if (ribbon[x][y] > 0) {
      std::string token = "RBN" + level_text::TwoDigits(ribbon[x][y]);
      // The dot brings the token to the seven characters by which the reader knows that a knot
      // digit follows.
      if (knot[x][y] > 0) token += "." + std::to_string(knot[x][y]);
      add(token);
    }
    if (yarn[x][y]) {
      std::string token = "YARN";
      if (clothButton[x][y] > 0) token += "." + std::to_string(clothButton[x][y]);
      add(token);
    }
    if (glimmerwayConnect[x][y]) add("GWC");
  }
  // 15.-16. walls
  if (wallsH[x][y]) add("WH");
  if (wallsV[x][y]) add("WV");
  return text;
}

// Rows form the outer loop so that the text runs in the order ReadBoardData counts in, with x
// changing fastest. The reserved three characters a cell are a starting size, not a limit.
std::string MapBoardData::GetBoardJsonFormat(GoalTarget goalTarget) const {
  std::string text;
  text.reserve(CELL_COUNT * 3);
  for (int y = 0; y < MapData::MaxHeight; ++y) {
    for (int x = 0; x < MapData::MaxWidth; ++x) {
      if (x > 0 || y > 0) text += ',';
      text += GetSlotInfoJsonFormat(x, y, goalTarget);
    }
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// road

void MapBoardData::ReadRoad(std::string_view text) {
  if (IsAbsentField(text)) return;
  auto parts = SplitFirst<2>(text, ':');
  // Each half is read on its own, so "34:-1-1" sets the entrance to x 3, y 4 and leaves the exit
  // fields untouched. Nothing is stored unless both digits are there, which keeps a gate from
  // being half set.
  auto gate = [](std::string_view part, int& gx, int& gy) {
    if (part.size() > 2) return;  // "-1-1": no gate
    auto px = DigitAt(part, 0);
    auto py = DigitAt(part, 1);
    if (!px || !py) {
      Skip("road", part, "gate without both coordinates");
      return;
    }
    gx = *px;
    gy = *py;
  };
  gate(parts[0], gateEnterX, gateEnterY);
  if (parts.size() > 1) gate(parts[1], gateExitX, gateExitY);
}

std::string MapBoardData::GetRoadJsonFormat() const {
  return std::to_string(gateEnterX) + std::to_string(gateEnterY) + ":" + std::to_string(gateExitX) +
         std::to_string(gateExitY);
}

// ---------------------------------------------------------------------------------------------
// moving and rotation

void MapBoardData::ReadMoving(std::string_view text) {
  if (IsAbsentField(text)) return;
  for (std::string_view entry : SplitView(text, ',')) {
    if (entry.empty()) continue;
    auto parts = SplitFirst<2>(entry, ':');
    // Coordinates on this grid fit in one digit, so "1236:22" is read as 1,2 and 3,6 with the size
    // 2 by 2. Both lengths are tested before the six digits are read; a bad entry is skipped and
    // the ones after it still count.
    if (parts.size() < 2 || parts[0].size() < 4 || parts[1].size() < 2) {
      Skip("moving", entry, "area needs sxsytxty:wh");
      continue;
    }
    listMovingSlot.emplace_back(*DigitAt(parts[0], 0), *DigitAt(parts[0], 1), *DigitAt(parts[0], 2),
                                *DigitAt(parts[0], 3), *DigitAt(parts[1], 0),
                                *DigitAt(parts[1], 1));
  }
}

void MapBoardData::ReadRotation(std::string_view text) {
  if (IsAbsentField(text)) return;
  for (std::string_view entry : SplitView(text, ',')) {
    if (entry.empty()) continue;
    auto parts = SplitFirst<2>(entry, ':');
    if (parts.size() < 2 || parts[0].size() < 2 || parts[1].size() < 2) {
      Skip("rotation", entry, "area needs cxcy:sizeC or cxcy:sizeR");
      continue;
    }
    // "44:3C" gives position 4,4 and size 3. The first argument tells whether the size is even, so
    // it is false for 3 and true for 2. A letter other than C is taken as the R form.
    int size = *DigitAt(parts[1], 0);
    listRotationSlot.emplace_back(size % 2 == 0, *DigitAt(parts[0], 0), *DigitAt(parts[0], 1), size,
                                  parts[1][1] == 'C');
  }
}

std::string MapBoardData::GetMovingJsonFormat() const {
  std::string text;
  for (const auto& area : listMovingSlot) {
    if (!text.empty()) text += ',';
    text += area.GetJsonFormat();
  }
  return text;
}

std::string MapBoardData::GetRotaitonJsonFormat() const {
  std::string text;
  for (const auto& area : listRotationSlot) {
    if (!text.empty()) text += ',';
    text += area.GetJsonFormat();
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// drop_block_prob

void MapBoardData::ReadDropBlockProb(std::string_view text) {
  if (IsAbsentField(text)) return;
  size_t i = 0;
  for (std::string_view value : SplitView(text, ',')) {
    // Weights are matched by position. Once the array is full, the next value is logged and the
    // rest ignored; a shorter text leaves the last weights as they were.
    if (i == dropBlockProb.size()) {
      Skip("drop_block_prob", text, "more than six weights");
      break;
    }
    dropBlockProb[i++] = ParseIntOr0(value);
  }
}

std::string MapBoardData::GetDropBlockProbJsonFormat() const {
  std::string text;
  // Zero weights are written too, because leaving one out would shift those behind it to a wrong
  // position.
  for (size_t i = 0; i < dropBlockProb.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(dropBlockProb[i]);
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// drop

void MapBoardData::ReadDrop(std::string_view text) {
  if (IsAbsentField(text)) return;
  for (std::string_view entry : SplitView(text, ',')) {
    // An "xy=" with nothing behind it names no drop. The empty piece after a trailing comma, which
    // GetDropJsonFormat can write, ends here as well.
    if (entry.size() <= 3) continue;
    // The head runs to the first ':' or takes in the whole entry if there is none. Its length is
    // checked before the prefix is cut, since cutting more characters than the first part has is
    // undefined.
    const std::string_view head = entry.substr(0, entry.find(':'));
    if (StartsWith(entry, "GS|")) {
      if (head.size() < 6) {
        Skip("drop", entry, "weighted entry needs GS|xy=");
        continue;
      }
      auto it =
          dicGeneratorSpecialDropBlock.find(BoardPosition(*DigitAt(entry, 3), *DigitAt(entry, 4)));
      if (it == dicGeneratorSpecialDropBlock.end()) continue;  // no weighted generator on that cell
      bool first = true;
      // "GS|xy=" is six characters long and belongs to the first part alone, so it is cut once. In
      // "GS|37=A-5:B-2" the parts become "A-5" and "B-2", for the generator at x 3, y 7.
      for (std::string_view part : SplitView(entry, ':')) {
        if (first) part.remove_prefix(6);
        first = false;
        auto codeAndWeight = SplitFirst<2>(part, '-');
        // The place in dropBlocks comes from the code and not from the position in the text, so
        // the parts may stand in any order and a repeated code overwrites the earlier one. A
        // negative index must be refused before it reaches the array.
        int index = MapToolGeneratorSpecialKeys::GetGeneratorSpecialBlockIndex(codeAndWeight[0]);
        if (codeAndWeight.size() < 2 || index < 0) {
          Skip("drop", part, "weighted entry needs a code of the table, '-' and a weight");
          continue;
        }
        auto& slot = it->second.dropBlocks[index];
        slot.chipType = MapData::GetChipTypeFromString(codeAndWeight[0]);
        slot.chipColor = MapData::GetChipColorFromString(codeAndWeight[0]);
        slot.prob = ParseIntOr0(codeAndWeight[1]);
      }
    } else {
      if (head.size() < 3) {
        Skip("drop", entry, "fixed-list entry needs xy=");
        continue;
      }
      auto it = dicGeneratorDropBlock.find(BoardPosition(*DigitAt(entry, 0), *DigitAt(entry, 1)));
      if (it == dicGeneratorDropBlock.end()) continue;  // no fixed-list generator on that cell
      if (std::count(entry.begin(), entry.end(), ':') >= MapData::MaxDropList)
        Skip("drop", entry, "more than seven entries");
      size_t j = 0;
      for (std::string_view part : SplitView(entry, ':')) {
        if (j == static_cast<size_t>(MapData::MaxDropList)) break;
        if (j == 0) part.remove_prefix(3);
        // The position is taken before the test for "0", so a skipped part still uses up its
        // place: in "37=0:N2" the second part lands at index 1 and entry 0 stays as it was.
        const size_t at = j++;
        if (part == "0") continue;
        const ChipType type = MapData::GetChipTypeFromString(part);
        // Read as the editor reads it: no chip kind, which refills a plain chip and writes "0".
        if (type == ChipType::None) {
          LevelLog("map row drop: \"" + std::string(part.substr(0, 40)) +
                   "\" names no chip kind; the entry drops a plain chip");
        }
        it->second.dropBlocks[at] = MapDataDropBlock(type, MapData::GetChipColorFromString(part));
      }
    }
  }
}

std::string MapBoardData::GetGeneratorDropJsonFormat() const {
  std::string text;
  for (const auto& [pos, generator] : dicGeneratorDropBlock) {
    std::string entry = generator.GetJsonFormat();
    if (entry.empty()) continue;
    if (!text.empty()) text += ',';
    text += entry;
  }
  return text;
}

std::string MapBoardData::GetGeneratorSpecialDropJsonFormat() const {
  std::string text;
  for (const auto& [pos, generator] : dicGeneratorSpecialDropBlock) {
    text += generator.GetJsonFormat();
    text += ',';
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// Both kinds can share one field because ReadDrop tells them apart by the "GS|" prefix. With fixed
// lists and no weighted ones the text ends in a comma, whose empty last piece ReadDrop passes
// over.
std::string MapBoardData::GetDropJsonFormat() const {
  std::string fixedList = GetGeneratorDropJsonFormat();
  std::string weighted = GetGeneratorSpecialDropJsonFormat();
  if (!fixedList.empty()) return fixedList + "," + weighted;
  return weighted;
}

// ---------------------------------------------------------------------------------------------
// map_param

void MapBoardData::ReadMapParam(std::string_view text) {
  if (IsAbsentField(text)) return;
  for (std::string_view entry : SplitView(text, '/')) {
    // Entries with other names are ignored without a log line. If several tutorial entries are
    // well formed, the last one wins.
    if (!StartsWith(entry, "Tutorial")) continue;
    auto parts = SplitFirst<2>(entry, ':');
    if (parts.size() != 2) {
      Skip("map_param", entry, "tutorial entry needs Tutorial:x1,y1,x2,y2");
      continue;
    }
    auto values = SplitFirst<4>(parts[1], ',');
    if (values.size() != 4) {
      Skip("map_param", entry, "tutorial entry needs four values");
      continue;
    }
    tutorial1X = ParseIntOr0(values[0]);
    tutorial1Y = ParseIntOr0(values[1]);
    tutorial2X = ParseIntOr0(values[2]);
    tutorial2Y = ParseIntOr0(values[3]);
  }
}

std::string MapBoardData::GetMapParamJsonFormat() const {
  // A -1 in one of the four marks the tutorial cells as not set, and the whole entry is left out.
  // Cells 1,2 and 3,4 give "Tutorial:1,2,3,4".
  if (tutorial1X == -1 || tutorial1Y == -1 || tutorial2X == -1 || tutorial2Y == -1) return {};
  return "Tutorial:" + std::to_string(tutorial1X) + "," + std::to_string(tutorial1Y) + "," +
         std::to_string(tutorial2X) + "," + std::to_string(tutorial2Y);
}

}  // namespace plumvale
