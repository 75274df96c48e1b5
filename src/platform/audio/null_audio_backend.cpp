/*
 * Stands in for the speakers by bookkeeping on a simulated clock. LoadClip stores a length per
 * name, Play turns it into an end time and logs the request, and Update moves the clock and hands
 * back the voices that are over.
 */
#include "platform/audio/null_audio_backend.h"

#include <filesystem>

namespace platform {

bool NullAudioBackend::LoadClip(const std::string& name, const std::string& path, float& length) {
  if (!std::filesystem::exists(path)) return false;
  if (length <= 0) length = defaultLength;
  lengths_[name] = length;
  return true;
}

VoiceId NullAudioBackend::Play(const std::string& clip, bool loop, float volume, float pitch) {
  auto it = lengths_.find(clip);
  if (it == lengths_.end()) return 0;
  VoiceId id = next_++;
  float p = pitch > 0.01f ? pitch : 0.01f;
  // Higher pitch ends sooner: a 0.5 s clip at pitch 2 ends after 0.25 s.
  voices_[id] = {clip, now_ + it->second / p, loop};
  played_.push_back({clip, loop, volume, pitch, false, now_});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  // Queued so the next Update reports a stopped voice as ended, even a looping one.
  if (voices_.erase(voice)) stopped_.push_back(voice);
}

void NullAudioBackend::SetVolume(VoiceId, float) {}

void NullAudioBackend::PlayMusic(const std::string& name, const std::string&, bool loop,
                                 float volume) {
  music_ = name;
  played_.push_back({name, loop, volume, 1, true, now_});
}

std::vector<VoiceId> NullAudioBackend::Update(float seconds) {
  now_ += seconds;
  std::vector<VoiceId> ended;
  ended.swap(stopped_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop && it->second.endTime <= now_ + 1e-6) {
      ended.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  return ended;
}

}  // namespace platform
