#pragma once

#include <string>
#include <string_view>

namespace plumvale {

// The build stamps the build packs as the resources "revision", "buildversion" and
// "gitlasthash". Each is read once and kept; one that gave no text is read again next time.
class BuildNumber {
 public:
  BuildNumber() = delete;

  static inline std::string svnVersion;
  static inline std::string svnBuildDate;
  static inline std::string jenkinsBuildVersion;
  static inline std::string gitLastHash;

  static std::string GetSVNRevision();
  // The revision's date as date-and-time text; the current time when the stamp does not read.
  static std::string GetSVNRevisionDate();
  static std::string GetJenkinsBuildVersion();
  static std::string GetGitLashHash();

  // The pieces of a "revision" text: after "Last Changed Rev: " up to the line break (carriage
  // returns dropped), and after "Last Changed Date: " up to " +". Empty when a marker is missing.
  static std::string RevisionFromText(std::string_view text);
  static std::string RevisionDateFromText(std::string_view text);
  // Text without carriage returns and line feeds.
  static std::string WithoutLineBreaks(std::string_view text);

  // Forgets the cached stamps.
  static void Reset();
};

}  // namespace plumvale
