#pragma once
// The rules of one resolved match that do not need the board: which special a match leaves,
// which of the listed matches goes first, and which combo sound plays.

#include <cstddef>
#include <vector>

namespace plumvale {

enum class MatchSpecial { None, VBomb, HBomb, SimpleBomb, RainbowBomb };

// count = 1 + the arms of the matched lines; hArms = posH + negH, vArms = posV + negV.
// Four in a row leaves a line bomb across the line; two crossing lines of at most four cells each
// a bomb; five in a line, alone or crossed, a rainbow bomb.
constexpr MatchSpecial DecideMatchSpecial(int count, bool h, bool v, int hArms, int vArms) {
  if (count == 4) {
    if (h && !v) return MatchSpecial::VBomb;
    if (v && !h) return MatchSpecial::HBomb;
    return MatchSpecial::None;
  }
  if (count >= 5) {
    if (h && v)
      return (hArms <= 3 && vArms <= 3) ? MatchSpecial::SimpleBomb : MatchSpecial::RainbowBomb;
    if (h || v) return MatchSpecial::RainbowBomb;
  }
  return MatchSpecial::None;
}

// Index of the match to resolve: the first of highest potential (a later entry replaces it only
// with a strictly higher potential). -1 for an empty list.
template <typename SolutionT>
int PickHighestPotential(const std::vector<SolutionT>& list) {
  if (list.empty()) return -1;
  int best = 0;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i].potential > list[best].potential) best = static_cast<int>(i);
  }
  return best;
}

// Sound index of the combo step whose count before the step is comboBefore: Combo_1 .. Combo_10.
constexpr int ComboSoundIndex(int comboBefore) {
  return comboBefore < 9 ? (comboBefore < 0 ? 0 : comboBefore) : 9;
}

}  // namespace plumvale
