/*
 * Turns sound requests by name into backend voices and keeps an entry for each sound that is
 * waiting or playing. Effect requests pass through Start, which finds the clip, loads it on first
 * use and either plays it or leaves it to wait out its delay. Update must run each frame: it asks
 * the backend which voices ended, then ages the delayed sounds. An ended or stopped sound leaves
 * through Finish, which runs its end callback. Without a backend, play requests do nothing.
 */
#include "platform/audio/sound_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace platform {

namespace {
constexpr int kDefaultGroupLimit = 3;

// Accepts only names without separators or "..", so that joining one to the sound folder stays
// inside it; an empty name is refused too.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}
}  // namespace

bool SoundHandle::IsPlaying() const { return SoundManager::Instance().IsPlaying(*this); }
void SoundHandle::Stop() const { SoundManager::Instance().StopSound(*this); }

SoundManager& SoundManager::Instance() {
  static SoundManager manager;
  return manager;
}

void SoundManager::Init(std::unique_ptr<AudioBackend> backend, const std::string& soundsDir) {
  Shutdown();
  backend_ = std::move(backend);
  dir_ = soundsDir;
  LoadBank();
}

// Drops sounds without running their end callbacks; the volumes and the effects-off flag survive
// into the next Init.
void SoundManager::Shutdown() {
  sounds_.clear();
  clips_.clear();
  musics_.clear();
  groupLimits_.clear();
  reportedMissing_.clear();
  music_.clear();
  backend_.reset();
}

void SoundManager::LoadBank() {
  std::string path = (std::filesystem::path(dir_) / "sound_bank.json").string();
  std::ifstream in(path);
  if (!in) return;
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& c : j.value("clips", nlohmann::json::array())) {
      Clip clip;
      clip.file = c.value("file", "");
      clip.group = c.value("group", "");
      clip.volume = c.value("volume", 1.0f);
      clip.length = c.value("length", 0.0f);
      std::string name = c.value("name", "");
      if (!name.empty() && SafeName(clip.file)) clips_[name] = clip;
    }
    for (const auto& g : j.value("groups", nlohmann::json::array()))
      groupLimits_[g.value("name", "")] = g.value("max", kDefaultGroupLimit);
    for (const auto& m : j.value("music", nlohmann::json::array())) {
      Music music;
      music.file = m.value("file", "");
      music.volume = m.value("volume", 1.0f);
      music.loop = m.value("loop", true);
      if (SafeName(music.file)) musics_[m.value("name", "")] = music;
    }
  } catch (const std::exception& e) {
    Log::Warning("[audio] " + path + " is not a readable sound bank (" + e.what() +
                 "); using clip files by name");
    // One value of the wrong type throws halfway through, so the entries read before it are
    // dropped too.
    clips_.clear();
    musics_.clear();
    groupLimits_.clear();
  }
}

// A clip's file is loaded at most once per Init, since loaded and failed both end the attempts. A
// name missing from the bank but present on disk gets an entry with default volume and no group. A
// name found nowhere is searched for again on the next call, but warned about once.
SoundManager::Clip* SoundManager::FindClip(const std::string& name) {
  if (!backend_) return nullptr;
  auto it = clips_.find(name);
  if (it == clips_.end() && SafeName(name)) {
    for (const char* ext : {".ogg", ".wav"}) {
      if (std::filesystem::exists(std::filesystem::path(dir_) / (name + ext))) {
        Clip clip;
        clip.file = name + ext;
        it = clips_.emplace(name, clip).first;
        break;
      }
    }
  }
  if (it == clips_.end()) {
    if (reportedMissing_.insert(name).second) Log::Warning("[audio] no clip \"" + name + "\"");
    return nullptr;
  }
  Clip& clip = it->second;
  if (!clip.loaded && !clip.failed) {
    std::string file = (std::filesystem::path(dir_) / clip.file).string();
    clip.loaded = backend_->LoadClip(name, file, clip.length);
    clip.failed = !clip.loaded;
    if (clip.failed && reportedMissing_.insert(name).second)
      Log::Warning("[audio] clip \"" + name + "\" has no readable file " + file);
  }
  return clip.loaded ? &clip : nullptr;
}

bool SoundManager::HasClip(const std::string& clip) { return FindClip(clip) != nullptr; }

std::string SoundManager::GetClipGroup(const std::string& clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? std::string() : it->second.group;
}

int SoundManager::GroupCount(const std::string& group) const {
  int n = 0;
  for (const auto& [id, s] : sounds_)
    if (s.group == group) ++n;
  return n;
}

SoundHandle SoundManager::Start(const std::string& name, bool loop, float delay, float volume,
                                float pitch, std::function<void()> onEnd,
                                const std::string& group) {
  if (effectsOff_) return {};
  Clip* clip = FindClip(name);
  if (!clip) return {};
  Sound s;
  s.clip = name;
  s.group = group;
  s.loop = loop;
  s.delay = delay;
  // Kept without the effect volume, so SetEffectVolume can rescale a playing sound: 0.5 on a clip
  // of 0.8 stores 0.4, and effect volume 0.5 sends 0.2.
  s.volume = volume * clip->volume;
  s.pitch = pitch;
  s.onEnd = std::move(onEnd);
  uint32_t id = nextId_++;
  if (delay <= 0) {
    s.voice = backend_->Play(name, loop, s.volume * effectVolume_, pitch);
    // A refused voice leaves no entry, and onEnd is not called.
    if (!s.voice) return {};
  }
  sounds_[id] = std::move(s);
  return SoundHandle(id);
}

