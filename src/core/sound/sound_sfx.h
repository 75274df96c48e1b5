#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/sound/sfx_index.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"

namespace platform {
class Component;
}

namespace plumvale {

// The sound-effect catalogue: index -> clip name, and the play calls that go to the
// sound manager. An index without a clip plays nothing and returns no handle.
class SoundSFX {
 public:
  // The clip of an index, or empty when the index has none.
  static std::string_view GetClipName(SFXIndex index);
  static bool HasClip(SFXIndex index);
  static int ClipCount();

  // Plays the clip of an index; an index without a clip plays nothing and gives an empty
  // handle. Loops are stopped through the handle.
  static platform::SoundHandle Play(SFXIndex index, bool loop = false, float delay = 0.0f,
                                    std::function<void()> endCallBack = {});
  static platform::SoundHandle Play(const std::string& clipName, bool loop = false,
                                    float delay = 0.0f, std::function<void()> endCallBack = {});
  static platform::SoundHandle PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                         std::function<void()> endCallBack = {});
  // A member of a capped group; an empty group id means the clip's own group.
  static platform::SoundHandle PlayCap(SFXIndex index, const std::string& cappedId = "");
  // Plays the capped sound after delay seconds of game time, unless the component goes first.
  static void PlayCapDelay(platform::Component* component, float delay, SFXIndex index,
                           const std::string& cappedId = "");
  static void CheckMissingAudioFile() {}

 private:
  static platform::Routine PlayCapLater(float delay, SFXIndex index, std::string cappedId);
};

}  // namespace plumvale
