/*
 * Turns a cell's refill generators into level text, using the chip codes of MapData. The fixed
 * list keeps all its positions, while the weighted list drops entries without weight.
 */
#include "level/map_data_generator_drop.h"

#include "level/map_data.h"

namespace plumvale {

bool MapDataGeneratorDrop::IsAllRandomValue() const {
  // An entry of no chip kind drops a plain chip of random colour and is written "0", so it is as
  // random as a "0" entry.
  for (const auto& entry : dropBlocks) {
    if (entry.chipType == ChipType::None) continue;
    if (entry.chipType != ChipType::SimpleChip || entry.chipColor != 0) return false;
  }
  return true;
}

std::string MapDataGeneratorDrop::GetJsonFormat() const {
  if (IsAllRandomValue()) return {};
  // The coordinates are joined without a separator: x 3 and y 5 give "35=".
  std::string text = std::to_string(generatorParseX) + std::to_string(generatorParseY) + "=";
  for (size_t i = 0; i < dropBlocks.size(); ++i) {
    if (i > 0) text += ':';
    const auto& entry = dropBlocks[i];
    // Handled here because GetChipJsonFormat would write "N0" for a random plain chip.
    if (entry.chipType == ChipType::SimpleChip && entry.chipColor == 0) {
      text += '0';
    } else {
      text += MapData::GetChipJsonFormat(entry.chipType, entry.chipColor);
    }
  }
  return text;
}

std::string MapDataGeneratorSpecialDrop::GetJsonFormat() const {
  std::string entries;
  for (const auto& entry : dropBlocks) {
    if (entry.prob <= 0) continue;
    // Tests the text, not the index, so skipped entries leave no stray colon:
    // "GS|35=N2-40:N0W-10".
    if (!entries.empty()) entries += ':';
    entries += MapData::GetChipJsonFormat(entry.chipType, entry.chipColor) + "-" +
               std::to_string(entry.prob);
  }
  if (entries.empty()) return {};
  return "GS|" + std::to_string(generatorParseX) + std::to_string(generatorParseY) + "=" + entries;
}

}  // namespace plumvale
