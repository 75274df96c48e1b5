/*
 * Keeps what belongs to devices: key hashes, progress copies, events, notices and reports, along
 * with the language tables. CheckDeviceKey registers an unknown device with the hash it brings and
 * compares later ones against it. Events and reports share one daily allowance, counted by
 * UnderDailyRows inside the transaction that inserts. Housekeep then removes what has aged,
 * measured by the same clock that stamped the rows.
 */
#include "device_keys.h"
#include "sql_storage.h"

namespace plumvale::server {
namespace {

// In seconds, and 64 bits wide so that a number of days times DAY does not overflow an int: 30000
// days are 2592000000 seconds, more than 32 signed bits hold.
constexpr std::int64_t DAY = 24 * 60 * 60;
// How stale a device's last_seen may grow before a check writes it.
constexpr std::int64_t SEEN_GRAIN = 60 * 60;

// The unnamed namespace keeps this apart from the function of the same name in sql_storage.cpp.
json ParseStored(const std::string& text, json fallback) {
  json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? fallback : j;
}

}  // namespace

// Expects the hash of the key, as that is what the table holds. The first hash seen for a device
// becomes its key; there is no path here that replaces it.
ServerStorage::DeviceKey SqlStorage::CheckDeviceKey(const std::string& deviceId,
                                                    const std::string& keyHash) {
  const std::int64_t now = clock();
  auto c = Database().Acquire();
  // Nearly every check finds the device: a read, and a write only to keep last_seen within the
  // hour (the expiry counts in days).
  const SqlRows stored =
      c->Exec("SELECT key_hash, last_seen FROM device_keys WHERE device_id = ?", {deviceId});
  if (!stored.empty()) {
    // Returns before last_seen is touched, so a wrong key does not keep an idle device from
    // expiring.
    if (!SameText(stored.Text(0, 0), keyHash)) return DeviceKey::Mismatch;
    // At now = 10000 the limit is 6400: a last_seen of 6399 is rewritten, one of 6400 is left
    // alone.
    if (stored.Int(0, 1) < now - SEEN_GRAIN) {
      SqlTransaction tx(*c, CommitKind::Fast);
      c->Exec("UPDATE device_keys SET last_seen = ? WHERE device_id = ?", {now, deviceId});
      tx.Commit();
    }
    return DeviceKey::Matches;
  }
  // The read above took no lock, so another request may insert first. ON CONFLICT DO NOTHING turns
  // that into a change count of 0 instead of an error.
  SqlTransaction tx(*c, CommitKind::Fast);
  const bool registered =
      c->Exec(
           "INSERT INTO device_keys(device_id, key_hash, first_seen, last_seen) VALUES (?, ?, ?, "
           "?) ON CONFLICT DO NOTHING",
           {deviceId, keyHash, now, now})
          .changed == 1;
  tx.Commit();
  if (registered) return DeviceKey::Registered;
  // Another request of the same device registered it meanwhile.
  const SqlRows raced = c->Exec("SELECT key_hash FROM device_keys WHERE device_id = ?", {deviceId});
  // If the row has vanished again in between, the answer is Mismatch and nothing is registered.
  return !raced.empty() && SameText(raced.Text(0, 0), keyHash) ? DeviceKey::Matches
                                                               : DeviceKey::Mismatch;
}

int SqlStorage::DeviceCount() {
  auto c = Database().Acquire();
  return static_cast<int>(c->Exec("SELECT COUNT(*) FROM device_keys").Int(0, 0));
}

// No value means the device has saved nothing; a stored text that does not parse gives an empty
// object instead.
std::optional<json> SqlStorage::LoadUserData(const std::string& deviceId) {
  auto c = Database().Acquire();
  const SqlRows rows = c->Exec("SELECT data FROM user_data WHERE device_id = ?", {deviceId});
  if (rows.empty()) return std::nullopt;
  return ParseStored(rows.Text(0, 0), json::object());
}

// Replaces the whole copy; nothing is merged with the earlier one. Having a row here also keeps
// the device's key from being removed by Housekeep.
void SqlStorage::SaveUserData(const std::string& deviceId, const json& userData) {
  const std::string text = userData.dump();
  const std::int64_t now = clock();
  auto c = Database().Acquire();
  SqlTransaction tx(*c, saveCommit);
  c->Exec(
      "INSERT INTO user_data(device_id, data, updated) VALUES (?, ?, ?) ON CONFLICT(device_id) DO "
      "UPDATE SET data = excluded.data, updated = excluded.updated",
      {deviceId, text, now});
  tx.Commit();
}

// Call it inside the transaction that inserts the row. On SQLite that transaction already holds
// the write lock, so the count cannot change before the insert.
bool SqlStorage::UnderDailyRows(SqlConnection& c, const std::string& deviceId) {
  // A limit of zero or less turns the check off, and rows without a device id are not limited.
  if (limits_.deviceRowsPerDay <= 0 || deviceId.empty()) return true;
  const std::int64_t now = clock();
  // Days are cut at midnight UTC, not 24 hours back. At now = 200000 the remainder is 27200, so
  // counting starts at 172800.
  const std::int64_t dayStart = now - now % DAY;
  const SqlRows n = c.Exec(
      "SELECT (SELECT COUNT(*) FROM events WHERE device_id = ? AND at >= ?) + (SELECT COUNT(*) "
      "FROM reports WHERE device_id = ? AND received_at >= ?)",
      {deviceId, dayStart, deviceId, dayStart});
  // The row about to be added is not in the count: with a limit of 100, it is taken at 99 and
  // refused at 100.
  return n.Int(0, 0) < limits_.deviceRowsPerDay;
}

bool SqlStorage::RecordEvent(const std::string& deviceId, const std::string& kind, int gid) {
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Fast);
  // Returning here leaves the transaction uncommitted; false tells the caller the event was not
  // stored.
  if (!UnderDailyRows(*c, deviceId)) return false;
  c->Exec("INSERT INTO events(device_id, kind, gid, at) VALUES (?, ?, ?, ?)",
          {deviceId, kind, std::int64_t{gid}, clock()});
  tx.Commit();
  return true;
}

