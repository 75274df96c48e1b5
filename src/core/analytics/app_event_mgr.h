#pragma once
// The analytics client. Events are numbered, appended to a queue that is kept whole in the
// restore file, and uploaded head by head, one PUT at a time. The head leaves the queue only when
// its own upload succeeded; a failed upload is retried after 3 s times the consecutive failures, at
// most 60 s. An event the service refuses for good (a 4xx other than 408 and 429) is dropped, so
// one bad event never holds back the rest. At 50,000 queued events the oldest is dropped.
//
// A change is noted as one line for the restore file's journal; the end of the frame appends the
// frame's lines (AppEventRestoreStore), so a kill leaves the queue of the last finished frame and
// neither queueing nor sending costs more than a line however long the queue is. The restore file
// itself is rewritten when the journal outgrows it, off the frame, and at pause and quit.
//
//   AppEventMgr::Initialize(deviceId, &logger);    // restores the file, queues "session_start"
//   AppEventMgr::Event("daily_spin", {EvParam("is_paid_spin", 0)});
//
// The upload address, the API key and the package id are the settings analytics.host,
// analytics.api_key and app.bundle_id; with no host set nothing is queued.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/app_event_records.h"
#include "core/analytics/app_event_restore_store.h"
#include "core/di/scene_singleton.h"
#include "platform/routine/routine.h"

namespace Kestrum::AppEvent {

class AppEventMgr : public Kestrum::DI::SceneSingleton<AppEventMgr> {
 public:
  static constexpr std::size_t MAX_QUEUED_EVENTS = 50000;
  static constexpr float MAX_RETRY_SECONDS = 60.f;
  static constexpr double UPLOAD_TIMEOUT_SECONDS = 15.0;

  static void Initialize(const std::string& userId, IKsLog* log);
  static void Event(const std::string& eventName, std::optional<std::vector<EvParam>> params);
  static void RegisterEvent();
  static void LevelStartEvent(std::vector<EvParam> params);
  static void LevelClearEvent(std::vector<EvParam> params);
  static void LevelFailEvent(std::vector<EvParam> params);
  static void PurchaseEvent(std::vector<EvParam> params);

  // What is queued, head first (null entries are records the restore file could not give back).
  const std::deque<std::optional<AppEventSend>>& Queue() const { return _sendDataList; }
  bool IsSending() const { return _isSending; }
  int32_t RetryCount() const { return _retryCnt; }
  bool IsInitialized() const { return _config.has_value(); }
  std::string RestorePath() const;

  // True while the queue holds changes the restore file and its journal do not have yet.
  bool HasUnsavedChanges() const { return store_.HasPending(); }
  const AppEventRestoreStore& RestoreStore() const { return store_; }
  // How far the journal may grow before the restore file is rewritten (tests make it small).
  void SetRestoreLimits(AppEventRestoreStore::Limits limits) { store_.SetLimits(limits); }

  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void LateUpdate() override;

 private:
  struct Upload;

  void initialize(const std::string& userId, IKsLog* log);
  void LogEvent(const std::string& eventName, std::optional<std::vector<EvParam>> params);
  void SendEvent(const std::string& eventName, std::optional<std::vector<EvParam>> params);
  void SendEventData();
  void PushBack(AppEventSend send);
  void RemoveAt(std::size_t position);
  void RestoreFromFile();
  static platform::Routine CoSendEvent(AppEventMgr* self);
  std::string ApiKey() const;
  void Log(const std::string& message);
  void LogErr(const std::string& message);

  std::optional<AppConfig> _config;
  IKsLog* logger_ = nullptr;
  std::string _userId;
  std::string packageId_;
  std::string dataFolder_;
  int32_t _netIdx = 0;
  int32_t _retryCnt = 0;
  bool _isSending = false;
  std::deque<std::optional<AppEventSend>> _sendDataList;
  AppEventRestoreStore::Texts restoreTexts_;  // beside _sendDataList, element by element
  AppEventRestoreStore store_;
  std::shared_ptr<Upload> upload_;
  std::size_t droppedForRoom_ = 0;
};

}  // namespace Kestrum::AppEvent
