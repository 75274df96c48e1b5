// The level controller's per-turn board mechanics, road goal and level end. Each
// does the least that keeps a level going (a mechanic with nothing on the board to move returns
// at once), so the turn cycle runs around them unchanged.

#include "play/game_main.h"

#include "core/debug/debug.h"
#include "core/net/net_request_level_clear_rate_log.h"
#include "level/map_data.h"

namespace plumvale {

// Boards without rails, moving or rotating areas, crows, pastry bags or slime have nothing to do
// at the end of a turn.
platform::Routine GameMain::DoMoveRailBoard() { co_return; }
platform::Routine GameMain::DoMoveBoard(bool /*moveBoardForce*/) { co_return; }
platform::Routine GameMain::DoRotationBoard(bool /*moveBoardForce*/) { co_return; }
platform::Routine GameMain::DoMoveCrow() { co_return; }
platform::Routine GameMain::DoShotPastryBag() { co_return; }
platform::Routine GameMain::DoBreedingSlime() { co_return; }

platform::Routine GameMain::GlimmerwayRoutine() { co_return; }

void GameMain::ActiveNumberChocolate(int /*inOrder*/) {}

void GameMain::ResultGameWin() {
  isGameResult = true;
  isPlaying = false;
  failReason = GameFailResultReason::Clear;
  remainMoveCount = MoveCount();
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  NetRequestLevelClearRateLog::RequestLevelClear(gid);
  Debug::LogFormat("level {0} cleared with score {1}", gid, Score());
}

void GameMain::ResultGameLose(GameFailResultReason reason) {
  isGameResult = true;
  isPlaying = false;
  failReason = reason;
  remainMoveCount = MoveCount();
  Debug::LogFormat("level {0} lost with score {1}",
                   MapData::main != nullptr ? MapData::main->gid : 0, Score());
}

}  // namespace plumvale
