#pragma once

#include <string>

#include "core/util/sheet_table_asset.h"
#include "platform/json/json_record.h"

namespace plumvale {

// One key and its text in the twenty language columns.
struct LangRowData {
  std::string key, en, kr, ja, fr, it, de, es, ru, id, pt, ar, zhcn, zhtw, th, fi, nl, tr, vi, uk,
      pl;

  // The cell of a column code ("en", "kr", ...); empty for an unknown code.
  const std::string& Cell(const std::string& column) const;
};

// The common texts shared by the maker's titles.
struct LangZinnetCommonData : LangRowData {};
PLATFORM_JSON_RECORD(LangZinnetCommonData, key, en, kr, ja, fr, it, de, es, ru, id, pt, ar, zhcn,
                     zhtw, th, fi, nl, tr, vi, uk, pl)
// This game's texts; a key in both tables takes this one.
struct LangPlumvaleData : LangRowData {};
PLATFORM_JSON_RECORD(LangPlumvaleData, key, en, kr, ja, fr, it, de, es, ru, id, pt, ar, zhcn, zhtw,
                     th, fi, nl, tr, vi, uk, pl)

class LangZinnetCommon : public SheetTableAsset<LangZinnetCommonData> {
 public:
  static constexpr const char* RESOURCE = "Table/LocalizingZinnetCommonTextData";
};
class LangPlumvale : public SheetTableAsset<LangPlumvaleData> {
 public:
  static constexpr const char* RESOURCE = "Table/LocalizingTextData";
};

}  // namespace plumvale
