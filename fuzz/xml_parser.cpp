// The string-table reader on arbitrary text: it must never crash, and every path walk over what
// it built must end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/util/string_data_table.h"
#include "core/util/xml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto root = plumvale::XMLParser::Parse(text);
  std::string out;
  root->GetValue("table>0>StrIndex>0>Index>0>_text", out);
  root->GetNode("a>1>b>x");
  plumvale::StringDataTable table;
  table.LoadXML(text, plumvale::LanguageCode::en);
  return 0;
}
