#include "play/game_main.h"

namespace plumvale {

platform::Routine GameMain::GlimmerwayRoutine() { co_return; }

}  // namespace plumvale
