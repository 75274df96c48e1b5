#pragma once
// ServerStorage in one SQLite file in WAL mode: readers do not wait for the writer, and a crash
// mid-write leaves the last committed state. One connection behind a mutex serves the pool.

#include <mutex>
#include <string>

#include "server_storage.h"

struct sqlite3;

namespace plumvale::server {

class SqliteStorage final : public ServerStorage {
 public:
  // Opens (creating when missing) the database; Ok() tells whether it worked.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  bool Ok() const { return db_ != nullptr; }
  const std::string& LastError() const { return error_; }

  std::vector<TableVersion> TableVersions() override;
  void BumpTableVersion(const std::string& table) override;
  json TableRows(const std::string& table) override;
  void ReplaceTableRows(const std::string& table, const json& rows) override;
  json LevelRows(std::optional<int> gid) override;
  json MapRows(std::optional<int> gid) override;
  void SaveLevelRow(const json& row) override;
  int SaveMapRow(const json& row) override;
  void ClearMapRows(int gid) override;
  void ApplyEditorWrites(const std::vector<EditorWrite>& writes) override;
  bool Empty() override;
  void Seed(const json& levels, const json& maps, const json& coins, const json& options) override;
  DeviceSecret TouchDevice(const std::string& deviceId, const std::string& newSecret) override;
  void ConfirmDevice(const std::string& deviceId) override;
  std::optional<json> LoadUserData(const std::string& deviceId) override;
  void SaveUserData(const std::string& deviceId, const json& userData) override;
  void RecordEvent(const std::string& deviceId, const std::string& kind, int gid) override;
  int CountEvents(const std::string& kind, std::optional<int> gid) override;
  std::vector<UserNotice> UnreadNotices(const std::string& deviceId) override;
  int AddNotice(const std::string& deviceId, const UserNotice& notice) override;
  void MarkNoticeRead(const std::string& deviceId, int nid) override;
  json LanguageRows(const std::string& lang) override;
  void ReplaceLanguageRows(const std::string& lang, const json& rows) override;
  // In sqlite_storage_reports.cpp.
  void StoreReport(const std::string& kind, const std::string& body) override;
  std::vector<std::string> Reports(const std::string& kind) override;

 private:
  class Transaction;
  bool Exec(const char* sql);
  void BumpLocked(const std::string& table);
  void SaveLevelRowLocked(const json& row);
  int SaveMapRowLocked(const json& row);
  void ClearMapRowsLocked(int gid);
  bool EnsureReportsTable();

  sqlite3* db_ = nullptr;
  std::string error_;
  std::mutex mutex_;
  bool reportsTable_ = false;
};

}  // namespace plumvale::server
