#pragma once
// What plumvale-server keeps: the game tables with their versions, the level and map rows the
// editor loads and saves, the devices' secrets, their progress copies, level notices, user
// notices and language rows. One small interface so that a shared database can take over from
// the single file when one machine is no longer enough; every write is one transaction.

#include <nlohmann/json.hpp>

#include <optional>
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
  // Deletes every board of a level. Bumps "map".
  virtual void ClearMapRows(int gid) = 0;
  // One editor save: level rows, board clears and board rows in their order, applied as one
  // transaction (all of them or, when one fails, none).
  struct EditorWrite {
    enum class Kind { LevelRow, ClearMaps, MapRow };
    Kind kind = Kind::LevelRow;
    json row;     // LevelRow, MapRow
    int gid = 0;  // ClearMaps
  };
  virtual void ApplyEditorWrites(const std::vector<EditorWrite>& writes) = 0;
  virtual bool Empty() = 0;
  // First start: every row at once, versions untouched (one transaction).
  virtual void Seed(const json& levels, const json& maps, const json& coins,
                    const json& options) = 0;

  // The device's secret, made on first contact; confirmed once a request carried it.
  struct DeviceSecret {
    std::string secret;
    bool confirmed = false;
  };
  virtual DeviceSecret TouchDevice(const std::string& deviceId, const std::string& newSecret) = 0;
  virtual void ConfirmDevice(const std::string& deviceId) = 0;

  virtual std::optional<json> LoadUserData(const std::string& deviceId) = 0;
  virtual void SaveUserData(const std::string& deviceId, const json& userData) = 0;

  // "game_start", "game_end", "resume".
  virtual void RecordEvent(const std::string& deviceId, const std::string& kind, int gid) = 0;
  virtual int CountEvents(const std::string& kind, std::optional<int> gid) = 0;

  virtual std::vector<UserNotice> UnreadNotices(const std::string& deviceId) = 0;
  virtual int AddNotice(const std::string& deviceId, const UserNotice& notice) = 0;
  virtual void MarkNoticeRead(const std::string& deviceId, int nid) = 0;

  // Rows {lang_key, lang_value} of one language code ("EN", "KR", ...).
  virtual json LanguageRows(const std::string& lang) = 0;
  virtual void ReplaceLanguageRows(const std::string& lang, const json& rows) = 0;

  // What the app reports to the services around the game ("appevent", "crash"), kept as received
  // in arrival order.
  virtual void StoreReport(const std::string& kind, const std::string& body) = 0;
  virtual std::vector<std::string> Reports(const std::string& kind) = 0;
};

}  // namespace plumvale::server
