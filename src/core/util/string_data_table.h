#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace plumvale {

// The string table's languages; the member names are the column element names.
enum class LanguageCode { en = 0, kr = 1, jp = 2, ch = 3, de = 4, fr = 5, ru = 6 };

std::string_view LanguageCodeName(LanguageCode lang);

struct StringData {
  std::string m_strIndex;
  std::string m_strData;
};

// A string table read from an XML document for one language.
class StringDataTable {
 public:
  std::unordered_map<std::string, StringData> m_Table;

  // Reads the packed text file of that name; false when it is missing or empty.
  bool Load(std::string_view strFileName, LanguageCode lang);
  // False for an empty text. A key that occurs twice is a broken table file: loading stops there
  // with a log line and false, keeping the rows read before it.
  bool LoadXML(std::string_view text, LanguageCode lang);
  bool LookupData(const std::string& strIndex, StringData& rData) const;
};

}  // namespace plumvale
