/*
 * Serves build stamps from packed text resources, each kept in a static string after its first
 * read. An empty string marks a stamp as not yet read, so the getters load on demand and Reset
 * makes them load again. The revision and its date are both cut out of the "revision" text by
 * searching for their markers.
 */
#include "core/util/build_number.h"

#include "core/util/util_manager.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"

namespace plumvale {

namespace {
constexpr std::string_view REV_MARKER = "Last Changed Rev: ";
constexpr std::string_view DATE_MARKER = "Last Changed Date: ";

std::string DropChars(std::string_view text, std::string_view drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (drop.find(c) == std::string_view::npos) out += c;
  return out;
}
}  // namespace

std::string BuildNumber::WithoutLineBreaks(std::string_view text) {
  // Breaks are removed, not replaced by spaces, so "ab\r\ncd" becomes "abcd".
  return DropChars(text, "\r\n");
}

std::string BuildNumber::RevisionFromText(std::string_view text) {
  // The marker is found first, so a missing marker or a break before it never gives a negative
  // length.
  const std::size_t at = text.find(REV_MARKER);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + REV_MARKER.size();
  // A last line without a line feed is taken to the end of the text. "Last Changed Rev: 1234\r\n"
  // gives "1234".
  const std::size_t end = text.find('\n', from);
  return DropChars(text.substr(from, end == std::string_view::npos ? text.npos : end - from), "\r");
}

std::string BuildNumber::RevisionDateFromText(std::string_view text) {
  const std::size_t at = text.find(DATE_MARKER);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + DATE_MARKER.size();
  // Stopping at " +" leaves the zone offset out, so "10:20:30 +0900" yields "10:20:30".
  const std::size_t end = text.find(" +", from);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(from, end - from));
}

std::string BuildNumber::GetSVNRevision() {
  if (svnVersion.empty())
    svnVersion = RevisionFromText(UtilManager::GetResourcesStringFile("revision"));
  return svnVersion;
}

std::string BuildNumber::GetSVNRevisionDate() {
  if (svnBuildDate.empty()) {
    const platform::Clock& clock = platform::SystemClock::Instance();
    const std::string text = RevisionDateFromText(UtilManager::GetResourcesStringFile("revision"));
    auto when = platform::ParseDateTime(text, clock);
    // Text that does not parse falls back to the local time now. That value is cached too, so
    // later calls repeat it until Reset.
    svnBuildDate = platform::FormatIso8601(when ? *when : platform::LocalNow(clock));
  }
  return svnBuildDate;
}

std::string BuildNumber::GetJenkinsBuildVersion() {
  if (jenkinsBuildVersion.empty())
    jenkinsBuildVersion = WithoutLineBreaks(UtilManager::GetResourcesStringFile("buildversion"));
  return jenkinsBuildVersion;
}

std::string BuildNumber::GetGitLashHash() {
  if (gitLastHash.empty())
    gitLastHash = WithoutLineBreaks(UtilManager::GetResourcesStringFile("gitlasthash"));
  return gitLastHash;
}

void BuildNumber::Reset() {
  svnVersion.clear();
  svnBuildDate.clear();
  jenkinsBuildVersion.clear();
  gitLastHash.clear();
}

}  // namespace plumvale
