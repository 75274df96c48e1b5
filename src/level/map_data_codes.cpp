// Chip codes, block codes and the kind tables of the level data.

#include <array>
#include <utility>

#include "level/level_text_util.h"
#include "level/map_data.h"

namespace plumvale {

using level_text::ParseInt;
using level_text::SplitFirst;

// GetBlockLayerNo builds on this answer, giving 2 for these two kinds and 1 for the rest, so a
// kind added here also moves to layer 2.
bool MapData::IsBlockTypeIncludingChip(IBlockType type) {
  return type == IBlockType::ChocolateJail || type == IBlockType::GreenSlimeChild;
}

int MapData::GetBlockLayerNo(IBlockType type) { return IsBlockTypeIncludingChip(type) ? 2 : 1; }

// Compares enum values, so the NumberChocolate kinds must stay consecutive in IBlockType. Both
// ends of the range count as inside.
bool MapData::IsNumberChocolate(IBlockType type) {
  int v = static_cast<int>(type);
  return v >= static_cast<int>(IBlockType::NumberChocolate) &&
         v <= static_cast<int>(IBlockType::NumberChocolate_6);
}

// Powerup::None means a plain chip, while a power without a case here gives ChipType::None.
ChipType MapData::GetChipTypeFromPower(Powerup power) {
  switch (power) {
    case Powerup::None:
      return ChipType::SimpleChip;
    case Powerup::SimpleBomb:
      return ChipType::SimpleBomb;
    case Powerup::RainbowBomb:
      return ChipType::RainbowBomb;
    case Powerup::ColorHBomb:
      return ChipType::HBomb;
    case Powerup::ColorVBomb:
      return ChipType::VBomb;
    case Powerup::CandyChip:
      return ChipType::CandyChip;
    case Powerup::BringDownObject:
      return ChipType::BringDown;
    case Powerup::Chameleon:
      return ChipType::ChamelonChip;
    case Powerup::OreoCracker:
      return ChipType::OreoCracker;
    default:
      return ChipType::None;
  }
}

// Kinds without a power, SimpleChip, Empty and None among them, all become Powerup::None. The way
// back is therefore lossy: GetChipTypeFromPower turns each of them into SimpleChip.
Powerup MapData::ChipTypeToPowerup(ChipType chipType) {
  switch (chipType) {
    case ChipType::BringDown:
      return Powerup::BringDownObject;
    case ChipType::SimpleBomb:
      return Powerup::SimpleBomb;
    case ChipType::RainbowBomb:
      return Powerup::RainbowBomb;
    case ChipType::HBomb:
      return Powerup::ColorHBomb;
    case ChipType::VBomb:
      return Powerup::ColorVBomb;
    case ChipType::CandyChip:
      return Powerup::CandyChip;
    case ChipType::ChamelonChip:
      return Powerup::Chameleon;
    case ChipType::OreoCracker:
      return Powerup::OreoCracker;
    default:
      return Powerup::None;
  }
}

// The digit after N is the colour for plain chips and the B, H and V bombs: HBomb with chipID 3
// gives "N3H". The other special kinds have a fixed 0 and ignore chipID. GetChipTypeFromString
// reads these letters back, so both must change together.
std::string MapData::GetChipJsonFormat(ChipType chipType, int chipID) {
  std::string c = std::to_string(chipID);
  switch (chipType) {
    case ChipType::Empty:
      return "E";
    case ChipType::None:
      return "0";
    case ChipType::SimpleBomb:
      return "N" + c + "B";
    case ChipType::HBomb:
      return "N" + c + "H";
    case ChipType::VBomb:
      return "N" + c + "V";
    case ChipType::BringDown:
      return "N0D";
    case ChipType::RainbowBomb:
      return "N0W";
    case ChipType::CandyChip:
      return "N0L";
    case ChipType::ChamelonChip:
      return "N0R";
    case ChipType::OreoCracker:
      return "N0O";
    default:
      return "N" + c;  // plain chips and the kinds without a code of their own
  }
}

ChipType MapData::GetChipTypeFromString(std::string_view name) {
  // The fixed codes are matched first because their digit 0 would fail the colour test below.
  if (name == "E") return ChipType::Empty;
  if (name == "N0W") return ChipType::RainbowBomb;
  if (name == "N0D") return ChipType::BringDown;
  if (name == "N0L") return ChipType::CandyChip;
  if (name == "N0R") return ChipType::ChamelonChip;
  if (name == "N0O") return ChipType::OreoCracker;
  // A colour from 1 to 6 is required from here on, so "N0", "N7" and "N0B" come out as None, as
  // does "0". The size test runs first and keeps the index reads inside the text.
  if ((name.size() != 2 && name.size() != 3) || name[0] != 'N' || name[1] < '1' || name[1] > '6') {
    return ChipType::None;
  }
  if (name.size() == 2) return ChipType::SimpleChip;
  switch (name[2]) {
    case 'B':
      return ChipType::SimpleBomb;
    case 'H':
      return ChipType::HBomb;
    case 'V':
      return ChipType::VBomb;
    default:
      return ChipType::None;
  }
}

// Looser than GetChipTypeFromString: "N7" gives 7 here although its type is None. A result of 0
// may come from a code such as "N0W" or from text that holds no colour at all, such as "E", so the
// kind has to be read separately.
int MapData::GetChipColorFromString(std::string_view name) {
  if (name.size() >= 2 && name[0] == 'N' && name[1] >= '0' && name[1] <= '9') return name[1] - '0';
  return 0;
}

// Within a family the written number is the enum value less a fixed base, and
// GetBlockTypeFromString adds the same base back: value 11 is written "O2.3" and read as 8 + 3.
// Reordering IBlockType, or changing a base on one side, changes what stored codes mean. A kind
// without a code gives an empty string.
std::string MapData::GetBlockJsonFormat(IBlockType blockType) {
  using B = IBlockType;
  int v = static_cast<int>(blockType);
  auto in = [v](B first, B last) {
    return v >= static_cast<int>(first) && v <= static_cast<int>(last);
  };
  if (blockType == B::ChocolateJail) return "O1";
  if (in(B::CandyFactory_1, B::CandyFactory_6)) return "O3." + std::to_string(v - 2);
  if (in(B::Crunky_HP1, B::Crunky_HP3)) return "O2." + std::to_string(v - 8);
  if (blockType == B::RescueFriend) return "O5";
  if (blockType == B::Crow) return "O4";
  if (blockType == B::MagicalCrow) return "O7";
  if (blockType == B::PastryBag) return "O6";
  if (in(B::Digging_HP1, B::Digging_HP3)) return "O8.H" + std::to_string(v - 20);
  if (in(B::Digging_HP1_Collect, B::Digging_HP3_Collect))
    return "O8.H" + std::to_string(v - 23) + ".C1";
  if (in(B::Digging_HP1_Bomb1, B::Digging_HP3_Bomb1))
    return "O8.H" + std::to_string(v - 26) + ".B1";
  if (in(B::Digging_HP1_Bomb2, B::Digging_HP3_Bomb2))
    return "O8.H" + std::to_string(v - 29) + ".B2";
  if (in(B::Digging_HP1_Bomb3, B::Digging_HP3_Bomb3))
    return "O8.H" + std::to_string(v - 32) + ".B3";
  if (blockType == B::GreenSlime) return "O9";
  if (blockType == B::MilkCarton) return "O10";
  if (blockType == B::Pocket) return "O12";
  // For the treasure kinds the letter G, S or B takes the place of H and carries the grade, since
  // the last part is T1 for all three.
  if (in(B::Digging_HP1_Treasure_G1, B::Digging_HP3_Treasure_G1))
    return "O8.G" + std::to_string(v - 41) + ".T1";
  if (in(B::Digging_HP1_Treasure_G2, B::Digging_HP3_Treasure_G2))
    return "O8.S" + std::to_string(v - 44) + ".T1";
  if (in(B::Digging_HP1_Treasure_G3, B::Digging_HP3_Treasure_G3))
    return "O8.B" + std::to_string(v - 47) + ".T1";
  if (in(B::SpriteDrink_1_HP1, B::SpriteDrink_6_HP3)) {
    // Three values for each k: 56 - 51 = 5 gives k = 5 / 3 + 1 = 2 and h = 5 % 3 + 1 = 3, written
    // "O11.2.H3".
    int k = (v - 51) / 3 + 1;
    int h = (v - 51) % 3 + 1;
    return "O11." + std::to_string(k) + ".H" + std::to_string(h);
  }
  // This family counts from 0, so value 69 is written "O13.0".
  if (in(B::NumberChocolate, B::NumberChocolate_6)) return "O13." + std::to_string(v - 69);
  return {};
}

namespace {
// A number of a block code inside its family's range; nothing otherwise.
std::optional<int> FamilyNumber(std::string_view text, int low, int high) {
  // Callers add a base to the number and cast the sum, so without the range test "O2.4" would
  // become 12, a value past the Crunky kinds.
  auto n = ParseInt(text);
  if (!n || *n < low || *n > high) return std::nullopt;
  return n;
}
}  // namespace

// The first part picks the family. Families without numbers ignore any further parts, and a
// missing or out-of-range number gives None instead of an error.
IBlockType MapData::GetBlockTypeFromString(std::string_view name) {
  using B = IBlockType;
  auto parts = SplitFirst<3>(name, '.');
  std::string_view head = parts[0];
  auto part = [&parts](size_t i) -> std::optional<std::string_view> {
    if (i >= parts.size()) return std::nullopt;
    return parts[i];
  };
  auto block = [](int v) { return static_cast<B>(v); };

  if (head == "O1") return B::ChocolateJail;
  if (head == "O4") return B::Crow;
  if (head == "O5") return B::RescueFriend;
  if (head == "O6") return B::PastryBag;
  if (head == "O7") return B::MagicalCrow;
  if (head == "O9") return B::GreenSlime;
  if (head == "O10") return B::MilkCarton;
  if (head == "O12") return B::Pocket;
  if (head == "O2" || head == "O3" || head == "O13") {
    auto p1 = part(1);
    if (!p1) return B::None;
    if (head == "O2") {
      auto h = FamilyNumber(*p1, 1, 3);
      return h ? block(8 + *h) : B::None;
    }
    if (head == "O3") {
      auto k = FamilyNumber(*p1, 1, 6);
      return k ? block(2 + *k) : B::None;
    }
    auto k = FamilyNumber(*p1, 0, 6);
    return k ? block(69 + *k) : B::None;
  }
  if (head == "O11") {
    auto p1 = part(1);
    auto p2 = part(2);
    // The empty test must come before substr(1), which throws on an empty view. The skipped first
    // character is not compared with H.
    if (!p1 || !p2 || p2->empty()) return B::None;
    auto k = FamilyNumber(*p1, 1, 6);
    auto h = FamilyNumber(p2->substr(1), 1, 3);
    if (!k || !h) return B::None;
    // Both numbers start at 1, so the base is 51 - 3 - 1 = 47: "O11.2.H3" gives 47 + 6 + 3 = 56.
    return block(47 + 3 * *k + *h);
  }
  if (head == "O8") {
    auto p1 = part(1);
    if (!p1 || p1->empty()) return B::None;
    auto h = FamilyNumber(p1->substr(1), 1, 3);
    if (!h) return B::None;
    // The third part selects the base: "O8.H2.B1" gives 26 + 2 = 28. With no third part, or an
    // unknown one, the block is read as the plain digging kind, 20 + h.
    if (parts.size() == 3) {
      std::string_view kind = parts[2];
      if (kind == "C1") return block(23 + *h);
      if (kind == "B1") return block(26 + *h);
      if (kind == "B2") return block(29 + *h);
      if (kind == "B3") return block(32 + *h);
      if (level_text::StartsWith(kind, "T1")) {
        // A letter other than G or S falls to the last grade, the one written with B.
        char grade = (*p1)[0];
        if (grade == 'G') return block(41 + *h);
        if (grade == 'S') return block(44 + *h);
        return block(47 + *h);
      }
    }
    return block(20 + *h);
  }
  return B::None;
}

}  // namespace plumvale
