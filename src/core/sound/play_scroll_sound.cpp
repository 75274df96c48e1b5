/*
 * Starts a repeating routine on each drag that plays the scroll sound at intervals set by the
 * list's current velocity.
 */
#include "core/sound/play_scroll_sound.h"

#include <cmath>

#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void PlayScrollSound::Start() {
  if (!scrollRect) scrollRect = GetGameObject()->GetComponent<platform::RecyclingListView>();
}

void PlayScrollSound::OnBeginDrag(platform::PointerEventData&) {
  // Ends the previous drag's routine so that ticks don't overlap.
  StopRoutine(tick_);
  tick_ = StartRoutine(Tick());
}

platform::Routine PlayScrollSound::Tick() {
  while (true) {
    const float velocity = scrollRect ? scrollRect->VerticalVelocity() : 0.0f;
    const int whole = static_cast<int>(velocity);
    // Speeds below 1 truncate to 0 and are polled every frame; with speed at 100, a velocity of
    // 400 waits 0.25 s.
    if (whole == 0) {
      co_await platform::NextFrame();
      continue;
    }
    SoundSFX::Play(SFXIndex::Scroll);
    ++ticks_;
    co_await platform::Seconds(static_cast<float>(speed) / std::fabs(velocity));
  }
}

}  // namespace plumvale
