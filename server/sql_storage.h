#pragma once
// ServerStorage over an SqlDatabase: the same statements on SQLite and PostgreSQL. The
// progress copies and the editor's saves commit durably; notices and reports commit fast.
//
//   SqlStorage storage(SqlDatabase::Open("plumvale-server.sqlite", 1));
//   SqliteStorage storage("plumvale-server.sqlite");     // the same (sqlite_storage.h)
//
// This file holds the tables and the editor's saves; sql_storage_devices.cpp the devices, their
// progress, notices, reports and housekeeping.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/signal/seam.h"
#include "server_storage.h"
#include "sql_database.h"

namespace plumvale::server {

class SqlStorage : public ServerStorage {
 public:
  // Creates the tables it needs (and brings an older file up to date). Throws SqlError.
  explicit SqlStorage(std::unique_ptr<SqlDatabase> db);

  void SetLimits(const StorageLimits& limits) { limits_ = limits; }
  const StorageLimits& Limits() const { return limits_; }
  // Seconds since the epoch; tests move it to see expiry.
  platform::Seam<std::int64_t()> clock;
  // How a progress save and an editor save commit: durably, always, in the server;
  // bench_server compares it with a fast commit to give what the durability costs.
  CommitKind saveCommit = CommitKind::Durable;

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
  ChainOutcome AddChainStep(const std::string& chain, int step, bool end,
                            const EditorWrite& write) override;
  void DropChain(const std::string& chain) override;
  int PendingChains() override;
  bool Empty() override;
  bool Seed(const json& levels, const json& maps, const json& coins, const json& options) override;

  // In sql_storage_devices.cpp.
  DeviceKey CheckDeviceKey(const std::string& deviceId, const std::string& keyHash) override;
  int DeviceCount() override;
  std::optional<json> LoadUserData(const std::string& deviceId) override;
  void SaveUserData(const std::string& deviceId, const json& userData) override;
  bool RecordEvent(const std::string& deviceId, const std::string& kind, int gid) override;
  int CountEvents(const std::string& kind, std::optional<int> gid) override;
  std::vector<UserNotice> UnreadNotices(const std::string& deviceId) override;
  int AddNotice(const std::string& deviceId, const UserNotice& notice) override;
  void MarkNoticeRead(const std::string& deviceId, int nid) override;
  json LanguageRows(const std::string& lang) override;
  void ReplaceLanguageRows(const std::string& lang, const json& rows) override;
  bool StoreReport(const std::string& kind, const std::string& body,
                   const std::string& deviceId) override;
  std::vector<std::string> Reports(const std::string& kind) override;
  Removed Housekeep() override;

 protected:
  SqlDatabase& Database() { return *db_; }

 private:
  void CreateSchema();
  // Below: inside a transaction the caller holds.
  void Bump(SqlConnection& c, const std::string& table);
  void ApplyLocked(SqlConnection& c, const std::vector<EditorWrite>& writes);
  int SaveMapRowLocked(SqlConnection& c, const json& row);
  void RefuseEmptyTables(SqlConnection& c);
  bool UnderDailyRows(SqlConnection& c, const std::string& deviceId);
  void DropChainLocked(SqlConnection& c, const std::string& chain);

  std::unique_ptr<SqlDatabase> db_;
  StorageLimits limits_;
};

}  // namespace plumvale::server
