/*
 * Rests and replays two lists of tweens, one for opening and one for closing. Awake sorts both and
 * leaves their tweens disabled at the start, so nothing moves until a play call rewinds and
 * enables a list. The player passes such a call on to the lists it holds.
 */
#include "ui/ui_tween_list.h"

#include <algorithm>

namespace plumvale {

namespace {
using TweenRefs = std::vector<platform::Ref<platform::UITweener>>;

void SortByDelayDescending(TweenRefs& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // A null entry sorts as delay 0, and tweens of equal delay keep their listed order.
    const float da = a ? a->delay : 0.0f;
    const float db = b ? b->delay : 0.0f;
    return da > db;
  });
}
void Stop(TweenRefs& list) {
  for (auto& tween : list) {
    if (!tween) continue;
    tween->SetEnabled(false);
    tween->ResetToBeginning();
  }
}
void Play(TweenRefs& list) {
  for (auto& tween : list) {
    if (!tween) continue;
    tween->ResetToBeginning();
    // Off and then on, so a tween still enabled from an earlier play is switched on afresh.
    tween->SetEnabled(false);
    tween->SetEnabled(true);
  }
}
}  // namespace

void UITweenList::Awake() {
  SortByDelayDescending(m_listTweenOpen);
  SortByDelayDescending(m_listTweenClose);
  Stop(m_listTweenClose);
  Stop(m_listTweenOpen);
}

void UITweenList::PlayTweenListOpen() { Play(m_listTweenOpen); }
void UITweenList::PlayTweenListClose() { Play(m_listTweenClose); }

void UITweenListPlayer::PlayTweenListOpen() {
  for (auto& list : arrUITweenList)
    if (list) list->PlayTweenListOpen();
}
void UITweenListPlayer::PlayTweenListClose() {
  for (auto& list : arrUITweenList)
    if (list) list->PlayTweenListClose();
}

}  // namespace plumvale
