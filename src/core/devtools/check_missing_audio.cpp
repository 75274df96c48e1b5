/*
 * Runs the sound check before reading the clip count, so the log shows the count afterwards.
 */
#include "core/devtools/check_missing_audio.h"

#include "core/debug/debug.h"
#include "core/sound/sound_sfx.h"

namespace plumvale {

void CheckMissingAudio::Start() {
  SoundSFX::CheckMissingAudioFile();
  Debug::LogFormat("sound catalogue ready: {0} clips", SoundSFX::ClipCount());
}

}  // namespace plumvale
