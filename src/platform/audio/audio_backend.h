#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using VoiceId = uint32_t;  // 0 is "none"

// The device side of the sound manager: loads clips, starts and stops voices, plays one music
// track.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool IsNull() const { return false; }

  // Loads a clip file under a name; false when it cannot be read. `length` in seconds when known.
  virtual bool LoadClip(const std::string& name, const std::string& path, float& length) = 0;
  virtual VoiceId Play(const std::string& clip, bool loop, float volume, float pitch) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  virtual void PlayMusic(const std::string& name, const std::string& path, bool loop,
                         float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;

  // Advances the backend's clock (the null backend ends its voices by it) and returns the voices
  // that ended since the last call.
  virtual std::vector<VoiceId> Update(float seconds) = 0;
};

}  // namespace platform
