/*
 * Appends attribution events to a log file as one JSON object per line. Until Start succeeds,
 * events wait in memory; Start then writes its own line and, after it, the waiting events in the
 * order they were tracked. Later events go straight to the file.
 */
#include "platform/services/install_attribution.h"

#include <nlohmann/json.hpp>

#include "platform/clock/date_time.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace platform {

InstallAttribution::InstallAttribution(const Clock& clock, std::filesystem::path logFile)
    : clock_(clock), logFile_(std::move(logFile)) {}

std::optional<AttributionEnvironment> InstallAttribution::ParseEnvironment(
    const std::string& text) {
  if (text == "production") return AttributionEnvironment::Production;
  if (text == "sandbox") return AttributionEnvironment::Sandbox;
  return std::nullopt;
}

void InstallAttribution::Start(const std::string& appToken, AttributionEnvironment environment) {
  if (started_) {
    Log::Warning("attribution: already started");
    return;
  }
  // started_ stays false here, so a later call with a token can still start the service and write
  // the waiting events.
  if (appToken.empty()) {
    Log::Error("attribution: no app token; not started");
    return;
  }
  started_ = true;
  environment_ = environment;
  nlohmann::ordered_json line;
  line["time"] = FormatIso8601(UtcNow(clock_));
  line["kind"] = "start";
  line["environment"] =
      environment == AttributionEnvironment::Production ? "production" : "sandbox";
  line["app_token_length"] = appToken.size();
  Files::Append(logFile_, line.dump() + "\n");
  // Write takes the time now, so a waiting event carries the time of Start, not that of
  // TrackEvent.
  for (const auto& e : waiting_) Write(e);
  waiting_.clear();
}

void InstallAttribution::TrackEvent(const AttributionEvent& event) {
  tracked_.push_back(event);
  if (!started_) {
    waiting_.push_back(event);
    return;
  }
  Write(event);
}

void InstallAttribution::Write(const AttributionEvent& event) {
  nlohmann::ordered_json line;
  line["time"] = FormatIso8601(UtcNow(clock_));
  line["kind"] = "event";
  line["event_token"] = event.eventToken;
  // A set revenue of 0 is still written; a currency without revenue is left out.
  if (event.revenue) {
    line["revenue"] = *event.revenue;
    line["currency"] = event.currency;
  }
  if (!event.transactionId.empty()) line["transaction_id"] = event.transactionId;
  // Invalid UTF-8 in an event's strings is replaced; dump's default handler would throw.
  Files::Append(logFile_,
                line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace platform
