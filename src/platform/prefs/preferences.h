#pragma once
// The key-value preference store: integers, floats, strings and booleans by key. A write is
// visible to the next read at once and reaches disk on Flush (which the app also calls at pause
// and quit). Each key holds one kind; reading it as another kind gives the default, as does an
// absent key. The Try* forms tell "absent" from any value.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PreferenceValue = std::variant<std::int32_t, float, std::string, bool>;

// Where flushed values live. Load runs once when the store opens; Save gets every change since
// the last flush (a nullopt value deletes the key) and must apply all of them or none.
class PreferenceBackend {
 public:
  virtual ~PreferenceBackend() = default;
  virtual std::map<std::string, PreferenceValue> Load() = 0;
  virtual bool Save(const std::map<std::string, std::optional<PreferenceValue>>& changes,
                    bool deleteAllFirst) = 0;
};

class Preferences {
 public:
  explicit Preferences(std::unique_ptr<PreferenceBackend> backend);
  ~Preferences();  // flushes
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Backed by an SQLite file (created when missing). A file that is not a readable database is
  // moved aside to "<name>.corrupt" and the store starts empty.
  static std::unique_ptr<Preferences> OpenFile(const std::string& path);
  // Nothing on disk; Flush only counts. For tests.
  static std::unique_ptr<Preferences> InMemory();

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::optional<std::int32_t> TryGetInt(std::string_view key) const;
  std::optional<float> TryGetFloat(std::string_view key) const;
  std::optional<std::string> TryGetString(std::string_view key) const;
  std::optional<bool> TryGetBool(std::string_view key) const;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void SetBool(std::string_view key, bool value);

  // Writes every change since the last flush in one transaction. False (and a log line) when the
  // disk write failed; the changes stay pending and the next Flush tries again. Inside a batch
  // it writes nothing and answers true: the batch's end writes.
  bool Flush();
  bool HasUnflushedChanges() const;
  int FlushCount() const { return flushCount_; }
  // Writes handed to the backend so far, one transaction each.
  int WriteCount() const { return writeCount_; }

  // Several operations that each flush, written as one: a kill leaves all of them on disk or
  // none. While a batch lives the operations' flushes wait; the outermost batch's end flushes
  // once (when any of them asked).
  class Batch {
   public:
    explicit Batch(Preferences& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Preferences& prefs_;
  };

  // From now on the transactions run on a thread of the store's own, which waits for the disk:
  // Flush hands the changes over in order and returns at once, so no sync holds up a frame.
  // Flush then reports a failed earlier save (its changes are kept and saved with the next).
  void SaveInBackground();
  // Flush, and wait until everything flushed so far is on disk: true when it all was. For what
  // must be on disk before it is told elsewhere (a purchase finished at the store) and for quit.
  bool FlushAndWait();

 private:
  class DiskWriter;
  void Put(std::string_view key, PreferenceValue value);
  const PreferenceValue* Find(std::string_view key) const;

  std::unique_ptr<PreferenceBackend> backend_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  std::map<std::string, std::optional<PreferenceValue>> pending_;
  bool deleteAllPending_ = false;
  int flushCount_ = 0;
  int writeCount_ = 0;
  int batchDepth_ = 0;
  bool flushHeld_ = false;
  std::unique_ptr<DiskWriter> writer_;  // after backend_: it saves through it
};

}  // namespace platform
