#pragma once
// What plumvale-server keeps: the game tables with their versions, the level and map rows the
// editor loads and saves, the editor's save chains while they run, the devices' key hashes,
// their progress copies, level notices, user notices, language rows and the reports of the
// services around the game. Everything lives in the database, nothing in the server process, so
// that several servers can share one database. Every write is one transaction.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plumvale::server {

using nlohmann::json;

struct TableVersion {
  int seq = 0;
  std::string name;  // coin, option, game, map
  int version = 0;
};

struct UserNotice {
  int nid = 0;
  std::string message;
  int itemIdx = 0;
  int itemCount = 0;
};

// How much the storage keeps, and for how long. Settings of plumvale-server (main.cpp).
struct StorageLimits {
  // Level notices and reports one device may add in one day (UTC); 0: no limit.
  int deviceRowsPerDay = 5000;
  // A device that stored no progress and was not seen for this long is forgotten; 0: never.
  int idleDeviceDays = 60;
  // Level notices and reports older than this are removed; 0: kept for ever.
  int keepReportsDays = 90;
  // An editor save chain with no step for this long is dropped: its later steps are refused.
  int chainExpirySeconds = 600;
  int maxChainWrites = 1000;
};

// A write that would leave the level or the map table empty: the game would lose every level.
class EmptyTableRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerStorage {
 public:
  virtual ~ServerStorage() = default;

  // The tables the server serves, in a fixed order.
  virtual std::vector<TableVersion> TableVersions() = 0;
  virtual void BumpTableVersion(const std::string& table) = 0;
  // Rows of "coin" or "option" as a JSON array.
  virtual json TableRows(const std::string& table) = 0;
  virtual void ReplaceTableRows(const std::string& table, const json& rows) = 0;

  // Level and map rows (every one when gid is empty), by gid then mid.
  virtual json LevelRows(std::optional<int> gid) = 0;
  virtual json MapRows(std::optional<int> gid) = 0;
  // Insert or update one level row; bumps the "game" version in the same transaction.
  virtual void SaveLevelRow(const json& row) = 0;
  // mid 0 appends after the level's last board; returns the mid written. Bumps "map".
  virtual int SaveMapRow(const json& row) = 0;
  // Deletes every board of a level. Bumps "map". Throws EmptyTableRefused instead of removing
  // the last boards of the table.
  virtual void ClearMapRows(int gid) = 0;
  // One editor save: level rows, board clears and board rows in their order, applied as one
  // durable transaction (all of them or, when one fails, none). Throws EmptyTableRefused (and
  // applies nothing) when the level or the map table would be left empty.
  struct EditorWrite {
    enum class Kind { LevelRow = 0, ClearMaps = 1, MapRow = 2 };
    Kind kind = Kind::LevelRow;
    json row;     // LevelRow, MapRow
    int gid = 0;  // ClearMaps
  };
  virtual void ApplyEditorWrites(const std::vector<EditorWrite>& writes) = 0;

  // One numbered step of an editor save chain. Step 1 starts the chain; step n is taken only
  // right after step n - 1 of a chain the storage holds; the end applies every step as one
  // ApplyEditorWrites. A chain refused for any reason is dropped whole: nothing of it is stored.
  enum class ChainOutcome {
    Held,        // kept until the chain's end
    Applied,     // the end: every step is stored
    NotHeld,     // no chain of that id (never begun, expired, already ended or dropped)
    OutOfOrder,  // a step missing or repeated
    TooLong,     // more steps than StorageLimits::maxChainWrites
    WouldEmpty,  // the level or the map table would be left empty
  };
  virtual ChainOutcome AddChainStep(const std::string& chain, int step, bool end,
                                    const EditorWrite& write) = 0;
  virtual void DropChain(const std::string& chain) = 0;
  virtual int PendingChains() = 0;

  virtual bool Empty() = 0;
  // First start: every row at once, versions untouched (one transaction), only into a storage
  // that holds no levels and no option or coin rows (checked inside the transaction, so two
  // servers starting at once seed once). False when it held some, or a level or map array is
  // empty.
  virtual bool Seed(const json& levels, const json& maps, const json& coins,
                    const json& options) = 0;

  // A device proves itself with its own secret, of which only a hash is kept: the first of its
  // commands that carries one registers it.
  enum class DeviceKey { Registered, Matches, Mismatch };
  virtual DeviceKey CheckDeviceKey(const std::string& deviceId, const std::string& keyHash) = 0;
  virtual int DeviceCount() = 0;

  virtual std::optional<json> LoadUserData(const std::string& deviceId) = 0;
  // Durable: an acknowledged save survives power loss.
  virtual void SaveUserData(const std::string& deviceId, const json& userData) = 0;

  // "game_start", "game_end", "resume". False (nothing stored) when the device is over its
  // daily rows.
  virtual bool RecordEvent(const std::string& deviceId, const std::string& kind, int gid) = 0;
  virtual int CountEvents(const std::string& kind, std::optional<int> gid) = 0;

  virtual std::vector<UserNotice> UnreadNotices(const std::string& deviceId) = 0;
  virtual int AddNotice(const std::string& deviceId, const UserNotice& notice) = 0;
  virtual void MarkNoticeRead(const std::string& deviceId, int nid) = 0;

  // Rows {lang_key, lang_value} of one language code ("EN", "KR", ...).
  virtual json LanguageRows(const std::string& lang) = 0;
  virtual void ReplaceLanguageRows(const std::string& lang, const json& rows) = 0;

  // What the app reports to the services around the game ("appevent", "crash"), kept as received
  // in arrival order. A report that names its device counts against the device's daily rows;
  // false (nothing stored) over them.
  virtual bool StoreReport(const std::string& kind, const std::string& body,
                           const std::string& deviceId = {}) = 0;
  virtual std::vector<std::string> Reports(const std::string& kind) = 0;

  // Forgets what StorageLimits says is past keeping. Any server may run it at any time.
  struct Removed {
    int devices = 0;
    int events = 0;
    int reports = 0;
    int chains = 0;
  };
  virtual Removed Housekeep() = 0;
};

}  // namespace plumvale::server
