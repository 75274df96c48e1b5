/*
 * Queues analytics events and uploads them one after another. The static entry points reach the
 * singleton's LogEvent and SendEvent, which number the event and add it through PushBack;
 * SendEventData then starts CoSendEvent unless one is running. _isSending stays set through the
 * request and any retry wait, which keeps a second routine from starting. _sendDataList and
 * restoreTexts_ hold the same entries at the same positions, so a change to one needs the same
 * change to the other. Initialize has to come first, since SendEvent discards events while there
 * is no configuration.
 */
#include "core/analytics/app_event_mgr.h"

#include <limits>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "platform/http/http_client.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace Kestrum::AppEvent {

// One PUT in flight. The request's callback may outlive the routine that waits for it.
struct AppEventMgr::Upload {
  // Set by the HTTP callback, or by the routine itself when there are no services; the routine
  // waits on it.
  bool done = false;
  platform::HttpResponse response;
  // Lets OnDestroy abort the request.
  platform::HttpRequestId id = 0;
};

void AppEventMgr::Initialize(const std::string& userId, IKsLog* log) {
  Instance().initialize(userId, log);
}

void AppEventMgr::Event(const std::string& eventName, std::optional<std::vector<EvParam>> params) {
  Instance().LogEvent(eventName, std::move(params));
}
void AppEventMgr::RegisterEvent() { Instance().LogEvent(AppEventConst::Register, std::nullopt); }
void AppEventMgr::LevelStartEvent(std::vector<EvParam> params) {
  Instance().LogEvent(AppEventConst::LevelStart, std::move(params));
}
void AppEventMgr::LevelClearEvent(std::vector<EvParam> params) {
  Instance().LogEvent(AppEventConst::LevelClear, std::move(params));
}
void AppEventMgr::LevelFailEvent(std::vector<EvParam> params) {
  Instance().LogEvent(AppEventConst::LevelFail, std::move(params));
}
void AppEventMgr::PurchaseEvent(std::vector<EvParam> params) {
  Instance().LogEvent(AppEventConst::Purchase, std::move(params));
}

void AppEventMgr::Log(const std::string& message) {
  if (logger_) logger_->Log(message);
}
void AppEventMgr::LogErr(const std::string& message) {
  if (logger_) logger_->LogErr(message);
}

// Before initialize there is no configuration, so the file name falls back to the one in a default
// AppConfig.
std::string AppEventMgr::RestorePath() const {
  const std::string name = _config ? _config->RestoreFileName : AppConfig{}.RestoreFileName;
  return dataFolder_ + "/" + name + ".json";
}

// An empty result means no configuration or no entry for the package id; SendEvent then refuses to
// queue.
std::string AppEventMgr::ApiKey() const {
  if (!_config) return {};
  auto it = _config->_apiKeyDic.find(packageId_);
  return it == _config->_apiKeyDic.end() ? std::string() : it->second.ApiKey;
}

void AppEventMgr::initialize(const std::string& userId, IKsLog* log) {
  // The first non-null logger stays for later calls. It is a raw pointer that is not owned here,
  // so it must outlive its use.
  if (logger_ == nullptr && log != nullptr) logger_ = log;
  Log("initialize()");
  _userId = userId;
  AppConfig config;
  platform::PlatformServices* services = plumvale::AppServices::Get();
  if (services != nullptr) {
    const auto& settings = services->AppSettings();
    // Trailing slashes are stripped so the path added below does not follow a double slash; a host
    // made only of slashes counts as not set.
    std::string host = settings.GetString(platform::settings_keys::ANALYTICS_HOST);
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!host.empty()) {
      // A bare host name is the service's https address; a full address (a local server) is
      // taken as given.
      config._serverUrlLive =
          (host.find("://") == std::string::npos ? "https://" + host : host) + "/api/appevent";
    }
    packageId_ = settings.GetString(platform::settings_keys::BUNDLE_ID);
    config._apiKeyDic[packageId_] =
        AppApiKey{packageId_, settings.GetString(platform::settings_keys::ANALYTICS_API_KEY)};
    dataFolder_ = services->Locations().dataFolder.string();
  }
  _config = std::move(config);
  _isSending = false;
  // Restoring comes before "session_start" so that events kept from an earlier run stay ahead of
  // it in the queue. An empty user id restores but starts no session.
  RestoreFromFile();
  if (!_userId.empty()) SendEvent(AppEventConst::SessionStart, std::nullopt);
}

