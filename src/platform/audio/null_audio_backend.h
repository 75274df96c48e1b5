#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

// What was asked of the speakers, for tests; voices end when their clip's length has passed.
struct AudioRecord {
  std::string clip;  // clip name, or music connection name when `music`
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  bool music = false;
  double time = 0;  // backend clock at the start
};

class NullAudioBackend : public AudioBackend {
 public:
  bool IsNull() const override { return true; }
  bool LoadClip(const std::string& name, const std::string& path, float& length) override;
  VoiceId Play(const std::string& clip, bool loop, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void PlayMusic(const std::string& name, const std::string& path, bool loop,
                 float volume) override;
  void StopMusic() override { music_.clear(); }
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  std::vector<VoiceId> Update(float seconds) override;

  const std::vector<AudioRecord>& Played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  size_t PlayingCount() const { return voices_.size(); }
  const std::string& CurrentMusic() const { return music_; }
  float MusicVolume() const { return musicVolume_; }
  // Clip length for clips the bank gives none for (seconds).
  float defaultLength = 0.5f;

 private:
  struct Voice {
    std::string clip;
    double endTime;
    bool loop;
  };
  double now_ = 0;
  VoiceId next_ = 1;
  std::map<std::string, float> lengths_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> stopped_;
  std::vector<AudioRecord> played_;
  std::string music_;
  float musicVolume_ = 1;
};

}  // namespace platform
