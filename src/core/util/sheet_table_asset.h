#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/debug/debug.h"
#include "platform/json/json_record.h"

namespace plumvale {

// Base of the data-sheet assets packed with the app: one sheet of rows of T, stored as JSON
// {"SheetId": ..., "WorksheetName": ..., "dataArray": [rows]}. Rows are JSON records.
template <typename T>
class SheetTableAsset {
 public:
  std::string SheetId;
  std::string WorksheetName;
  std::optional<std::vector<T>> dataArray;

  virtual ~SheetTableAsset() = default;

  // An enabled asset always has rows, if only none.
  void OnEnable() {
    if (!dataArray) dataArray.emplace();
  }

  const std::vector<T>& Rows() const {
    static const std::vector<T> kNone;
    return dataArray ? *dataArray : kNone;
  }

  // Reads the asset's text and enables it. A row that does not fit T is skipped with a log line;
  // text that is not a sheet leaves the asset empty and gives false.
  bool LoadJson(std::string_view text) {
    SheetId.clear();
    WorksheetName.clear();
    dataArray.reset();
    const platform::json::Json j =
        platform::json::Json::parse(text.begin(), text.end(), nullptr, false);
    bool ok = j.is_object();
    if (ok) {
      ReadText(j, "SheetId", SheetId);
      ReadText(j, "WorksheetName", WorksheetName);
      auto rows = j.find("dataArray");
      if (rows != j.end() && rows->is_array()) {
        dataArray.emplace();
        for (const auto& row : *rows) {
          if (auto value = platform::json::FromJson<T>(row)) {
            dataArray->push_back(std::move(*value));
          } else {
            Debug::LogWarningFormat("SheetTableAsset {0}: a row does not fit and is skipped",
                                    WorksheetName);
          }
        }
      } else if (rows != j.end() && !rows->is_null()) {
        ok = false;
      }
    }
    if (!ok) Debug::LogWarning("SheetTableAsset: the text is not a data sheet");
    OnEnable();
    return ok;
  }

 private:
  static void ReadText(const platform::json::Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->template get<std::string>();
  }
};

}  // namespace plumvale
