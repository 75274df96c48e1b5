/*
 * Picks a language's text from a row by comparing the column code with a fixed list. Codes must
 * match exactly, in lower case.
 */
#include "ui/localisation/lang_tables.h"

namespace plumvale {

const std::string& LangRowData::Cell(const std::string& column) const {
  // Static, so the reference returned for an unknown code stays valid after the call.
  static const std::string kNone;
  const std::pair<const char*, const std::string*> columns[] = {
      {"en", &en}, {"kr", &kr},     {"ja", &ja},     {"fr", &fr}, {"it", &it},
      {"de", &de}, {"es", &es},     {"ru", &ru},     {"id", &id}, {"pt", &pt},
      {"ar", &ar}, {"zhcn", &zhcn}, {"zhtw", &zhtw}, {"th", &th}, {"fi", &fi},
      {"nl", &nl}, {"tr", &tr},     {"vi", &vi},     {"uk", &uk}, {"pl", &pl}};
  for (const auto& [code, cell] : columns)
    if (column == code) return *cell;
  return kNone;
}

}  // namespace plumvale
