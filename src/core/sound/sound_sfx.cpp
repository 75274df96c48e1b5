/*
 * Turns sound requests into calls on the shared sound manager. Index-based calls first resolve a
 * clip name through GetClipName and stop with an empty handle if there is none; Play by index is
 * PlayPitch at pitch 1. The capped calls take a separate manager entry, and the delayed one wraps
 * it in a routine run by the caller's component.
 */
#include "core/sound/sound_sfx.h"

#include <utility>

#include "platform/runtime/component.h"

namespace plumvale {

platform::SoundHandle SoundSFX::Play(SFXIndex index, bool loop, float delay,
                                     std::function<void()> endCallBack) {
  return PlayPitch(index, loop, delay, 1.0f, std::move(endCallBack));
}

platform::SoundHandle SoundSFX::Play(const std::string& clipName, bool loop, float delay,
                                     std::function<void()> endCallBack) {
  if (clipName.empty()) return {};
  return platform::SoundManager::Instance().PlaySound(clipName, loop, delay, 1.0f, 1.0f,
                                                      std::move(endCallBack), false);
}

platform::SoundHandle SoundSFX::PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                          std::function<void()> endCallBack) {
  const std::string_view clip = GetClipName(index);
  if (clip.empty()) return {};
  return platform::SoundManager::Instance().PlaySound(std::string(clip), loop, delay, 1.0f, pitch,
                                                      std::move(endCallBack), false);
}

platform::SoundHandle SoundSFX::PlayCap(SFXIndex index, const std::string& cappedId) {
  const std::string_view clip = GetClipName(index);
  if (clip.empty()) return {};
  return platform::SoundManager::Instance().PlayCappedSFX(std::string(clip), cappedId);
}

void SoundSFX::PlayCapDelay(platform::Component* component, float delay, SFXIndex index,
                            const std::string& cappedId) {
  if (component == nullptr) return;
  component->StartRoutine(PlayCapLater(delay, index, cappedId));
}

// The id is taken by value because the coroutine outlives the call that started it; a reference to
// the default temporary would dangle after the wait.
platform::Routine SoundSFX::PlayCapLater(float delay, SFXIndex index, std::string cappedId) {
  co_await platform::Seconds(delay);
  PlayCap(index, cappedId);
}

}  // namespace plumvale
