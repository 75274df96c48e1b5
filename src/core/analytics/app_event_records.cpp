/*
 * Turns event records into JSON text and back for the restore file. Writing is done by hand, field
 * by field: ToJson makes the event object, Element wraps it with its number and second parameter
 * list, and Join puts the elements into one array. Reading parses with nlohmann::json and checks
 * each record separately, so a damaged record costs only itself. The key names in the writers and
 * in ReadRecord and ReadParams have to match. FormatNumber fixes how numbers are spelled, and
 * IKsLog::Format fills in log messages.
 */
#include "core/analytics/app_event_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Kestrum::AppEvent {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// The library does the quoting and escaping. With the replace handler, invalid UTF-8 becomes a
// replacement character; the default handler would throw.
void AppendString(std::string& out, const std::string& text) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendOptionalString(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    AppendString(out, *text);
  } else {
    out += "null";
  }
}

// A missing list is written as null and an empty one as [], a difference ReadParams keeps.
void AppendParams(std::string& out, const std::optional<std::vector<EvParam>>& params) {
  if (!params) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < params->size(); ++i) {
    const EvParam& p = (*params)[i];
    if (i > 0) out += ',';
    out += "{\"key\":";
    AppendString(out, p.Key);
    out += ",\"string_value\":";
    AppendOptionalString(out, p.StringValue);
    out += ",\"numeric_value\":";
    // FormatNumber also gives "null" for infinity and NaN, so such a value reads back as missing.
    out += p.NumericValue ? FormatNumber(*p.NumericValue) : "null";
    out += '}';
  }
  out += ']';
}

// A missing key or wrong type throws, and ReadRecord catches it, so one bad parameter voids the
// whole record.
std::optional<std::vector<EvParam>> ReadParams(const nlohmann::json& j) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_array()) throw std::runtime_error("params is not an array");
  std::vector<EvParam> params;
  for (const auto& e : j) {
    EvParam p;
    p.Key = e.at("key").get<std::string>();
    const auto& s = e.at("string_value");
    if (!s.is_null()) p.StringValue = s.get<std::string>();
    const auto& n = e.at("numeric_value");
    if (!n.is_null()) p.NumericValue = n.get<double>();
    params.push_back(std::move(p));
  }
  return params;
}

}  // namespace

// Takes the shortest digits that read back as the same double and lays them out anew, with at
// least one decimal in plain notation: 3 becomes "3.0".
std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  // The shortest scientific form of a double needs at most 24 characters, so the buffer cannot run
  // out and the error code can be ignored.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);  // "d.ddde±xx" or "de±xx"
  const auto e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  bool negative = false;
  if (!mantissa.empty() && mantissa[0] == '-') {
    negative = true;
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);
  std::string out = negative ? "-" : "";
  // Below 0.0001 and from 1e15 on the exponent form is used: 0.00001234 has digits "1234" and
  // exponent -5, giving "1.234E-05"; 1e15 gives "1E+15".
  if (exponent < -4 || exponent >= 15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) {
    // For 0.05 the exponent is -2, so one zero goes before the digit 5; for 0.5 it is -1 and none
    // does.
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  // The exponent tells how many digits precede the point. 1500 has digits "15" and exponent 3, so
  // two zeros fill up to four: "1500.0". 1234.5 has five digits, so the point falls after the
  // fourth.
  const auto intDigits = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= intDigits) {
    out += digits + std::string(intDigits - digits.size(), '0') + ".0";
  } else {
    out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
  }
  return out;
}

std::string AppEventData::ToJson() const {
  std::string out = "{\"ev_name\":";
  AppendString(out, EvName);
  out += ",\"user_id\":";
  AppendString(out, UserId);
  out += ",\"p_user_id\":";
  AppendString(out, PUserId);
  out += ",\"params\":";
  AppendParams(out, Params);
  out += '}';
  return out;
}

std::string restore_file::Element(const AppEventSend& send) {
  std::string out = "{\"Idx\":" + std::to_string(send.Idx) + ",\"EventData\":";
  out += send.EventData.ToJson();
  out += ",\"EventParam\":";
  AppendParams(out, send.EventParam);
  out += '}';
  return out;
}

