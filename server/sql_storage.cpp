/*
 * Creates and upgrades the database tables, then serves the game's tables, level rows and map rows
 * from them, keeping each row as JSON text. A write takes a connection from db_, opens a
 * SqlTransaction on it and passes that connection to private helpers, which neither begin nor
 * commit. Editor saves arrive as a whole list through ApplyEditorWrites, or one step at a time
 * through AddChainStep, which stores the steps until the last one comes. Both meet in ApplyLocked,
 * which makes the changes, raises the version counters and throws if no level or no map would
 * remain. A path that leaves before Commit keeps nothing.
 */
#include "sql_storage.h"

#include <chrono>
#include <string_view>

#include "device_keys.h"

namespace plumvale::server {
namespace {

// {SERIAL} is the dialect's self-numbering key. The level and map rows are kept as the JSON
// text the game reads.
constexpr std::string_view SCHEMA = R"(
CREATE TABLE IF NOT EXISTS versions(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL,
                                    version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS table_rows(name TEXT PRIMARY KEY, rows TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS levels(gid INTEGER PRIMARY KEY, row TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS maps(gid INTEGER NOT NULL, mid INTEGER NOT NULL, row TEXT NOT NULL,
                                PRIMARY KEY(gid, mid));
CREATE TABLE IF NOT EXISTS device_keys(device_id TEXT PRIMARY KEY, key_hash TEXT NOT NULL,
                                       first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS user_data(device_id TEXT PRIMARY KEY, data TEXT NOT NULL,
                                     updated BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS events(id {SERIAL}, device_id TEXT NOT NULL, kind TEXT NOT NULL,
                                  gid INTEGER NOT NULL, at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS notices(nid {SERIAL}, device_id TEXT NOT NULL, message TEXT NOT NULL,
                                   item_idx INTEGER NOT NULL, item_count INTEGER NOT NULL,
                                   is_read INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS languages(lang TEXT PRIMARY KEY, rows TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS reports(id {SERIAL}, kind TEXT NOT NULL, body TEXT NOT NULL,
                                   received_at BIGINT NOT NULL,
                                   device_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS save_chains(chain_id TEXT PRIMARY KEY, steps INTEGER NOT NULL,
                                       touched BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS save_chain_writes(chain_id TEXT NOT NULL, step INTEGER NOT NULL,
                                             kind INTEGER NOT NULL, gid INTEGER NOT NULL,
                                             row TEXT NOT NULL, PRIMARY KEY(chain_id, step));
INSERT INTO versions(seq, name, version) VALUES (1, 'coin', 1), (2, 'option', 1), (3, 'game', 1),
                                                (4, 'map', 1) ON CONFLICT DO NOTHING;
)";

// After the upgrade below: the columns they cover exist in every file.
constexpr std::string_view INDEXES = R"(
CREATE INDEX IF NOT EXISTS events_by_device ON events(device_id, at);
CREATE INDEX IF NOT EXISTS events_by_kind ON events(kind, gid);
CREATE INDEX IF NOT EXISTS events_by_age ON events(at);
CREATE INDEX IF NOT EXISTS reports_by_device ON reports(device_id, received_at);
CREATE INDEX IF NOT EXISTS reports_by_kind ON reports(kind, id);
CREATE INDEX IF NOT EXISTS reports_by_age ON reports(received_at);
CREATE INDEX IF NOT EXISTS notices_by_device ON notices(device_id, is_read);
)";

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// With the last argument false, parse hands back a discarded value instead of throwing, so one
// damaged row yields the fallback and does not fail the whole read. The stored text "null" does
// parse and comes back as null, not as the fallback.
json ParseStored(const std::string& text, json fallback) {
  json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? fallback : j;
}

// Gives 0 for a missing key, a row that is no object, and a value that is not an integer, such as
// "12" or 12.0. Callers therefore cannot tell an absent number from a stored 0; SaveMapRowLocked
// relies on this to treat both as "no mid yet".
int RowInt(const json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer()) return 0;
  return it->get<int>();
}

// Expects the JSON text in the first selected column. No rows give an empty array, not null, and a
// row that does not parse stays in its place as an empty object.
json RowArray(const SqlRows& rows) {
  json out = json::array();
  for (std::size_t i = 0; i < rows.size(); ++i)
    out.push_back(ParseStored(rows.Text(i, 0), json::object()));
  return out;
}

// The new row replaces the stored one whole; nothing is merged. Of two writes with one gid, the
// later stays.
constexpr const char* UPSERT_LEVEL =
    "INSERT INTO levels(gid, row) VALUES (?, ?) ON CONFLICT(gid) DO UPDATE SET row = excluded.row";
// The conflict is on the pair, so the same mid may stand under several gids.
constexpr const char* UPSERT_MAP =
    "INSERT INTO maps(gid, mid, row) VALUES (?, ?, ?) ON CONFLICT(gid, mid) DO UPDATE SET row = "
    "excluded.row";
constexpr const char* UPSERT_TABLE =
    "INSERT INTO table_rows(name, rows) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET rows = "
    "excluded.rows";

}  // namespace

// CreateSchema uses both db_ and clock, so it runs in the body, once the members are set.
SqlStorage::SqlStorage(std::unique_ptr<SqlDatabase> db) : clock(SystemSeconds), db_(std::move(db)) {
  CreateSchema();
}

// Runs at every start, so each step must do no harm when repeated. One transaction holds them all:
// a start that fails halfway leaves the database as it was.
void SqlStorage::CreateSchema() {
  auto c = db_->Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  // Two servers starting on one database create the tables once.
  c->LockTables();
  // The three {SERIAL} marks become the connection's own key text; on SQLite "id {SERIAL}" turns
  // into "id INTEGER PRIMARY KEY". The 8 is the length of the mark. The search restarts from the
  // front each time, so SerialKey must not contain the mark itself.
  std::string schema(SCHEMA);
  for (std::size_t at = schema.find("{SERIAL}"); at != std::string::npos;
       at = schema.find("{SERIAL}"))
    schema.replace(at, 8, c->SerialKey());
  // On a database already in use this leaves the tables and the version numbers as they stand, so
  // a restart does not set the versions back to 1.
  c->ExecScript(schema);
  // Files of the earlier server kept every device's secret in clear and handed it to whoever
  // named the device. Only the secrets a device itself brought back were ever its own: their
  // hashes stay, and the clear text goes.
  const bool clearSecrets = c->HasColumn("devices", "secret");
  // Dropping the old table at the end of this block makes it run once per database.
  if (clearSecrets) {
    // Both times are set to the upgrade's, so the idle limit in Housekeep starts counting from
    // here for the moved devices.
    const std::int64_t now = clock();
    const SqlRows own = c->Exec("SELECT device_id, secret FROM devices WHERE confirmed = 1");
    for (std::size_t i = 0; i < own.size(); ++i)
      c->Exec(
          "INSERT INTO device_keys(device_id, key_hash, first_seen, last_seen) VALUES (?, ?, ?, "
          "?) ON CONFLICT DO NOTHING",
          {own.Text(i, 0), DeviceKeyHash(own.Text(i, 1)), now, now});
    // In the same transaction as the inserts, so the old table cannot be gone without the hashes
    // being stored.
    c->ExecScript("DROP TABLE devices");
  }
  // CREATE TABLE IF NOT EXISTS does not add a column to a table that is already there. This must
  // come before INDEXES, because reports_by_device names the column.
  if (!c->HasColumn("reports", "device_id"))
    c->ExecScript("ALTER TABLE reports ADD COLUMN device_id TEXT NOT NULL DEFAULT ''");
  c->ExecScript(INDEXES);
  tx.Commit();
  // Must follow the commit, as SQLite cannot checkpoint inside a write transaction. In WAL mode
  // the change first lands in the log; the checkpoint carries it into the main file and empties
  // the log.
  if (clearSecrets) c->Checkpoint();
}

std::vector<TableVersion> SqlStorage::TableVersions() {
  auto c = db_->Acquire();
  const SqlRows rows = c->Exec("SELECT seq, name, version FROM versions ORDER BY seq");
  std::vector<TableVersion> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    out.push_back(
        {static_cast<int>(rows.Int(i, 0)), rows.Text(i, 1), static_cast<int>(rows.Int(i, 2))});
  return out;
}

// The addition happens inside the statement, so two bumps both count and neither overwrites the
// other. A name without a row in versions changes nothing and raises no error.
void SqlStorage::Bump(SqlConnection& c, const std::string& table) {
  c.Exec("UPDATE versions SET version = version + 1 WHERE name = ?", {table});
}

void SqlStorage::BumpTableVersion(const std::string& table) {
  auto c = db_->Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  Bump(*c, table);
  tx.Commit();
}

// A name that was never stored and a text that does not parse both give an empty array.
json SqlStorage::TableRows(const std::string& table) {
  auto c = db_->Acquire();
  const SqlRows rows = c->Exec("SELECT rows FROM table_rows WHERE name = ?", {table});
  return rows.empty() ? json::array() : ParseStored(rows.Text(0, 0), json::array());
}

void SqlStorage::ReplaceTableRows(const std::string& table, const json& rows) {
  // Turned into text before a connection is taken: dump throws on invalid UTF-8, and then nothing
  // has been opened yet.
  const std::string text = rows.dump();
  auto c = db_->Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  c->LockTables();
  c->Exec(UPSERT_TABLE, {table, text});
  // Committed together with the rows, so no reader finds the new rows under the old version
  // number.
  Bump(*c, table);
  tx.Commit();
}

// Without a gid all levels come back in gid order; a gid that has no row gives an empty array.
json SqlStorage::LevelRows(std::optional<int> gid) {
  auto c = db_->Acquire();
  return RowArray(gid ? c->Exec("SELECT row FROM levels WHERE gid = ?", {std::int64_t{*gid}})
                      : c->Exec("SELECT row FROM levels ORDER BY gid"));
}

json SqlStorage::MapRows(std::optional<int> gid) {
  auto c = db_->Acquire();
  return RowArray(
      gid ? c->Exec("SELECT row FROM maps WHERE gid = ? ORDER BY mid", {std::int64_t{*gid}})
          : c->Exec("SELECT row FROM maps ORDER BY gid, mid"));
}

// Returns the mid the row was stored under. The caller must hold LockTables, or two saves could
// read the same maximum and the later one would overwrite the earlier.
int SqlStorage::SaveMapRowLocked(SqlConnection& c, const json& input) {
  json row = input;
  const int gid = RowInt(row, "gid");
  int mid = RowInt(row, "mid");
  // A missing, zero or negative mid asks for the next free number of that gid. With mids 1, 2 and
  // 5 stored the row gets 6; with none stored COALESCE gives 0 and the row gets 1.
  if (mid <= 0) {
    mid = static_cast<int>(
              c.Exec("SELECT COALESCE(MAX(mid), 0) FROM maps WHERE gid = ?", {std::int64_t{gid}})
                  .Int(0, 0)) +
          1;
    // Written into the JSON too, so the text the game reads agrees with the key column.
    row["mid"] = mid;
  }
  c.Exec(UPSERT_MAP, {std::int64_t{gid}, std::int64_t{mid}, row.dump()});
  Bump(c, "map");
  return mid;
}

// Call it after the writes and before the commit: it counts what the transaction would leave
// behind, and the exception keeps that from being committed.
void SqlStorage::RefuseEmptyTables(SqlConnection& c) {
  const SqlRows n = c.Exec("SELECT (SELECT COUNT(*) FROM levels), (SELECT COUNT(*) FROM maps)");
  if (n.Int(0, 0) == 0) throw EmptyTableRefused("the level table would be left empty");
  if (n.Int(0, 1) == 0) throw EmptyTableRefused("the map table would be left empty");
}

// The order of the list matters. ClearMaps for gid 7 followed by two map rows of gid 7 without a
// mid replaces that gid's maps with mids 1 and 2. Each write raises its version, so this example
// raises "map" by 3.
void SqlStorage::ApplyLocked(SqlConnection& c, const std::vector<EditorWrite>& writes) {
  c.LockTables();
  for (const EditorWrite& w : writes) {
    switch (w.kind) {
      case EditorWrite::Kind::LevelRow:
        // The key comes from the row's own gid, not from w.gid, which ClearMaps uses because it
        // carries no row.
        c.Exec(UPSERT_LEVEL, {std::int64_t{RowInt(w.row, "gid")}, w.row.dump()});
        Bump(c, "game");
        break;
      case EditorWrite::Kind::ClearMaps:
        c.Exec("DELETE FROM maps WHERE gid = ?", {std::int64_t{w.gid}});
        Bump(c, "map");
        break;
      case EditorWrite::Kind::MapRow:
        SaveMapRowLocked(c, w.row);
        break;
    }
  }
  // Checked once at the end, so a list may empty the map table midway as long as it fills it
  // again.
  RefuseEmptyTables(c);
}

// Both tables are counted for a level save too, so it throws EmptyTableRefused while there are no
// maps.
void SqlStorage::SaveLevelRow(const json& row) {
  ApplyEditorWrites({{EditorWrite::Kind::LevelRow, row, RowInt(row, "gid")}});
}

// Has a transaction of its own because ApplyEditorWrites does not give back the mid.
int SqlStorage::SaveMapRow(const json& row) {
  auto c = db_->Acquire();
  SqlTransaction tx(*c, saveCommit);
  c->LockTables();
  const int mid = SaveMapRowLocked(*c, row);
  RefuseEmptyTables(*c);
  tx.Commit();
  return mid;
}

// Throws, and keeps the maps, if no other gid has one.
void SqlStorage::ClearMapRows(int gid) {
  ApplyEditorWrites({{EditorWrite::Kind::ClearMaps, json(), gid}});
}

void SqlStorage::ApplyEditorWrites(const std::vector<EditorWrite>& writes) {
  auto c = db_->Acquire();
  SqlTransaction tx(*c, saveCommit);
  ApplyLocked(*c, writes);
  tx.Commit();
}

void SqlStorage::DropChainLocked(SqlConnection& c, const std::string& chain) {
  c.Exec("DELETE FROM save_chain_writes WHERE chain_id = ?", {chain});
  c.Exec("DELETE FROM save_chains WHERE chain_id = ?", {chain});
}

void SqlStorage::DropChain(const std::string& chain) {
  auto c = db_->Acquire();
  SqlTransaction tx(*c, CommitKind::Fast);
  DropChainLocked(*c, chain);
  tx.Commit();
}

// Expired chains count as well until Housekeep removes them.
int SqlStorage::PendingChains() {
  auto c = db_->Acquire();
  return static_cast<int>(c->Exec("SELECT COUNT(*) FROM save_chains").Int(0, 0));
}

// Takes one write of a save sent in numbered steps. With steps 1, 2 and a closing 3, the first two
// are stored and answer Held; the third is not stored but appended to them, all three are applied
// in one transaction, and the answer is Applied. A first step that also ends is applied at once.
ServerStorage::ChainOutcome SqlStorage::AddChainStep(const std::string& chain, int step, bool end,
                                                     const EditorWrite& write) {
  const std::int64_t now = clock();
  // The row column is NOT NULL, so a write without a row is kept as empty text and read back below
  // as a null json.
  const std::string text = write.row.is_null() ? std::string() : write.row.dump();
  auto c = db_->Acquire();
  // Whatever refuses the step drops the chain, in a transaction of its own.
  auto refuse = [&](ChainOutcome why) {
    SqlTransaction drop(*c, CommitKind::Fast);
    DropChainLocked(*c, chain);
    drop.Commit();
    return why;
  };
  std::optional<ChainOutcome> refusal;
  {
    // This block must close before refuse opens its own transaction: on SQLite the writer mutex is
    // held until the first one ends. Steps merely held commit fast; the closing one, which changes
    // the tables, uses saveCommit.
    SqlTransaction tx(*c, end ? saveCommit : CommitKind::Fast);
    if (step == 1) {
      // A chain id starts once: a second start is a repeat, never a fresh save.
      if (c->Exec("INSERT INTO save_chains(chain_id, steps, touched) VALUES (?, 1, ?) ON "
                  "CONFLICT DO NOTHING",
                  {chain, now})
              .changed == 0)
        refusal = ChainOutcome::OutOfOrder;
    } else {
      // The step is taken only right after the one before it, on a chain still alive.
      const std::int64_t alive = now - limits_.chainExpirySeconds;
      const SqlRows held =
          c->Exec("SELECT steps, touched FROM save_chains WHERE chain_id = ?", {chain});
      // With 2 steps held, step 3 is taken, while a repeated 2 or an early 4 is OutOfOrder and
      // costs the whole chain. The UPDATE tests the count again, so of two requests bringing the
      // same step one changes the row. The closing step counts toward maxChainWrites as well.
      if (held.empty() || held.Int(0, 1) < alive)
        refusal = ChainOutcome::NotHeld;
      else if (held.Int(0, 0) != step - 1 ||
               c->Exec("UPDATE save_chains SET steps = steps + 1, touched = ? WHERE chain_id = ? "
                       "AND steps = ?",
                       {now, chain, std::int64_t{step - 1}})
                       .changed != 1)
        refusal = ChainOutcome::OutOfOrder;
      else if (step > limits_.maxChainWrites)
        refusal = ChainOutcome::TooLong;
    }
    if (!refusal && !end) {
      c->Exec(
          "INSERT INTO save_chain_writes(chain_id, step, kind, gid, row) VALUES (?, ?, ?, ?, ?)",
          {chain, std::int64_t{step}, std::int64_t{static_cast<int>(write.kind)},
           std::int64_t{write.gid}, text});
      tx.Commit();
      return ChainOutcome::Held;
    }
    if (!refusal) {
      const SqlRows held = c->Exec(
          "SELECT kind, gid, row FROM save_chain_writes WHERE chain_id = ? ORDER BY step", {chain});
      std::vector<EditorWrite> writes;
      for (std::size_t i = 0; i < held.size(); ++i)
        writes.push_back({static_cast<EditorWrite::Kind>(held.Int(i, 0)),
                          held.Text(i, 2).empty() ? json() : ParseStored(held.Text(i, 2), json()),
                          static_cast<int>(held.Int(i, 1))});
      writes.push_back(write);
      // Only the empty-table refusal becomes an outcome. Other errors pass through uncommitted,
      // leaving the chain as it was before this step.
      try {
        ApplyLocked(*c, writes);
      } catch (const EmptyTableRefused&) {
        refusal = ChainOutcome::WouldEmpty;
      }
      if (!refusal) {
        // Dropped in the transaction that applies the writes, so the tables cannot change while
        // the chain stays behind to be applied again.
        DropChainLocked(*c, chain);
        tx.Commit();
        return ChainOutcome::Applied;
      }
    }
  }
  // Held and Applied have returned above, so refusal is set here.
  return refuse(*refusal);
}

// Maps are not counted; this is the same test Seed makes under its lock.
bool SqlStorage::Empty() {
  auto c = db_->Acquire();
  return c->Exec("SELECT (SELECT COUNT(*) FROM levels) + (SELECT COUNT(*) FROM table_rows)")
             .Int(0, 0) == 0;
}

bool SqlStorage::Seed(const json& levels, const json& maps, const json& coins,
                      const json& options) {
  if (!levels.is_array() || !maps.is_array() || levels.empty() || maps.empty()) return false;
  auto c = db_->Acquire();
  SqlTransaction tx(*c, CommitKind::Durable);
  c->LockTables();
  // Tested inside the lock, so of two servers seeding at once the second finds the first one's
  // rows and stops.
  if (c->Exec("SELECT (SELECT COUNT(*) FROM levels) + (SELECT COUNT(*) FROM table_rows)")
          .Int(0, 0) != 0)
    return false;
  for (const json& row : levels) {
    if (row.is_object()) c->Exec(UPSERT_LEVEL, {std::int64_t{RowInt(row, "gid")}, row.dump()});
  }
  // Seed rows must bring their own mid: no number is handed out here, and a row without one is
  // stored under 0.
  for (const json& row : maps) {
    if (row.is_object())
      c->Exec(UPSERT_MAP,
              {std::int64_t{RowInt(row, "gid")}, std::int64_t{RowInt(row, "mid")}, row.dump()});
  }
  // Seeding leaves the version numbers as they are.
  c->Exec(UPSERT_TABLE, {std::string("coin"), coins.dump()});
  c->Exec(UPSERT_TABLE, {std::string("option"), options.dump()});
  try {
    RefuseEmptyTables(*c);
  } catch (const EmptyTableRefused&) {
    return false;  // no row was a level or a map: nothing is kept
  }
  tx.Commit();
  return true;
}

}  // namespace plumvale::server
