/*
 * Fills numbered placeholders in a format text and, where logging is compiled in, sends log lines
 * to a replaceable sink. FormatComposite only builds a string and does not log. Write hands its
 * arguments to the current sink, which is the platform console until SetLogSink installs another.
 */
#include "core/debug/debug.h"

#include <cstdio>
#include <string>

#include "platform/log/log.h"

namespace plumvale::debug {

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const std::size_t close = format.find('}', i);
      // A malformed item returns the whole format unchanged, dropping what was already filled in,
      // so the text stays visible and nothing is thrown.
      if (close == std::string_view::npos) return std::string(format);
      std::string_view item = format.substr(i + 1, close - i - 1);
      // Whatever follows a colon is ignored: {0:F2} inserts argument 0 as it was given, since the
      // arguments are already text.
      std::string_view field = item.substr(0, item.find(':'));
      int alignment = 0;
      if (auto comma = field.find(','); comma != std::string_view::npos) {
        std::string_view align = field.substr(comma + 1);
        field = field.substr(0, comma);
        while (!align.empty() && align.front() == ' ') align.remove_prefix(1);
        auto r = std::from_chars(align.data(), align.data() + align.size(), alignment);
        // The number must take up the entire field, so {0,5x} counts as malformed.
        if (r.ec != std::errc() || r.ptr != align.data() + align.size()) return std::string(format);
      }
      while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
      std::size_t index = 0;
      auto r = std::from_chars(field.data(), field.data() + field.size(), index);
      if (field.empty() || r.ec != std::errc() || r.ptr != field.data() + field.size() ||
          index >= args.size()) {
        return std::string(format);
      }
      const std::string& text = args[index];
      const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
      const std::size_t pad = text.size() < width ? width - text.size() : 0;
      // Positive alignment pads on the left and negative on the right: for "ab", {0,5} gives three
      // spaces then ab, and {0,-5} gives ab then three spaces. Longer text is not cut.
      if (alignment > 0) out.append(pad, ' ');
      out += text;
      if (alignment < 0) out.append(pad, ' ');
      // Stops on the closing brace; the loop's own increment then steps past it.
      i = close;
    } else if (c == '}') {
      // A doubled brace gives one, and a lone closing brace is kept as it is.
      if (i + 1 < format.size() && format[i + 1] == '}') ++i;
      out += '}';
    } else {
      out += c;
    }
  }
  return out;
}

// The sink exists only where logging does: a device build that still called it would not link.
#ifndef PLUMVALE_RELEASE
namespace {
// The platform's log console; the kinds line up one to one.
void DefaultSink(LogType type, std::string_view text, std::string_view contextName) {
  const auto kind = static_cast<platform::LogType>(static_cast<int>(type));
  if (contextName.empty()) {
    platform::Log::Write(kind, text);
  } else {
    std::string line(text);
    line += " (";
    line += contextName;
    line += ")";
    platform::Log::Write(kind, line);
  }
}
LogSink g_sink = &DefaultSink;
}  // namespace

LogSink SetLogSink(LogSink sink) {
  LogSink old = g_sink;
  // Null restores the default sink, so g_sink is never null and Write can call it unchecked. The
  // returned sink lets a caller put the previous one back.
  g_sink = sink != nullptr ? sink : &DefaultSink;
  return old;
}

void Write(LogType type, std::string_view text, std::string_view contextName) {
  g_sink(type, text, contextName);
}
#endif

}  // namespace plumvale::debug
