/*
 * Writes the report body by hand from a table of keys and field pointers, so the table alone sets
 * the key order, and leaves quoting and escaping of the values to nlohmann.
 */
#include "services/crash/log_json.h"

#include <nlohmann/json.hpp>

namespace plumvale {

namespace {

// The text as the backend's ASCII body carries it: one "?" per character outside ASCII.
std::string Ascii(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // The lead byte gives the length of a UTF-8 sequence, so the two bytes C3 A9 give one "?". A
    // stray continuation byte counts as one character.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    out.push_back('?');
    i += length;
  }
  return out;
}

}  // namespace

std::string LogJson::ToAsciiJson() const {
  const std::pair<const char*, const std::string*> fields[] = {
      {"AppName", &AppName},
      {"AppVersion", &AppVersion},
      {"CCID", &CCID},
      {"Device", &Device},
      {"DeviceUniqueKey", &DeviceUniqueKey},
      {"ExceptionLog", &ExceptionLog},
      {"OS", &OS},
      {"UID", &UID},
      {"UserName", &UserName}};
  std::string out = "{";
  for (const auto& [key, value] : fields) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
    // The text is plain ASCII by now, so dump cannot throw over invalid UTF-8.
    out += nlohmann::json(Ascii(*value)).dump();
  }
  out += '}';
  return out;
}

}  // namespace plumvale
