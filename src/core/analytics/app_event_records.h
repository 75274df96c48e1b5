#pragma once
// The records of the analytics client: the event body that is uploaded, one queued event, the
// client's settings and the names it has entry points for, and its logger interface.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/ev_param.h"

namespace Kestrum::AppEvent {

// The upload body. Its JSON text has the members in wire order, absent values as null.
struct AppEventData {
  std::string EvName;
  std::string UserId;
  std::string PUserId;
  std::optional<std::vector<EvParam>> Params;

  std::string ToJson() const;
  bool operator==(const AppEventData&) const = default;
};

struct AppEventSend {
  int32_t Idx = 0;
  AppEventData EventData;
  std::optional<std::vector<EvParam>> EventParam;

  std::string ToString() const { return EventData.ToJson(); }
  std::string ToByte() const { return ToString(); }
  bool operator==(const AppEventSend&) const = default;
};

// The restore file: a UTF-8 byte-order mark, then the queue head first as a JSON array. A null
// element stands for an entry that could not be read back.
namespace restore_file {
std::string Write(const std::vector<std::optional<AppEventSend>>& queue);
// One element's text, so that a long queue is rewritten without serialising every event again.
std::string Element(const AppEventSend& send);
std::string Join(const std::vector<const std::string*>& elements);
// nullopt when the text is not a JSON array; elements that are not event records come back null.
std::optional<std::vector<std::optional<AppEventSend>>> Read(std::string_view text);
// One element's text back; nullopt when it is not an event record.
std::optional<AppEventSend> ReadElement(std::string_view text);
std::string_view Bom();
}  // namespace restore_file

// A number as the analytics service expects it: the shortest text that reads back as the same
// double, ".0" added when it has neither a point nor an exponent (12 -> "12.0", 1e-05 -> "1E-05").
std::string FormatNumber(double value);

struct AppApiKey {
  std::string AppPackageName;
  std::string ApiKey;
};

struct AppConfig {
  std::string _serverUrlLive;
  float RetryDuation = 3.f;
  std::string RestoreFileName = "AppEventRestore";
  std::map<std::string, AppApiKey> _apiKeyDic;
};

struct AppEventConst {
  static constexpr const char* SessionStart = "session_start";
  static constexpr const char* Register = "registered";
  static constexpr const char* LevelStart = "level_start";
  static constexpr const char* LevelClear = "level_clear";
  static constexpr const char* LevelFail = "level_fail";
  static constexpr const char* Purchase = "purchase";
  static constexpr const char* Level = "level";
  static constexpr const char* Price = "price";
};

class IKsLog {
 public:
  virtual ~IKsLog() = default;
  virtual void Log(const std::string& message) = 0;
  virtual void Log(const std::string& format, const std::vector<std::string>& args) = 0;
  virtual void LogErr(const std::string& message) = 0;
  virtual void LogErr(const std::string& format, const std::vector<std::string>& args) = 0;

  // "{0}", "{1}" ... replaced by the arguments.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);
};

// The game's logger: the client's lines stay out of the app log.
class AppEventLogger final : public IKsLog {
 public:
  static constexpr const char* PREFIX = "[AppEvent] ";
  void Log(const std::string&) override {}
  void Log(const std::string&, const std::vector<std::string>&) override {}
  void LogErr(const std::string&) override {}
  void LogErr(const std::string&, const std::vector<std::string>&) override {}
};

}  // namespace Kestrum::AppEvent
