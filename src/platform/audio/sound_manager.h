#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class SoundManager;

// A playing (or delayed) sound. Stopping an empty or finished handle does nothing.
class SoundHandle {
 public:
  SoundHandle() = default;
  explicit SoundHandle(uint32_t id) : id_(id) {}
  explicit operator bool() const { return id_ != 0; }
  uint32_t Id() const { return id_; }
  bool IsPlaying() const;
  void Stop() const;
  bool operator==(const SoundHandle&) const = default;

 private:
  uint32_t id_ = 0;
};

// The sound manager the game calls: sound effects by clip name, capped groups, music connections by
// name, music and effect volumes. Clip files live in one folder; `sound_bank.json` there names the
// clips (file, group, volume, length), the groups (how many may play at once) and the music
// connections. A clip the bank does not know is looked for as <name>.ogg / <name>.wav; a name
// with no file plays nothing (one debug line).
class SoundManager {
 public:
  static SoundManager& Instance();

  // Takes the backend (SDL_mixer in the window build, the null backend headless) and the folder.
  void Init(std::unique_ptr<AudioBackend> backend, const std::string& soundsDir);
  void Shutdown();
  AudioBackend* Backend() const { return backend_.get(); }

  // Plays a sound effect. `delay` in seconds (unscaled time); the end callback runs on the main
  // thread when the sound ends or is stopped; ducking is accepted and has no effect.
  SoundHandle PlaySound(const std::string& clip, bool loop = false, float delay = 0,
                        float volume = 1, float pitch = 1, std::function<void()> onEnd = {},
                        bool duckOthers = false);
  // Plays the clip as a member of a capped group (the clip's own group when `cappedId` is empty);
  // an empty handle when the group already plays its maximum.
  SoundHandle PlayCappedSFX(const std::string& clip, const std::string& cappedId, float volume = 1,
                            float pitch = 1);
  std::string GetClipGroup(const std::string& clip) const;
  bool HasClip(const std::string& clip);
  void StopSound(SoundHandle handle);
  bool IsPlaying(SoundHandle handle) const;
  void StopAllSFX();

  void PlayMusic(const std::string& connection);
  void StopMusic();
  // Stops the music only when that connection is the one playing.
  void StopMusic(const std::string& connection);
  const std::string& CurrentMusic() const { return music_; }
  void SetMusicVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  void SetEffectVolume(float volume);
  float EffectVolume() const { return effectVolume_; }
  // While effects are off, sound effects do not start at all (music plays on).
  void SetEffectsOff(bool off) { effectsOff_ = off; }
  bool EffectsOff() const { return effectsOff_; }

  // Once a frame from the app loop: starts delayed sounds, reports ended ones.
  void Update(float unscaledDeltaTime);
  size_t ActiveCount() const { return sounds_.size(); }

 private:
  struct Clip {
    std::string file;
    std::string group;
    float volume = 1;
    float length = 0;
    bool loaded = false;
    bool failed = false;
  };
  struct Music {
    std::string file;
    float volume = 1;
    bool loop = true;
  };
  struct Sound {
    std::string clip;
    std::string group;  // the capped group it counts for, or empty
    bool loop = false;
    float delay = 0;
    float volume = 1;
    float pitch = 1;
    VoiceId voice = 0;
    std::function<void()> onEnd;
  };

  void LoadBank();
  Clip* FindClip(const std::string& name);
  SoundHandle Start(const std::string& clip, bool loop, float delay, float volume, float pitch,
                    std::function<void()> onEnd, const std::string& group);
  void Finish(uint32_t id);
  int GroupCount(const std::string& group) const;

  std::unique_ptr<AudioBackend> backend_;
  std::string dir_;
  std::map<std::string, Clip> clips_;
  std::map<std::string, int> groupLimits_;
  std::map<std::string, Music> musics_;
  std::set<std::string> reportedMissing_;
  std::map<uint32_t, Sound> sounds_;
  uint32_t nextId_ = 1;
  std::string music_;
  float musicVolume_ = 1;
  float effectVolume_ = 1;
  bool effectsOff_ = false;
};

}  // namespace platform