void AppEventMgr::RestoreFromFile() {
  if (dataFolder_.empty()) return;
  const std::string path = RestorePath();
  Log("Load Restore FilePath : " + path);
  // What this run queued so far is on disk before it is read back.
  store_.Close(&restoreTexts_);
  auto restored = store_.Open(dataFolder_, _config->RestoreFileName);
  if (!restored.restoreFileRead) LogErr("Restore file unreadable: " + path);
  if (restored.queue.empty()) {
    // Nothing on disk: what is held now goes there.
    if (!_sendDataList.empty()) store_.CompactNow(restoreTexts_);
    return;
  }
  Log("Restore Cnt: " + std::to_string(restored.queue.size()));
  // The file's queue replaces the one in memory instead of joining it: Close has just written this
  // run's entries, so they would otherwise appear twice.
  _sendDataList.clear();
  restoreTexts_.clear();
  for (auto& e : restored.queue) {
    // An unreadable record keeps its place as an empty entry with the text "null", so positions in
    // both containers still agree.
    restoreTexts_.push_back(
        std::make_shared<const std::string>(e ? restore_file::Element(*e) : std::string("null")));
    _sendDataList.push_back(std::move(e));
  }
  SendEventData();
}

void AppEventMgr::LogEvent(const std::string& eventName,
                           std::optional<std::vector<EvParam>> params) {
  Log(IKsLog::Format("logEvent() / EventName: {0}", {eventName}));
  SendEvent(eventName, std::move(params));
}

void AppEventMgr::SendEvent(const std::string& eventName,
                            std::optional<std::vector<EvParam>> params) {
  Log("SentEvent: " + eventName);
  if (eventName.empty()) {
    LogErr("EventName is Empty!");
    return;
  }
  // Checked before a number is taken: an event that arrives too early, or without key or address,
  // is logged and lost, not held for later.
  if (!_config || ApiKey().empty() || _config->_serverUrlLive.empty()) {
    LogErr("Config is Null or ApiKey is Empty!");
    return;
  }
  // Numbers run from 1 to 2147483647 and then start at 1 again, because incrementing past the
  // maximum would be signed overflow.
  _netIdx = _netIdx == std::numeric_limits<int32_t>::max() ? 1 : _netIdx + 1;
  AppEventSend send;
  send.Idx = _netIdx;
  send.EventData.EvName = eventName;
  send.EventData.UserId = _userId;
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    send.EventData.PUserId = services->DeviceServices().UniqueDeviceId();
  // The copy must precede the move on the next line, or EventData would get a moved-from list.
  // Element writes both lists.
  send.EventData.Params = params;
  send.EventParam = std::move(params);

  if (_sendDataList.size() >= MAX_QUEUED_EVENTS) {
    // The head may be on its way: make room behind it.
    const std::size_t victim = _isSending && _sendDataList.size() > 1 ? 1 : 0;
    // CoSendEvent removes position 0 once its answer is in. Dropping the head during an upload
    // would make it remove the following, unsent event instead.
    RemoveAt(victim);
    ++droppedForRoom_;
    Debug::LogWarningFormat("[AppEvent] queue full: dropped the oldest event ({0} so far)",
                            droppedForRoom_);
    LogErr("Queue full, dropped the oldest event: " + std::to_string(droppedForRoom_));
  }
  PushBack(std::move(send));
  Log("Push SendData Cnt: " + std::to_string(_sendDataList.size()));
  SendEventData();
}

// The text is built while the record is still whole, before the move, and the same text goes to
// the store and to restoreTexts_.
void AppEventMgr::PushBack(AppEventSend send) {
  auto text = std::make_shared<const std::string>(restore_file::Element(send));
  store_.Appended(*text);
  restoreTexts_.push_back(std::move(text));
  _sendDataList.push_back(std::move(send));
}

// The position must be inside the queue. The store is told first, while the entry's number and
// text still exist; an empty entry has no number to give.
void AppEventMgr::RemoveAt(std::size_t position) {
  const auto& victim = _sendDataList[position];
  store_.Removed(position, victim ? std::optional<int32_t>(victim->Idx) : std::nullopt,
                 restoreTexts_[position]);
  _sendDataList.erase(_sendDataList.begin() + static_cast<std::ptrdiff_t>(position));
  restoreTexts_.erase(restoreTexts_.begin() + static_cast<std::ptrdiff_t>(position));
}

void AppEventMgr::LateUpdate() { store_.EndFrame(restoreTexts_); }

void AppEventMgr::OnApplicationPause(bool paused) {
  if (paused) store_.CompactNow(restoreTexts_);
}

void AppEventMgr::OnApplicationQuit() { store_.CompactNow(restoreTexts_); }