// Counts over all devices, without a gid over all levels too. Events that Housekeep has deleted no
// longer count.
int SqlStorage::CountEvents(const std::string& kind, std::optional<int> gid) {
  auto c = Database().Acquire();
  const SqlRows n = gid ? c->Exec("SELECT COUNT(*) FROM events WHERE kind = ? AND gid = ?",
                                  {kind, std::int64_t{*gid}})
                        : c->Exec("SELECT COUNT(*) FROM events WHERE kind = ?", {kind});
  return static_cast<int>(n.Int(0, 0));
}

// Oldest first. Reading does not mark anything; a notice keeps coming back until MarkNoticeRead is
// called for it.
std::vector<UserNotice> SqlStorage::UnreadNotices(const std::string& deviceId) {
  auto c = Database().Acquire();
  const SqlRows rows = c->Exec(
      "SELECT nid, message, item_idx, item_count FROM notices WHERE device_id = ? AND is_read = 0 "
      "ORDER BY nid",
      {deviceId});
  std::vector<UserNotice> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    out.push_back({static_cast<int>(rows.Int(i, 0)), rows.Text(i, 1),
                   static_cast<int>(rows.Int(i, 2)), static_cast<int>(rows.Int(i, 3))});
  return out;
}

int SqlStorage::AddNotice(const std::string& deviceId, const UserNotice& notice) {
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  // RETURNING hands back the new nid from the insert itself, so no second query could pick up
  // another request's notice. is_read is left to its default of 0.
  const SqlRows id = c->Exec(
      "INSERT INTO notices(device_id, message, item_idx, item_count) VALUES (?, ?, ?, ?) "
      "RETURNING nid",
      {deviceId, notice.message, std::int64_t{notice.itemIdx}, std::int64_t{notice.itemCount}});
  tx.Commit();
  return static_cast<int>(id.Int(0, 0));
}

