#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// SDL_mixer on the default audio device. Pitch is made by resampling a copy of the clip once per
// pitch step; the mixer's channel-finished callback comes on the audio thread and is queued.
class SdlAudioBackend : public AudioBackend {
 public:
  // Null when no audio device opens (the game then runs silent).
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  bool LoadClip(const std::string& name, const std::string& path, float& length) override;
  VoiceId Play(const std::string& clip, bool loop, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void PlayMusic(const std::string& name, const std::string& path, bool loop,
                 float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  std::vector<VoiceId> Update(float seconds) override;

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* PitchedChunk(const std::string& clip, float pitch);
  static void OnChannelFinished(int channel);

  int frequency_ = 44100;
  int channels_ = 2;
  std::map<std::string, Mix_Chunk*> clips_;
  std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_;
  std::vector<VoiceId> channelVoice_;  // voice on each mixer channel
  VoiceId next_ = 1;
  std::vector<VoiceId> endedEarly_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;

  static inline std::mutex finishedMutex_;
  static inline std::vector<int> finishedChannels_;
};

}  // namespace platform
