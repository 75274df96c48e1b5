#pragma once
// The install-attribution service, simulated on the desktop: started with an app token and an
// environment, it records tracked events (token, revenue, currency, transaction id) as JSON lines
// in a local log file. The app token is a credential: only its length is written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Clock;

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionEvent {
  std::string eventToken;
  std::optional<double> revenue;
  std::string currency;
  std::string transactionId;
};

class InstallAttribution {
 public:
  InstallAttribution(const Clock& clock, std::filesystem::path logFile);

  // Logged and ignored when the token is empty or the service already runs.
  void Start(const std::string& appToken, AttributionEnvironment environment);
  bool IsStarted() const { return started_; }
  AttributionEnvironment Environment() const { return environment_; }

  // Events before Start are kept and written once it starts.
  void TrackEvent(const AttributionEvent& event);

  const std::vector<AttributionEvent>& Tracked() const { return tracked_; }
  const std::filesystem::path& LogFile() const { return logFile_; }

  static std::optional<AttributionEnvironment> ParseEnvironment(const std::string& text);

 private:
  void Write(const AttributionEvent& event);

  const Clock& clock_;
  std::filesystem::path logFile_;
  bool started_ = false;
  AttributionEnvironment environment_ = AttributionEnvironment::Sandbox;
  std::vector<AttributionEvent> tracked_;
  std::vector<AttributionEvent> waiting_;
};

}  // namespace platform