void SqlStorage::MarkNoticeRead(const std::string& deviceId, int nid) {
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  // The device is part of the condition, so a nid belonging to another device changes nothing and
  // raises no error.
  c->Exec("UPDATE notices SET is_read = 1 WHERE device_id = ? AND nid = ?",
          {deviceId, std::int64_t{nid}});
  tx.Commit();
}

// An unknown language gives an empty array, as does a text that does not parse.
json SqlStorage::LanguageRows(const std::string& lang) {
  auto c = Database().Acquire();
  const SqlRows rows = c->Exec("SELECT rows FROM languages WHERE lang = ?", {lang});
  return rows.empty() ? json::array() : ParseStored(rows.Text(0, 0), json::array());
}

// Replaces the language's rows whole and, unlike ReplaceTableRows, raises no version.
void SqlStorage::ReplaceLanguageRows(const std::string& lang, const json& rows) {
  const std::string text = rows.dump();
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  c->Exec(
      "INSERT INTO languages(lang, rows) VALUES (?, ?) ON CONFLICT(lang) DO UPDATE SET rows = "
      "excluded.rows",
      {lang, text});
  tx.Commit();
}

bool SqlStorage::StoreReport(const std::string& kind, const std::string& body,
                             const std::string& deviceId) {
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Fast);
  // Reports draw on the same allowance as events, so a device that has used it up on events is
  // refused here too.
  if (!UnderDailyRows(*c, deviceId)) return false;
  c->Exec("INSERT INTO reports(kind, body, received_at, device_id) VALUES (?, ?, ?, ?)",
          {kind, body, clock(), deviceId});
  tx.Commit();
  return true;
}

std::vector<std::string> SqlStorage::Reports(const std::string& kind) {
  auto c = Database().Acquire();
  const SqlRows rows = c->Exec("SELECT body FROM reports WHERE kind = ? ORDER BY id", {kind});
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows.Text(i, 0));
  return out;
}

// One reading of the clock and one transaction serve all the deletions. A limit of zero or less
// turns off the removal of devices, or of events and reports; chains are cleared regardless.
ServerStorage::Removed SqlStorage::Housekeep() {
  const std::int64_t now = clock();
  Removed removed;
  auto c = Database().Acquire();
  SqlTransaction tx(*c, CommitKind::Fast);
  // A device that kept progress is a player's, however long away; only those that stored
  // nothing are forgotten.
  if (limits_.idleDeviceDays > 0)
    removed.devices = static_cast<int>(
        c->Exec(
             "DELETE FROM device_keys WHERE last_seen < ? AND device_id NOT IN (SELECT device_id "
             "FROM user_data)",
             {now - limits_.idleDeviceDays * DAY})
            .changed);
  if (limits_.keepReportsDays > 0) {
    const std::int64_t before = now - limits_.keepReportsDays * DAY;
    removed.events = static_cast<int>(c->Exec("DELETE FROM events WHERE at < ?", {before}).changed);
    removed.reports =
        static_cast<int>(c->Exec("DELETE FROM reports WHERE received_at < ?", {before}).changed);
  }
  // The same boundary AddChainStep uses, so a chain it would still continue is not removed. The
  // writes must go first: they are found through save_chains, and once those rows were deleted
  // nothing would lead to them.
  const std::int64_t stale = now - limits_.chainExpirySeconds;
  c->Exec(
      "DELETE FROM save_chain_writes WHERE chain_id IN (SELECT chain_id FROM save_chains WHERE "
      "touched < ?)",
      {stale});
  removed.chains =
      static_cast<int>(c->Exec("DELETE FROM save_chains WHERE touched < ?", {stale}).changed);
  tx.Commit();
  return removed;
}

}  // namespace plumvale::server
