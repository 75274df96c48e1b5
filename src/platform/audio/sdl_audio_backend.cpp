/*
 * Plays clips and music through SDL_mixer, whose functions are fetched at run time into one shared
 * table. Open must fill that table before a backend object exists, since the other methods call
 * through it. Play ties a new voice id to the mixer channel it got; when the channel ends, a
 * callback queues its number and Update turns it back into the voice id. The queue is static and
 * shared with the audio thread, so a mutex guards it.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// clang-format off
#define PLUMVALE_MIXER_FUNCTIONS(X)                                                 \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec)       \
  X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_HaltChannel) X(Mix_HaltMusic) \
  X(Mix_FreeMusic) X(Mix_FreeChunk) X(Mix_LoadWAV) X(Mix_LoadMUS) X(Mix_PlayChannel) \
  X(Mix_PlayMusic) X(Mix_Playing) X(Mix_PlayingMusic) X(Mix_QuickLoad_RAW)          \
  X(Mix_Volume) X(Mix_VolumeMusic)
// clang-format on

// SDL_mixer and the codecs it brings are some thirty shared objects: loaded when a window opens
// sound, never by a headless run. The game is not linked against it.
struct MixerApi {
#define PLUMVALE_MIXER_FUNCTION(name) decltype(&::name) name = nullptr;
  PLUMVALE_MIXER_FUNCTIONS(PLUMVALE_MIXER_FUNCTION)
#undef PLUMVALE_MIXER_FUNCTION
};
// Its pointers stay null until LoadMixer succeeds.
MixerApi mix;

// Fills a local table and copies it to mix only when each function was found, so mix is never half
// filled. A set library marks success; after a failure the next call tries again.
bool LoadMixer() {
  static void* library = nullptr;
  if (library) return true;
  void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!lib) return false;
  MixerApi api;
  bool complete = true;
#define PLUMVALE_MIXER_FUNCTION(name)                                           \
  api.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(lib, #name)); \
  complete = complete && api.name != nullptr;
  PLUMVALE_MIXER_FUNCTIONS(PLUMVALE_MIXER_FUNCTION)
#undef PLUMVALE_MIXER_FUNCTION
  if (!complete) {
    SDL_UnloadObject(lib);
    return false;
  }
  mix = api;
  library = lib;
  return true;
}

constexpr int kChannels = 32;
// Maps 0 to 1 onto the mixer's integer scale, whose maximum is 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int ToMixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "[audio] no audio: %s\n", SDL_GetError());
    return nullptr;
  }
  if (!LoadMixer()) {
    std::fprintf(stderr, "[audio] no SDL_mixer: %s\n", SDL_GetError());
    return nullptr;
  }
  mix.Mix_Init(MIX_INIT_OGG);
  if (mix.Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "[audio] cannot open the audio device: %s\n", SDL_GetError());
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
  Uint16 format = 0;
  // The device may open with another rate or channel count than asked for; clip lengths and
  // resampling need the real ones.
  mix.Mix_QuerySpec(&backend->frequency_, &format, &backend->channels_);
  mix.Mix_AllocateChannels(kChannels);
  backend->channelVoice_.assign(kChannels, 0);
  mix.Mix_ChannelFinished(&SdlAudioBackend::OnChannelFinished);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Unhooked first, so the halts below queue nothing; playback stops before the chunks it reads
  // are freed.
  mix.Mix_ChannelFinished(nullptr);
  mix.Mix_HaltChannel(-1);
  mix.Mix_HaltMusic();
  if (music_) mix.Mix_FreeMusic(music_);
  for (auto& [k, c] : pitched_) mix.Mix_FreeChunk(c);
  for (auto& [k, c] : clips_) mix.Mix_FreeChunk(c);
  mix.Mix_CloseAudio();
  mix.Mix_Quit();
}

// Only notes the channel, because SDL_mixer forbids calling its functions from this callback.
void SdlAudioBackend::OnChannelFinished(int channel) {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  finishedChannels_.push_back(channel);
}

bool SdlAudioBackend::LoadClip(const std::string& name, const std::string& path, float& length) {
  if (clips_.count(name)) return true;
  Mix_Chunk* chunk = mix.Mix_LoadWAV(path.c_str());
  if (!chunk) {
    std::fprintf(stderr, "[audio] cannot load %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  clips_[name] = chunk;
  // Bytes over bytes per second, at 2 bytes a sample: 176400 bytes at 44100 Hz stereo is 1 s.
  length = static_cast<float>(chunk->alen) / (frequency_ * channels_ * 2);
  return true;
}

Mix_Chunk* SdlAudioBackend::PitchedChunk(const std::string& clip, float pitch) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return nullptr;
  int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 20));  // 0.05 steps
  if (step == 20) return it->second;
  auto key = std::make_pair(clip, step);
  auto pit = pitched_.find(key);
  if (pit != pitched_.end()) return pit->second;
  const Mix_Chunk* src = it->second;
  const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
  size_t frames = src->alen / (2 * channels_);
  double ratio = step / 20.0;
  size_t outFrames = static_cast<size_t>(frames / ratio);
  // Comes from SDL_malloc because the mixer releases it with SDL's own free; the extra 2 bytes
  // keep the size above zero.
  auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * channels_ * 2 + 2));
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = f * ratio;
    size_t i0 = static_cast<size_t>(pos);
    // The last frame has no successor, so it blends with itself.
    size_t i1 = std::min(i0 + 1, frames - 1);
    double t = pos - i0;
    for (int c = 0; c < channels_; ++c) {
      double v = in[i0 * channels_ + c] * (1 - t) + in[i1 * channels_ + c] * t;
      out[f * channels_ + c] = static_cast<int16_t>(v);
    }
  }
  Mix_Chunk* chunk = mix.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                           static_cast<Uint32>(outFrames * channels_ * 2));
  if (chunk) chunk->allocated = 1;  // the mixer frees the buffer with the chunk
  pitched_[key] = chunk;
  return chunk;
}

VoiceId SdlAudioBackend::Play(const std::string& clip, bool loop, float volume, float pitch) {
  Mix_Chunk* chunk = PitchedChunk(clip, pitch);
  if (!chunk) return 0;
  int channel = mix.Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  mix.Mix_Volume(channel, ToMixVolume(volume));
  VoiceId id = next_++;
  // Say voice 7 ended on channel 2 and voice 8 takes that channel before Update ran: 7 is put
  // aside here, and Update skips the channel because 8 is playing.
  if (channelVoice_[channel])
    endedEarly_.push_back(channelVoice_[channel]);  // its end was not read yet
  channelVoice_[channel] = id;
  return id;
}

// The slot keeps its id; halting fires the finished callback, and the next Update reports the
// voice and clears the slot.
void SdlAudioBackend::Stop(VoiceId voice) {
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] == voice) mix.Mix_HaltChannel(c);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] == voice) mix.Mix_Volume(c, ToMixVolume(volume));
}

void SdlAudioBackend::PlayMusic(const std::string& name, const std::string& path, bool loop,
                                float volume) {
  // Asking again for the track already playing changes its volume without restarting it.
  if (music_ && name == musicName_ && mix.Mix_PlayingMusic()) {
    mix.Mix_VolumeMusic(ToMixVolume(volume));
    return;
  }
  StopMusic();
  music_ = mix.Mix_LoadMUS(path.c_str());
  if (!music_) {
    std::fprintf(stderr, "[audio] cannot load music %s: %s\n", path.c_str(), SDL_GetError());
    return;
  }
  musicName_ = name;
  mix.Mix_VolumeMusic(ToMixVolume(volume));
  mix.Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::StopMusic() {
  mix.Mix_HaltMusic();
  if (music_) mix.Mix_FreeMusic(music_);
  music_ = nullptr;
  musicName_.clear();
}

void SdlAudioBackend::SetMusicVolume(float volume) { mix.Mix_VolumeMusic(ToMixVolume(volume)); }

std::vector<VoiceId> SdlAudioBackend::Update(float) {
  std::vector<int> channels;
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    channels.swap(finishedChannels_);
  }
  std::vector<VoiceId> ended;
  ended.swap(endedEarly_);
  for (int c : channels) {
    if (c < 0 || c >= kChannels) continue;
    // A channel reused at once by a new voice has already been given its new id; only report
    // the voice if the channel is really idle.
    if (channelVoice_[c] && !mix.Mix_Playing(c)) {
      ended.push_back(channelVoice_[c]);
      channelVoice_[c] = 0;
    }
  }
  return ended;
}

}  // namespace platform
