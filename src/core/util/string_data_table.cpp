/*
 * Fills a string table from XML, taking the key and one language's text from each row, and looks
 * strings up by key. Load fetches the packed text and LoadXML parses it. Loading adds to m_Table
 * without clearing it, so a key kept from an earlier load counts as a duplicate too.
 */
#include "core/util/string_data_table.h"

#include <array>

#include "core/debug/debug.h"
#include "core/util/util_manager.h"
#include "core/util/xml_parser.h"

namespace plumvale {

std::string_view LanguageCodeName(LanguageCode lang) {
  // The order must follow LanguageCode, whose value is the index; a value past the end gives an
  // empty name.
  static constexpr std::array<std::string_view, 7> NAMES = {"en", "kr", "jp", "ch",
                                                            "de", "fr", "ru"};
  const auto i = static_cast<std::size_t>(lang);
  return i < NAMES.size() ? NAMES[i] : std::string_view{};
}

bool StringDataTable::Load(std::string_view strFileName, LanguageCode lang) {
  return LoadXML(UtilManager::GetResourcesStringFile(strFileName), lang);
}

bool StringDataTable::LoadXML(std::string_view text, LanguageCode lang) {
  if (text.empty()) return false;
  auto root = XMLParser::Parse(text);
  auto rows = root->GetNodeList("table>0>StrIndex");
  // Finding no row list still counts as loaded and adds nothing.
  if (!rows) return true;
  // For kr the path is "kr>0>_text".
  const std::string column = std::string(LanguageCodeName(lang)) + ">0>_text";
  for (int i = 0; i < rows->Count(); ++i) {
    auto row = rows->At(i);
    StringData data;
    row->GetValue("Index>0>_text", data.m_strIndex);
    row->GetValue(column, data.m_strData);
    if (m_Table.count(data.m_strIndex) != 0) {
      Debug::LogError("string table: key \"" + data.m_strIndex + "\" occurs twice");
      return false;
    }
    m_Table.emplace(data.m_strIndex, std::move(data));
  }
  return true;
}

bool StringDataTable::LookupData(const std::string& strIndex, StringData& rData) const {
  auto it = m_Table.find(strIndex);
  // On a miss rData keeps what it held before the call.
  if (it == m_Table.end()) return false;
  rData = it->second;
  return true;
}

}  // namespace plumvale
