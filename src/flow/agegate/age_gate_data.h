#pragma once

#include <map>
#include <string>

#include "core/util/sheet_table_asset.h"
#include "platform/device/system_language.h"
#include "platform/json/json_record.h"

namespace plumvale {

// One text of the age prompt in each language.
struct AgeGateData {
  std::string Key, En, Kr, Jp, Fr, It, De, Es, Ru, Id, Pt, Ar, Th, Fi, Nl, Tr, Vi, Uk, Pl, Cn, Tw;
};
PLATFORM_JSON_RECORD(AgeGateData, Key, En, Kr, Jp, Fr, It, De, Es, Ru, Id, Pt, Ar, Th, Fi, Nl, Tr,
                     Vi, Uk, Pl, Cn, Tw)

// The age prompt's texts, packed as "Table/LangAgeGate".
class AgeGate : public SheetTableAsset<AgeGateData> {
 public:
  // Key to the text of the language's column (English for languages without one).
  std::map<std::string, std::string> Texts(platform::SystemLanguage language) const;
  static const std::string& Column(const AgeGateData& row, platform::SystemLanguage language);
};

}  // namespace plumvale
