#pragma once
// Whether the game server can be reached. On the desktop it follows whether the configured
// server answers a probe; tests set the status directly. Listeners run on the thread that calls
// Update() or SetStatus().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class Clock;
class HttpClient;

enum class NetStatus {
  Offline = 0,
  PendingVerification = 1,
  Error = 2,
  Mismatch = 3,
  Verified = 4,
};

const char* NetStatusName(NetStatus status);

class ReachabilityMonitor {
 public:
  using Listener = std::function<void(NetStatus)>;

  ReachabilityMonitor() = default;
  ~ReachabilityMonitor();
  ReachabilityMonitor(const ReachabilityMonitor&) = delete;
  ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

  NetStatus Status() const { return status_; }
  // The last failure's text, for the log when the status is Error.
  const std::string& LastError() const { return lastError_; }

  int AddStatusChanged(Listener listener);
  void RemoveStatusChanged(int id);

  // Sets the status at once and tells the listeners when it changed.
  void SetStatus(NetStatus status, std::string error = {});

  // Probes url every intervalSeconds (and at once): any HTTP answer below 500 is Verified, a 5xx
  // is Mismatch, a refused or unresolvable address is Offline, other failures Error. An empty
  // url means no server is configured: Offline, no probes.
  void StartProbing(HttpClient& http, const Clock& clock, std::string url, double intervalSeconds);
  void StopProbing();
  // Call once per frame.
  void Update();

 private:
  void Probe();

  NetStatus status_ = NetStatus::Offline;
  std::string lastError_;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
  HttpClient* http_ = nullptr;
  const Clock* clock_ = nullptr;
  std::string url_;
  double interval_ = 30.0;
  double nextProbeAt_ = 0.0;
  bool probing_ = false;
  bool inFlight_ = false;
  std::uint64_t probeId_ = 0;
  // Probe callbacks check this so a destroyed monitor is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
