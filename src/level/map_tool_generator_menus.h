#pragma once
// The codes of a weighted generator's entries. The table fixes the position of every
// entry of a weighted generator, in the editor and in the level text alike.

#include <array>
#include <string_view>

namespace quillon::gw::maptool {

class MapToolGeneratorSpecialKeys {
 public:
  static constexpr std::array<std::string_view, 27> blockListNames{
      "N1",  "N2",  "N3",  "N4",  "N5",  "N6",  "N1H", "N2H", "N3H",
      "N4H", "N5H", "N6H", "N1V", "N2V", "N3V", "N4V", "N5V", "N6V",
      "N1B", "N2B", "N3B", "N4B", "N5B", "N6B", "N0W", "N0L", "N0R"};

  // Position of the code in blockListNames, -1 when it is not there.
  static constexpr int GetGeneratorSpecialBlockIndex(std::string_view strBlockName) {
    for (int i = 0; i < static_cast<int>(blockListNames.size()); ++i) {
      if (blockListNames[i] == strBlockName) return i;
    }
    return -1;
  }
};

}  // namespace quillon::gw::maptool