SoundHandle SoundManager::PlaySound(const std::string& clip, bool loop, float delay, float volume,
                                    float pitch, std::function<void()> onEnd, bool) {
  return Start(clip, loop, delay, volume, pitch, std::move(onEnd), {});
}

SoundHandle SoundManager::PlayCappedSFX(const std::string& clip, const std::string& cappedId,
                                        float volume, float pitch) {
  // A clip with no group is not capped. With a limit of 3 and three entries in the group, the
  // fourth request gets an empty handle; nothing already playing is cut.
  std::string group = cappedId.empty() ? GetClipGroup(clip) : cappedId;
  if (!group.empty()) {
    auto lim = groupLimits_.find(group);
    int limit = lim == groupLimits_.end() ? kDefaultGroupLimit : lim->second;
    if (GroupCount(group) >= limit) return {};
  }
  return Start(clip, false, 0, volume, pitch, {}, group);
}

bool SoundManager::IsPlaying(SoundHandle handle) const {
  return handle && sounds_.count(handle.Id());
}

// The entry is erased before the callback runs, so the callback may start or stop sounds and sees
// this one as over; a second call for the id does nothing.
void SoundManager::Finish(uint32_t id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return;
  auto onEnd = std::move(it->second.onEnd);
  sounds_.erase(it);
  if (onEnd) onEnd();
}

void SoundManager::StopSound(SoundHandle handle) {
  if (!handle) return;
  auto it = sounds_.find(handle.Id());
  if (it == sounds_.end()) return;
  // The backend still reports this voice at its next Update, which then finds no entry and ignores
  // it.
  if (it->second.voice && backend_) backend_->Stop(it->second.voice);
  Finish(handle.Id());
}

void SoundManager::StopAllSFX() {
  // Ids are copied first because StopSound erases from the map and its callbacks may change it.
  // Sounds started by those callbacks are not in the list and play on.
  std::vector<uint32_t> ids;
  for (const auto& [id, s] : sounds_) ids.push_back(id);
  for (uint32_t id : ids) StopSound(SoundHandle(id));
}

void SoundManager::PlayMusic(const std::string& connection) {
  if (!backend_) return;
  auto it = musics_.find(connection);
  std::string file;
  float volume = 1;
  bool loop = true;
  if (it != musics_.end()) {
    file = it->second.file;
    volume = it->second.volume;
    loop = it->second.loop;
  } else if (SafeName(connection)) {
    for (const char* ext : {".ogg", ".wav"})
      if (std::filesystem::exists(std::filesystem::path(dir_) / (connection + ext)))
        file = connection + ext;
  }
  if (file.empty()) {
    if (reportedMissing_.insert("music:" + connection).second)
      Log::Warning("[audio] no music connection \"" + connection + "\"");
    return;
  }
  music_ = connection;
  backend_->PlayMusic(connection, (std::filesystem::path(dir_) / file).string(), loop,
                      volume * musicVolume_);
}

void SoundManager::StopMusic() {
  music_.clear();
  if (backend_) backend_->StopMusic();
}

void SoundManager::StopMusic(const std::string& connection) {
  if (connection == music_) StopMusic();
}

void SoundManager::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!backend_) return;
  float base = 1;
  // The track's own bank volume is applied again, or the change would lose it: 0.8 at music volume
  // 0.5 sends 0.4.
  auto it = musics_.find(music_);
  if (it != musics_.end()) base = it->second.volume;
  backend_->SetMusicVolume(base * musicVolume_);
}

void SoundManager::SetEffectVolume(float volume) {
  effectVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!backend_) return;
  for (const auto& [id, s] : sounds_)
    if (s.voice) backend_->SetVolume(s.voice, s.volume * effectVolume_);
}

void SoundManager::Update(float dt) {
  if (!backend_) return;
  // Ends first, so a sound started now does not age by the frame it started in.
  for (VoiceId voice : backend_->Update(dt)) {
    for (auto& [id, s] : sounds_) {
      if (s.voice == voice) {
        // Finish invalidates the iterator, so the loop has to be left at once.
        Finish(id);
        break;
      }
    }
  }
  std::vector<uint32_t> failed;
  for (auto& [id, s] : sounds_) {
    if (s.voice) continue;
    // A sound with 0.05 s left and frames of 0.016 s starts on the fourth Update.
    s.delay -= dt;
    if (s.delay <= 0) {
      s.voice = backend_->Play(s.clip, s.loop, s.volume * effectVolume_, s.pitch);
      // Finished after the loop, since erasing here would break the iteration; unlike in Start,
      // the end callback does run.
      if (!s.voice) failed.push_back(id);
    }
  }
  for (uint32_t id : failed) Finish(id);
}

}  // namespace platform
