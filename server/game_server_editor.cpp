// The level editor's commands: loads for anyone, writes only with the editor token.
#include "device_keys.h"
#include "game_server.h"
#include "platform/log/log.h"

namespace plumvale::server {
namespace {

// Logs the refusal as well as answering it. The token refusals in RefuseEditor call Refused
// directly and so leave no line in the log.
Reply RefusedSave(int status, const std::string& why) {
  platform::Log::Warning("plumvale-server: editor save refused: " + why);
  return Refused(status, why);
}

}  // namespace

Reply GameServer::EditorLoad(bool levels, const Fields& f) {
  std::optional<int> gid;
  int value = 0;
  // A gid that is missing or not a number leaves the filter unset, while a gid of 0 is passed on
  // as a filter.
  if (ParseInt(Get(f, "gid"), value)) gid = value;
  json reply = ReplyBase(0);
  if (levels)
    reply["game"] = storage_.LevelRows(gid);
  else
    reply["map"] = storage_.MapRows(gid);
  return Json(reply);
}

// A write without the right token is refused and touches nothing: not even the chain it names,
// so a stranger who learnt a chain's id cannot spoil the designer's save. A token holder's write
// without a level ends its save.
std::optional<Reply> GameServer::RefuseEditor(const std::string& command, const Fields& f,
                                              int gid) {
  // Has to come before the comparison: with no token configured, a request without access_token
  // would compare an empty text with an empty text.
  if (options_.editorToken.empty())
    return Refused(403, "editor saves are off: start plumvale-server with --editor-token");
  if (!SameText(Get(f, "access_token"), options_.editorToken))
    return Refused(403, command + " needs the editor token");
  if (gid > 0) return std::nullopt;
  if (const std::string chain = Get(f, "save_chain"); !chain.empty()) storage_.DropChain(chain);
  return RefusedSave(400, command + " needs a positive gid; nothing of the save is stored");
}

Reply GameServer::EditorSaveGame(const Fields& f) {
  const int gid = GetInt(f, "gid");
  if (auto refusal = RefuseEditor("save_game", f, gid)) return *refusal;
  // The row is built from named fields only, so other request fields do not reach the storage. An
  // empty ab_test becomes "a", and arrival_time is 0 whatever the request says.
  json row = {{"ab_test", Get(f, "ab_test").empty() ? "a" : Get(f, "ab_test")},
              {"arrival_time", 0},
              {"collect_data", Get(f, "collect_data")},
              {"game_mode", GetInt(f, "game_mode")},
              {"gid", gid},
              {"map_count", GetInt(f, "map_count")},
              {"map_mode", Get(f, "map_mode")},
              {"move_count", GetInt(f, "move_count")},
              {"res_level", GetInt(f, "res_level")},
              {"res_star", GetInt(f, "res_star")},
              {"star_point_1", GetInt(f, "star_point_1")},
              {"star_point_2", GetInt(f, "star_point_2")},
              {"star_point_3", GetInt(f, "star_point_3")}};
  return EditorWrite(f, {ServerStorage::EditorWrite::Kind::LevelRow, std::move(row), gid});
}

Reply GameServer::EditorSaveMap(const Fields& f) {
  const int gid = GetInt(f, "gid");
  if (auto refusal = RefuseEditor("save_map", f, gid)) return *refusal;
  // With del 1 the board fields are ignored and the write carries no row, only the gid that
  // ClearMapRows takes.
  if (GetInt(f, "del") == 1)
    return EditorWrite(f, {ServerStorage::EditorWrite::Kind::ClearMaps, json(), gid});
  // A negative mid is raised to 0, so -3 is stored as 0.
  json row = {{"board_data", Get(f, "board_data")},
              {"drop", Get(f, "drop")},
              {"drop_block_prob", Get(f, "drop_block_prob")},
              {"gid", gid},
              {"map_param", Get(f, "map_param")},
              {"mid", std::max(0, GetInt(f, "mid"))},
              {"moving", Get(f, "moving")},
              {"road", Get(f, "road")},
              {"rotation", Get(f, "rotation")}};
  return EditorWrite(f, {ServerStorage::EditorWrite::Kind::MapRow, std::move(row), gid});
}

// Without a save_chain the write is applied here; with one it is handed to AddChainStep and the
// outcome is turned into a reply. Callers must have passed RefuseEditor first, as no token is
// checked here.
Reply GameServer::EditorWrite(const Fields& f, ServerStorage::EditorWrite write) {
  using Kind = ServerStorage::EditorWrite::Kind;
  using Outcome = ServerStorage::ChainOutcome;
  json reply = ReplyBase(0);
  // Stays "0" unless a map row is saved at once: a chain step reports only an outcome, so there is
  // no mid to send, even for the step that applies the chain.
  reply["mid"] = "0";
  const std::string chain = Get(f, "save_chain");
  const std::string name = "save chain " + chain;
  try {
    if (chain.empty()) {
      switch (write.kind) {
        case Kind::LevelRow:
          storage_.SaveLevelRow(write.row);
          break;
        case Kind::ClearMaps:
          storage_.ClearMapRows(write.gid);
          break;
        case Kind::MapRow:
          reply["mid"] = std::to_string(storage_.SaveMapRow(write.row));
          break;
      }
      return Json(reply);
    }
    int step = 0;
    // A step that is missing, not a number or below 1 cannot be placed in order, so the whole
    // chain is dropped, not just this write.
    if (!ParseInt(Get(f, "chain_step"), step) || step < 1) {
      storage_.DropChain(chain);
      return RefusedSave(400, name +
                                  ": a write carries its chain_step (1, 2, ...); nothing of it "
                                  "is stored");
    }
    // For a save of three writes, steps 1 and 2 come back Held and step 3, sent with chain_end 1,
    // comes back Applied. Both give the same reply, so success on an early step does not mean the
    // save is in the tables yet.
    switch (storage_.AddChainStep(chain, step, GetInt(f, "chain_end") == 1, write)) {
      case Outcome::Held:
      case Outcome::Applied:
        return Json(reply);
      case Outcome::NotHeld:
        return RefusedSave(409, name +
                                    ": the server holds no start of it (it expired, ended or "
                                    "never began); nothing of it is stored");
      case Outcome::OutOfOrder:
        return RefusedSave(409, name + ": step " + std::to_string(step) +
                                    " is out of order; nothing of it is stored");
      case Outcome::TooLong:
        return RefusedSave(400, name + " has too many writes; nothing of it is stored");
      case Outcome::WouldEmpty:
        return RefusedSave(409, name +
                                    " would leave the level or the map table empty; nothing "
                                    "of it is stored");
    }
  } catch (const EmptyTableRefused& e) {
    // Caught ahead of the general handler, so a write that would empty a table answers 409 with
    // its reason and not a plain 500.
    return RefusedSave(409, std::string(e.what()) + "; nothing is stored");
  } catch (const std::exception& e) {
    platform::Log::Error("plumvale-server: an editor save did not apply: " + std::string(e.what()));
    // The storage may be failing altogether, so dropping the chain can throw too; the inner try
    // keeps the editor's own 500 reply in that case.
    try {
      if (!chain.empty()) storage_.DropChain(chain);
    } catch (const std::exception&) {
      // The chain expires by itself.
    }
    return Refused(500, "the save did not apply, nothing of it is stored");
  }
  // Reached only if AddChainStep returns a value with no case above, since each listed outcome
  // returns.
  return Refused(500, "the save did not apply, nothing of it is stored");
}

}  // namespace plumvale::server
