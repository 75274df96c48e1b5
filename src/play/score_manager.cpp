/*
 * Looks up unit scores, using the kind's enum value directly as the table index.
 */
#include "play/score_manager.h"

namespace plumvale {

int ScoreManager::GetScoreUnit(ScoreType scoreType) const {
  const int v = static_cast<int>(scoreType);
  if (v < 0 || v >= static_cast<int>(scoreArray.size())) return 0;
  return scoreArray[static_cast<size_t>(v)];
}

}  // namespace plumvale
