/*
 * Gives the game's name as a string literal with static lifetime.
 */
#include "core/util/game_info.h"

namespace plumvale {
const char* GameName() { return "Plum Vale"; }
}  // namespace plumvale
