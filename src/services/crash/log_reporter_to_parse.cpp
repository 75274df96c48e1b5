/*
 * Turns logged exceptions into POST requests. Awake reads the settings, fills in the report fields
 * that stay the same and subscribes to the log; from then on each log entry reaches CaptureLog,
 * which filters it, completes logJson and hands the finished text to SendReport. The one logJson
 * is reused for every report. OnDestroy ends the subscription.
 */
#include "services/crash/log_reporter_to_parse.h"

#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "core/util/global_setting.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {

void LogReporterToParse::Awake() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr || services->DeviceServices().IsEditor()) return;
  platform::GameObject::DontDestroyOnLoad(GetGameObject());
  const auto& settings = services->AppSettings();
  std::string host = settings.GetString(platform::settings_keys::CRASH_HOST);
  while (!host.empty() && host.back() == '/') host.pop_back();
  // A host given without a scheme gets https; one that names its scheme keeps it. With no host
  // postURL is left alone, and CaptureLog takes an empty one as switched off.
  if (!host.empty())
    postURL = (host.find("://") == std::string::npos ? "https://" + host : host) +
              "/1/classes/CrashReport";
  parseAppID = settings.GetString(platform::settings_keys::CRASH_APP_ID);
  parseAPIKey = settings.GetString(platform::settings_keys::CRASH_REST_API_KEY);
  headers = {{"X-Parse-Application-Id", parseAppID},
             {"X-Parse-REST-API-Key", parseAPIKey},
             {"Content-Type", "application/json"}};
  logJson.AppName = settings.GetString(platform::settings_keys::APP_NAME);
  logJson.DeviceUniqueKey = PlayerDataManager::GetDeviceID();
  logJson.AppVersion = GlobalSetting::ConfigData.AppVersion;
  logJson.Device = services->DeviceServices().Model() + ":" + services->DeviceServices().Name();
  logJson.OS = services->DeviceServices().OperatingSystem();
  if (postURL.empty()) return;
  subscription_ =
      platform::Log::Subscribe([this](const std::string& text, const std::string& stack,
                                      platform::LogType type) { CaptureLog(text, stack, type); });
}

void LogReporterToParse::OnDestroy() {
  // The log callback holds a bare this, so it has to be removed before the component goes. The
  // value -1 means no subscription, which makes a second call do nothing.
  if (subscription_ >= 0) platform::Log::Unsubscribe(subscription_);
  subscription_ = -1;
}

void LogReporterToParse::CaptureLog(const std::string& condition, const std::string& stacktrace,
                                    platform::LogType type) {
  if (type != platform::LogType::Exception || reporting_ || postURL.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  const std::string key = condition + "\n" + stacktrace;
  auto last = lastSent_.find(key);
  // The minute runs from the last report let through, not from the last repeat: with the same
  // exception at 0, 59 and 61 seconds, the first and third go on and the second leaves the stored
  // time alone.
  if (last != lastSent_.end() && now - last->second < SAME_REPORT_INTERVAL) return;
  // Noted before sending, so a report that fails to arrive also holds back its repeats.
  lastSent_[key] = now;
  // The build record is read after the reporter starts.
  logJson.AppVersion = GlobalSetting::ConfigData.AppVersion;
  logJson.ExceptionLog = "Exception " + condition + "\n" + stacktrace;
  SendReport(logJson.ToAsciiJson());
}

void LogReporterToParse::SendReport(std::string body) {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return;
  ++sentCount;
  // Whatever the request logs on its way must not come back here as a report of its own.
  reporting_ = true;
  platform::HttpRequest request;
  request.method = "POST";
  request.url = postURL;
  request.headers = headers;
  request.body = std::move(body);
  request.hasBody = true;
  // The reply is ignored; a failed report is not tried again.
  services->Http().Send(std::move(request), [](const platform::HttpResponse&) {});
  reporting_ = false;
}

}  // namespace plumvale