// A null pointer stands for an unreadable record and is written as null. The size counts two
// brackets, one comma per element and four characters per null, so the text is built without
// regrowing.
std::string restore_file::Join(const std::vector<const std::string*>& elements) {
  std::size_t size = BOM.size() + 2 + elements.size();
  for (const std::string* e : elements) size += e ? e->size() : 4;
  std::string out;
  out.reserve(size);
  out += BOM;
  out += '[';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ',';
    out += elements[i] ? *elements[i] : std::string("null");
  }
  out += ']';
  return out;
}

std::string restore_file::Write(const std::vector<std::optional<AppEventSend>>& queue) {
  std::vector<std::string> texts;
  texts.reserve(queue.size());
  for (const auto& e : queue) texts.push_back(e ? Element(*e) : std::string("null"));
  // Pointers are taken in a second pass, once texts has stopped growing, because growth could move
  // the strings.
  std::vector<const std::string*> refs;
  for (const auto& t : texts) refs.push_back(&t);
  return Join(refs);
}

namespace {

// Any exception, whether from a missing key, a wrong type or a bad number, ends as an empty result
// instead of reaching the caller.
std::optional<AppEventSend> ReadRecord(const nlohmann::json& e) {
  try {
    AppEventSend send;
    // A number outside int32 (or not whole) is no event number: converting it would be undefined.
    const auto& idx = e.at("Idx");
    if (!idx.is_number_integer()) throw std::runtime_error("Idx is not a whole number");
    // A huge unsigned value could turn negative when cast, so it is first capped at 2^40, which
    // still fails the int32 check below: 2^64-1 becomes 2^40 and is rejected, while 7 stays 7.
    const auto wide =
        idx.is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(idx.get<uint64_t>(), uint64_t{1} << 40))
            : idx.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
      throw std::runtime_error("Idx is out of range");
    send.Idx = static_cast<int32_t>(wide);
    const auto& d = e.at("EventData");
    send.EventData.EvName = d.at("ev_name").get<std::string>();
    send.EventData.UserId = d.at("user_id").get<std::string>();
    send.EventData.PUserId = d.at("p_user_id").get<std::string>();
    send.EventData.Params = ReadParams(d.at("params"));
    // EventParam may be absent; the other fields are required.
    send.EventParam = e.contains("EventParam") ? ReadParams(e.at("EventParam")) : std::nullopt;
    return send;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Empty only when the text is not a JSON array; "[]" gives an empty queue. A bad element keeps its
// place as an empty entry, so positions match the file.
std::optional<std::vector<std::optional<AppEventSend>>> restore_file::Read(std::string_view text) {
  if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_array()) return std::nullopt;
  std::vector<std::optional<AppEventSend>> queue;
  queue.reserve(root.size());
  for (const auto& e : root) queue.push_back(ReadRecord(e));
  return queue;
}

// Bad syntax and a bad record both give an empty result, and so does the text "null".
std::optional<AppEventSend> restore_file::ReadElement(std::string_view text) {
  nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
  if (e.is_discarded()) return std::nullopt;
  return ReadRecord(e);
}

std::string_view restore_file::Bom() { return BOM; }

// Replaces "{n}" with argument n and copies everything else unchanged, including an index with no
// argument. Inserted text is not scanned again, so braces in a JSON body stay as they are.
std::string IKsLog::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const auto close = format.find('}', i);
      if (close != std::string::npos) {
        const std::string n = format.substr(i + 1, close - i - 1);
        char* end = nullptr;
        const long index = std::strtol(n.c_str(), &end, 10);
        // The emptiness check matters because strtol reads an empty string as 0, which would turn
        // "{}" into the first argument.
        if (!n.empty() && end && *end == '\0' && index >= 0 &&
            static_cast<std::size_t>(index) < args.size()) {
          out += args[static_cast<std::size_t>(index)];
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace Kestrum::AppEvent
