#pragma once
// One crash report as the crash backend stores it: the keys are the field names, in this order.

#include <string>

namespace plumvale {

struct LogJson {
  std::string AppName;
  std::string AppVersion;
  std::string CCID;
  std::string Device;
  std::string DeviceUniqueKey;
  std::string ExceptionLog;
  std::string OS;
  std::string UID;
  std::string UserName;

  // Compact JSON in field order; every character outside ASCII becomes "?".
  std::string ToAsciiJson() const;
};

}  // namespace plumvale
