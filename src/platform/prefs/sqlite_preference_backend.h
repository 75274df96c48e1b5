#pragma once
// Preference storage in one SQLite file: a table of (key, kind, value). SQLite's journal keeps a
// flushed state intact through a crash or kill in the middle of the next flush.

#include <string>

#include "platform/prefs/preferences.h"

struct sqlite3;

namespace platform {

class SqlitePreferenceBackend final : public PreferenceBackend {
 public:
  explicit SqlitePreferenceBackend(std::string path);
  ~SqlitePreferenceBackend() override;

  std::map<std::string, PreferenceValue> Load() override;
  bool Save(const std::map<std::string, std::optional<PreferenceValue>>& changes,
            bool deleteAllFirst) override;

 private:
  bool Open();
  bool Exec(const char* sql);
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace platform
