/*
 * Turns a request body, urlencoded or JSON, into one flat map of text values, so that handlers
 * need not know which form arrived. Numbers stay text until ParseInt reads them.
 */
#include "request_fields.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace plumvale::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Needs both hex digits: "%20" becomes a blank, while "%2" at the end or "%zz" is copied as it
// stands.
std::string Decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
               HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

// Splits on '&' and '=' before decoding, so an escaped "%26" stays inside its value.
Fields ParseUrlEncoded(std::string_view body) {
  Fields out;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      std::string key = Decode(pair.substr(0, eq));
      std::string value = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
      // emplace keeps the first of repeated names: "a=1&a=2" gives 1.
      if (!key.empty()) out.emplace(std::move(key), std::move(value));
    }
    start = end + 1;
  }
  return out;
}

Fields ParseJsonBody(std::string_view body) {
  Fields out;
  // The false turns exceptions off; bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return out;
  for (auto& [key, value] : j.items()) {
    if (value.is_null()) continue;
    out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return out;
}

// out changes only on success, which GetInt relies on for its fallback.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace plumvale::server
