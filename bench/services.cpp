// Platform service costs: reading a cached game table (Base64 + AES-256 + JSON) and the
// preference store's write-then-flush pattern.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/crypto/data_encryption.h"
#include "logged_errors.h"
#include "platform/json/json_record.h"
#include "platform/prefs/preferences.h"

namespace {

// Builds an encrypted table of records once and times decrypting and parsing it, then times
// batches of a thousand integer writes, each batch closed by a flush, on a store in a temporary
// folder. The key is set while the table is built and decryption takes none of its own, so
// building has to come first.
struct BenchRow {
  int gid = 0;
  std::string name;
  std::string board_data;
  int move = 0;
  double price = 0;
};
PLATFORM_JSON_RECORD(BenchRow, gid, name, board_data, move, price)

std::string MakeEncryptedTable(size_t bytes) {
  quillon::DataEncryption::SetKey("0123456789abcdef0123456789abcdef");
  std::vector<BenchRow> rows;
  size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    BenchRow r{i, "level_" + std::to_string(i), std::string(120, static_cast<char>('a' + i % 26)),
               20 + i % 10, i * 0.5};
    // Counts each row's JSON plus one byte for the comma, so rows are added until the plain text
    // reaches the asked size; encryption comes after and is not counted.
    size += platform::json::WriteRecord(r).size() + 1;
    rows.push_back(std::move(r));
  }
  return quillon::DataEncryption::EncryptString(platform::json::WriteRecord(rows));
}

void BM_DecryptAndParseTable1MB(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  const std::string file = MakeEncryptedTable(1 << 20);
  size_t rows = 0;
  for (auto _ : state) {
    auto text = quillon::DataEncryption::DecryptString(file);
    auto table = platform::json::Parse<std::vector<BenchRow>>(text.text);
    rows = table ? table->size() : 0;
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DecryptAndParseTable1MB)->Unit(benchmark::kMillisecond);

void BM_PreferenceWrites1000ThenFlush(benchmark::State& state) {
  bench::ErrorsDuring errors(state);
  std::string dir = (std::filesystem::temp_directory_path() / "plumvale-bench-XXXXXX").string();
  // mkdtemp writes the real name over the XXXXXX in place, so dir names the created folder from
  // here on.
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  auto prefs = platform::Preferences::OpenFile(dir + "/prefs.sqlite");
  int round = 0;
  for (auto _ : state) {
    // round shifts every value, so no key is rewritten with the number it already holds: key_5
    // gets 5, then 6.
    for (int i = 0; i < 1000; ++i) prefs->SetInt("key_" + std::to_string(i), round + i);
    prefs->Flush();
    ++round;
  }
  // Lets go of the store before its folder is deleted.
  prefs.reset();
  std::filesystem::remove_all(dir);
  // Items are single writes: the per-item rate is the cost of one write with its share of the
  // flush.
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["per_write"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 1000),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PreferenceWrites1000ThenFlush)->Unit(benchmark::kMillisecond);

}  // namespace