// Does nothing while a routine is at work, as that routine calls here again when it ends. Empty
// heads must go first because CoSendEvent dereferences the front entry unchecked.
void AppEventMgr::SendEventData() {
  if (_sendDataList.empty() || _isSending) return;
  // Entries the restore file could not give back are skipped, so they hold nothing up.
  while (!_sendDataList.empty() && !_sendDataList.front()) {
    Log("Remove Null Data");
    RemoveAt(0);
  }
  if (_sendDataList.empty()) return;
  StartRoutine(CoSendEvent(this));
}

// Sends the head and settles it by the answer: a status below 400 or a lasting refusal removes it,
// anything else keeps it for another try after a wait.
platform::Routine AppEventMgr::CoSendEvent(AppEventMgr* self) {
  self->_isSending = true;
  const AppEventSend& head = *self->_sendDataList.front();
  // Body, number and name are copied out because the reference to the head must not be used after
  // the wait: erasing from the deque meanwhile can invalidate it.
  const std::string body = head.ToByte();
  const int32_t idx = head.Idx;
  const std::string name = head.EventData.EvName;
  self->Log(
      IKsLog::Format("[SendEventIdx {0}, {1}, Send: {2} ", {std::to_string(idx), name, body}));

  auto upload = std::make_shared<Upload>();
  self->upload_ = upload;
  platform::PlatformServices* services = plumvale::AppServices::Get();
  if (services == nullptr) {
    // Marked done at once so the wait below ends without a callback.
    upload->done = true;
    upload->response.error = "no network services";
  } else {
    platform::HttpRequest request;
    request.method = "PUT";
    request.url = self->_config->_serverUrlLive;
    request.body = body;
    request.hasBody = true;
    request.headers = {{"Content-Type", "application/json"}, {"x-api-key", self->ApiKey()}};
    request.timeoutSeconds = UPLOAD_TIMEOUT_SECONDS;
    // The callback holds only a weak pointer, so an answer arriving after the routine and
    // OnDestroy have let go finds nothing to write to.
    std::weak_ptr<Upload> weak = upload;
    upload->id = services->Http().Send(std::move(request), [weak](const platform::HttpResponse& r) {
      if (auto u = weak.lock()) {
        u->response = r;
        u->done = true;
      }
    });
  }
  // The raw pointer stays valid during the wait because the routine's own shared pointer keeps the
  // record alive.
  Upload* pending = upload.get();
  co_await platform::Until([pending] { return pending->done; });
  const platform::HttpResponse& r = upload->response;
  self->Log(IKsLog::Format("[SendEventIdx {0}, {1}, Res: {2} ",
                           {std::to_string(idx), name, r.body.empty() ? r.error : r.body}));
  self->upload_.reset();

  const bool answered = r.result == platform::HttpResult::Finished;
  const bool success = answered && r.status < 400;
  // For example, 404 is refused for good, while 429 or 503 is neither success nor refusal and
  // takes the retry path.
  const bool refusedForGood =
      answered && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
  if (!success && !refusedForGood) {
    // With a RetryDuration of 3 s the waits are 3, 6, 9 and so on; the 20th failure in a row
    // reaches 60 s and later ones stay there.
    ++self->_retryCnt;
    const float wait = std::min(self->_config->RetryDuation * static_cast<float>(self->_retryCnt),
                                MAX_RETRY_SECONDS);
    co_await platform::Seconds(wait);
    // Cleared only after the wait, so events queued meanwhile start no second upload, and before
    // the call below, which would otherwise return at once.
    self->_isSending = false;
    self->SendEventData();
    co_return;
  }
  if (refusedForGood) {
    Debug::LogWarningFormat("[AppEvent] the service refused event {0} \"{1}\" with {2}; dropped",
                            idx, name, r.status);
    self->LogErr("Dropped refused event " + std::to_string(idx) + " " + name);
  }
  // A refusal resets the count too, since the service did answer and the next event should not
  // inherit the delay.
  self->_retryCnt = 0;
  self->_isSending = false;
  self->Log("SendData Cnt: " + std::to_string(self->_sendDataList.size()));
  // The event leaves the queue only after its answer, so a run killed in between can send it again
  // next time.
  if (!self->_sendDataList.empty()) self->RemoveAt(0);
  if (!self->_sendDataList.empty()) self->SendEventData();
}

void AppEventMgr::OnDestroy() {
  // Queue changes go to the store before the request is aborted; the unanswered head is still in
  // the queue and so stays kept.
  store_.Close(&restoreTexts_);
  if (upload_) {
    if (platform::PlatformServices* services = plumvale::AppServices::Get())
      services->Http().Abort(upload_->id);
  }
  upload_.reset();
}

}  // namespace Kestrum::AppEvent
