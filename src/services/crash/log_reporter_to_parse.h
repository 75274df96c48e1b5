#pragma once
// Sends every exception the app logs to the crash backend, one POST per report, and keeps
// nothing. The same exception (same text) is reported at most once a minute and a report never
// reports itself, so a fault that repeats every frame does not flood the backend or the network.
// The backend's address, application id and REST key are the settings crash.host,
// crash.app_id_key and crash.rest_api_key; with no host set nothing is sent.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/log/log.h"
#include "platform/runtime/component.h"
#include "services/crash/log_json.h"

namespace plumvale {

class LogReporterToParse : public platform::Component {
 public:
  static constexpr std::chrono::seconds SAME_REPORT_INTERVAL{60};

  LogJson logJson;
  platform::HttpHeaders headers;
  std::string postURL;
  std::string parseAppID;
  std::string parseAPIKey;

  void Awake() override;
  void OnDestroy() override;

  void CaptureLog(const std::string& condition, const std::string& stacktrace,
                  platform::LogType type);

  // Reports sent in this run (tests read it).
  int sentCount = 0;

 private:
  // The body is taken now: a later exception does not change a report under way.
  void SendReport(std::string body);

  int subscription_ = -1;
  bool reporting_ = false;
  std::map<std::string, std::chrono::steady_clock::time_point> lastSent_;
};

}  // namespace plumvale
