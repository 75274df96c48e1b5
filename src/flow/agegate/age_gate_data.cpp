/*
 * Picks the age prompt's texts for one language out of rows that hold every language side by side.
 * Texts walks the loaded rows and asks Column for the matching field of each.
 */
#include "flow/agegate/age_gate_data.h"

namespace plumvale {

// The result refers into row and is valid only as long as row is. A language with no case gets
// English, but an empty field in a matched column is returned empty, without falling back.
const std::string& AgeGate::Column(const AgeGateData& row, platform::SystemLanguage language) {
  using L = platform::SystemLanguage;
  switch (language) {
    case L::Arabic:
      return row.Ar;
    case L::Dutch:
      return row.Nl;
    case L::Finnish:
      return row.Fi;
    case L::French:
      return row.Fr;
    case L::German:
      return row.De;
    case L::Indonesian:
      return row.Id;
    case L::Italian:
      return row.It;
    case L::Japanese:
      return row.Jp;
    case L::Korean:
      return row.Kr;
    case L::Polish:
      return row.Pl;
    case L::Portuguese:
      return row.Pt;
    case L::Russian:
      return row.Ru;
    case L::Spanish:
      return row.Es;
    case L::Thai:
      return row.Th;
    case L::Turkish:
      return row.Tr;
    case L::Ukrainian:
      return row.Uk;
    case L::Vietnamese:
      return row.Vi;
    case L::ChineseSimplified:
      return row.Cn;
    case L::ChineseTraditional:
      return row.Tw;
    default:
      return row.En;
  }
}

std::map<std::string, std::string> AgeGate::Texts(platform::SystemLanguage language) const {
  std::map<std::string, std::string> texts;
  // When a key occurs twice, the later row replaces the earlier one.
  for (const AgeGateData& row : Rows()) texts[row.Key] = Column(row, language);
  return texts;
}

}  // namespace plumvale
