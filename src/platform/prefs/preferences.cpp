#include "platform/prefs/preferences.h"

#include "platform/log/log.h"
#include "platform/prefs/sqlite_preference_backend.h"

namespace platform {
namespace {

class MemoryBackend final : public PreferenceBackend {
 public:
  std::map<std::string, PreferenceValue> Load() override { return {}; }
  bool Save(const std::map<std::string, std::optional<PreferenceValue>>&, bool) override {
    return true;
  }
};

template <typename T>
std::optional<T> As(const PreferenceValue* v) {
  if (v == nullptr) return std::nullopt;
  if (const T* t = std::get_if<T>(v)) return *t;
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceBackend> backend)
    : backend_(std::move(backend)) {
  for (auto& [key, value] : backend_->Load()) values_.emplace(key, std::move(value));
}

Preferences::~Preferences() {
  if (HasUnflushedChanges()) Flush();
}

std::unique_ptr<Preferences> Preferences::OpenFile(const std::string& path) {
  return std::make_unique<Preferences>(std::make_unique<SqlitePreferenceBackend>(path));
}

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::make_unique<Preferences>(std::make_unique<MemoryBackend>());
}

const PreferenceValue* Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_[std::string(key)] = std::nullopt;
}

void Preferences::DeleteAll() {
  values_.clear();
  pending_.clear();
  deleteAllPending_ = true;
}

void Preferences::Put(std::string_view key, PreferenceValue value) {
  std::string k(key);
  pending_[k] = value;
  values_.insert_or_assign(std::move(k), std::move(value));
}

std::optional<std::int32_t> Preferences::TryGetInt(std::string_view key) const {
  return As<std::int32_t>(Find(key));
}
std::optional<float> Preferences::TryGetFloat(std::string_view key) const {
  return As<float>(Find(key));
}
std::optional<std::string> Preferences::TryGetString(std::string_view key) const {
  return As<std::string>(Find(key));
}
std::optional<bool> Preferences::TryGetBool(std::string_view key) const {
  return As<bool>(Find(key));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return TryGetInt(key).value_or(defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  return TryGetFloat(key).value_or(defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = TryGetString(key);
  return v ? *v : std::string(defaultValue);
}
bool Preferences::GetBool(std::string_view key, bool defaultValue) const {
  return TryGetBool(key).value_or(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}
void Preferences::SetBool(std::string_view key, bool value) { Put(key, value); }

bool Preferences::Flush() {
  ++flushCount_;
  if (batchDepth_ > 0) {
    flushHeld_ = true;
    return true;
  }
  if (!HasUnflushedChanges()) return true;
  ++writeCount_;
  if (!backend_->Save(pending_, deleteAllPending_)) {
    Log::Error("preferences could not be saved; they stay pending");
    return false;
  }
  pending_.clear();
  deleteAllPending_ = false;
  return true;
}

Preferences::Batch::Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }

Preferences::Batch::~Batch() {
  if (--prefs_.batchDepth_ > 0 || !prefs_.flushHeld_) return;
  prefs_.flushHeld_ = false;
  prefs_.Flush();
}

}  // namespace platform
