/*
 * Derives a server status from periodic HTTP probes and tells listeners when it changes. Update
 * starts a probe when one is due and none is in flight; the answer arrives through the
 * HttpClient's Poll, so that must be called as well. Outcomes go through SetStatus, which tests
 * can also call directly.
 */
#include "platform/http/reachability_monitor.h"

#include <vector>

#include "platform/clock/clock.h"
#include "platform/http/http_client.h"
#include "platform/log/log.h"

namespace platform {

const char* NetStatusName(NetStatus status) {
  switch (status) {
    case NetStatus::Offline:
      return "offline";
    case NetStatus::PendingVerification:
      return "pending verification";
    case NetStatus::Error:
      return "error";
    case NetStatus::Mismatch:
      return "mismatch";
    case NetStatus::Verified:
      return "verified";
  }
  return "offline";
}

ReachabilityMonitor::~ReachabilityMonitor() {
  *alive_ = false;
  // Abort goes through a raw pointer, so the client must outlive a monitor with a probe in flight.
  if (inFlight_ && http_ != nullptr) http_->Abort(probeId_);
}

int ReachabilityMonitor::AddStatusChanged(Listener listener) {
  int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void ReachabilityMonitor::RemoveStatusChanged(int id) { listeners_.erase(id); }

void ReachabilityMonitor::SetStatus(NetStatus status, std::string error) {
  // Stored before the comparison, so the text stays current even when the status repeats; a call
  // without text clears it.
  lastError_ = std::move(error);
  if (status == status_) return;
  status_ = status;
  // Calling copies lets a listener add or remove listeners. One removed during the round is still
  // called in it.
  std::vector<Listener> copy;
  for (auto& [id, l] : listeners_) copy.push_back(l);
  for (auto& l : copy) l(status);
}

void ReachabilityMonitor::StartProbing(HttpClient& http, const Clock& clock, std::string url,
                                       double intervalSeconds) {
  StopProbing();
  http_ = &http;
  clock_ = &clock;
  url_ = std::move(url);
  interval_ = intervalSeconds > 0 ? intervalSeconds : 30.0;
  if (url_.empty()) {
    SetStatus(NetStatus::Offline, "no game server configured");
    return;
  }
  probing_ = true;
  SetStatus(NetStatus::PendingVerification);
  Probe();
}

void ReachabilityMonitor::StopProbing() {
  probing_ = false;
  if (inFlight_ && http_ != nullptr) http_->Abort(probeId_);
}

void ReachabilityMonitor::Update() {
  if (!probing_ || inFlight_ || clock_ == nullptr) return;
  if (clock_->RealtimeSinceStartup() >= nextProbeAt_) Probe();
}

void ReachabilityMonitor::Probe() {
  inFlight_ = true;
  // Counted from the start of the probe: begun at 100 with an interval of 30, the next is due at
  // 130.
  nextProbeAt_ = clock_->RealtimeSinceStartup() + interval_;
  HttpRequest request;
  request.url = url_;
  request.timeoutSeconds = 10.0;
  // A weak pointer, so a waiting callback does not prolong the flag's life and can tell that the
  // monitor is gone.
  std::weak_ptr<bool> alive = alive_;
  probeId_ = http_->Send(std::move(request), [this, alive](const HttpResponse& r) {
    auto guard = alive.lock();
    if (!guard || !*guard) return;
    inFlight_ = false;
    // An abort says nothing about the server, so the status stays.
    if (r.result == HttpResult::Aborted) return;
    if (r.result == HttpResult::Finished) {
      // A 404 still proves the server answers; a 503 gives Mismatch.
      SetStatus(r.status < 500 ? NetStatus::Verified : NetStatus::Mismatch);
    } else if (r.unreachable) {
      SetStatus(NetStatus::Offline, r.error);
    } else {
      Log::Warning(std::string("game server check: ") + HttpResultName(r.result) + ": " + r.error);
      SetStatus(NetStatus::Error, r.error);
    }
  });
}

}  // namespace platform
