/*
 * Turns queue changes into journal text and turns a restore file plus its journal back into a
 * queue. HeaderLine, AppendLine and RemoveLine each produce one complete line ending in a line
 * feed, and Replay splits the journal at those line feeds. Replay trusts the change lines only
 * when the first line equals the header computed from the restore text it was given. Nothing here
 * touches the disk; problems are returned as text for the caller to log.
 */
#include "core/analytics/app_event_restore_journal.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace Kestrum::AppEvent::restore_journal {

namespace {

constexpr std::string_view HEADER = "#AppEventRestore ";

// A whole decimal number and nothing else.
template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
  // Both the error code and the end pointer are tested: "12x" parses as 12 but stops early, so it
  // is refused, as is a number too large for T.
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// The hash and size carry over between calls, so adding a text in chunks gives the same header as
// adding it at once.
void Fingerprint::Add(std::string_view bytes) {
  std::uint64_t h = hash_;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  hash_ = h;
  size_ += bytes.size();
}

std::string Fingerprint::HeaderLine() const {
  // Sixteen zero-padded hex digits and the terminating null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash_));
  return std::string(HEADER) + std::to_string(size_) + " " + hex + "\n";
}

std::string HeaderLine(std::string_view restoreFileText) {
  Fingerprint f;
  f.Add(restoreFileText);
  return f.HeaderLine();
}

// The element text must hold no raw line feed, because Replay would end the line there.
std::string AppendLine(std::string_view elementText) {
  std::string line;
  line.reserve(elementText.size() + 2);
  line += '+';
  line += elementText;
  line += '\n';
  return line;
}

// Position 1 with number 42 gives "-1 42"; position 0 without a number gives "-0".
std::string RemoveLine(std::size_t position, std::optional<int32_t> idx) {
  std::string line = "-" + std::to_string(position);
  if (idx) line += " " + std::to_string(*idx);
  line += '\n';
  return line;
}

Replayed Replay(std::optional<std::string_view> restoreFile,
                std::optional<std::string_view> journal) {
  Replayed out;
  const std::string_view snapshot = restoreFile.value_or(std::string_view());
  // An absent or empty restore file is a valid empty queue, and its journal can still apply
  // because HeaderLine of an empty text is well defined.
  if (snapshot.empty()) {
    out.restoreFileRead = true;
  } else if (auto queue = restore_file::Read(snapshot)) {
    out.queue.assign(std::make_move_iterator(queue->begin()),
                     std::make_move_iterator(queue->end()));
    out.restoreFileRead = true;
  } else {
    out.problems.push_back("the restore file does not read as a queue; starting without it");
  }
  if (!journal || journal->empty()) return out;

  std::string_view rest = *journal;
  const auto firstEnd = rest.find('\n');
  // The comparison includes the line end, so a header that was cut off does not match.
  const std::string expected = HeaderLine(snapshot);
  if (firstEnd == std::string_view::npos || rest.substr(0, firstEnd + 1) != expected) {
    out.problems.push_back("the journal belongs to another restore file; left out");
    return out;
  }
  out.journalApplies = true;
  rest.remove_prefix(firstEnd + 1);
  out.goodBytes = firstEnd + 1;
  std::size_t lineNumber = 1;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) {
      out.problems.push_back("the journal's last line was cut off (" + std::to_string(rest.size()) +
                             " bytes); left out");
      break;
    }
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // Counted only for whole lines, even skipped ones; a torn tail stays outside, which lets Open
    // truncate to this length.
    out.goodBytes += end + 1;
    ++lineNumber;
    if (!line.empty() && line[0] == '+') {
      // An event that does not read still takes its place, so later removals find theirs.
      auto record = restore_file::ReadElement(line.substr(1));
      if (!record)
        out.problems.push_back("journal line " + std::to_string(lineNumber) +
                               " holds no event; kept as a null entry");
      out.queue.push_back(std::move(record));
      ++out.changes;
      continue;
    }
    if (!line.empty() && line[0] == '-') {
      const std::string_view body = line.substr(1);
      const auto space = body.find(' ');
      // Without a space, substr takes the whole body, so "-0" reads as position 0 and no number.
      auto position = ReadNumber<std::size_t>(body.substr(0, space));
      std::optional<int32_t> idx;
      if (space != std::string_view::npos) idx = ReadNumber<int32_t>(body.substr(space + 1));
      if (!position || (space != std::string_view::npos && !idx) || *position >= out.queue.size()) {
        out.problems.push_back("journal line " + std::to_string(lineNumber) +
                               " removes nothing in the queue; skipped");
        continue;
      }
      // The position decides which entry goes; a differing number is only reported, and the entry
      // is still removed.
      const auto& victim = out.queue[*position];
      if (idx && (!victim || victim->Idx != *idx))
        out.problems.push_back("journal line " + std::to_string(lineNumber) +
                               " removes an event of another number");
      out.queue.erase(out.queue.begin() + static_cast<std::ptrdiff_t>(*position));
      ++out.changes;
      continue;
    }
    out.problems.push_back("journal line " + std::to_string(lineNumber) +
                           " does not read; skipped");
  }
  return out;
}

}  // namespace Kestrum::AppEvent::restore_journal
