/*
 * Draws a jagged line between two game objects and removes it when it is no longer wanted.
 * CreateLightning takes an object from the template and fills in its ends, colour and bend count;
 * Start sizes the line from those values, and Update places its points. A lost end or a call to
 * Remove starts FadeOut, whose destroing flag freezes the stored end positions while the fade clip
 * runs, and then the object is destroyed.
 */
#include "effects/lightning.h"

#include <algorithm>

#include "board/board_manager.h"
#include "core/spawn/content_assistant.h"
#include "platform/random/random.h"
#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

Lightning* Lightning::CreateLightning(int bend, platform::GameObject* start,
                                      platform::GameObject* end, platform::Color color) {
  if (ContentAssistant::main == nullptr) return nullptr;
  platform::GameObject* go = ContentAssistant::main->GetItem(TEMPLATE_NAME);
  if (go == nullptr) return nullptr;
  auto* lightning = go->GetComponent<Lightning>();
  if (lightning == nullptr) {
    platform::Destroy(go);
    return nullptr;
  }
  if (BoardManager::main != nullptr && BoardManager::main->slotGroup) {
    go->GetTransform().SetParent(&BoardManager::main->slotGroup->GetTransform(), false);
  }
  platform::Vec3 local = go->GetTransform().LocalPosition();
  local.z -= 1.0f;
  go->GetTransform().SetLocalPosition(local);
  // A negative count becomes 0, a straight two-point line; Start relies on this when it casts bend
  // to an unsigned size.
  lightning->bend = std::max(bend, 0);
  lightning->start = start;
  lightning->end = end;
  lightning->color = color;
  return lightning;
}

platform::Animation* Lightning::Clip() const {
  return GetGameObject()->GetComponent<platform::Animation>();
}

void Lightning::Start() {
  line = GetGameObject()->GetComponent<platform::LineRenderer>();
  bendPoint.assign(static_cast<size_t>(bend), platform::Vec3{});
  if (line != nullptr) {
    line->startColor = color;
    line->endColor = color;
    line->SetPositionCount(bend + 2);
    line->SetSortingLayerName(sortingLayer);
    line->sortingOrder = sortingOrder;
  }
  started = true;
}

void Lightning::Update() {
  if (!started || line == nullptr) return;
  // The fade clip drives the line's alpha.
  if (platform::Animation* anim = Clip(); destroing && anim != nullptr) {
    const platform::AnimationClip* clip = anim->GetClip(FADE_OUT_CLIP);
    if (clip != nullptr && clip->length > 0.0f) {
      const float k =
          anim->IsPlaying(FADE_OUT_CLIP) ? std::min(anim->time / clip->length, 1.0f) : 1.0f;
      // The fade scales the line's own alpha: halfway through the clip k is 0.5, so an alpha of
      // 0.8 is drawn as 0.4.
      line->startColor.a = color.a * (1.0f - k);
      line->endColor.a = color.a * (1.0f - k);
    }
  }
  platform::GameObject* s = start.Get();
  platform::GameObject* e = end.Get();
  // A deactivated end counts as gone too. Returning here leaves the points where they were last
  // drawn.
  if (s == nullptr || e == nullptr || !s->ActiveInHierarchy() || !e->ActiveInHierarchy()) {
    if (!destroing) StartRoutine(FadeOut());
    return;
  }
  if (!destroing) {
    a = s->GetTransform().Position();
    b = e->GetTransform().Position();
    distance = platform::Vec3::Distance(a, b);
  }
  const float now = static_cast<float>(platform::Time::Elapsed());
  // At a frequency of 20 the offsets change at most once in 0.05 s, while the ends are followed on
  // every frame.
  if (now > lastTime + 1.0f / frequency) {
    lastTime = now;
    for (platform::Vec3& p : bendPoint) {
      p = {distance * (2.0f * jitter.Value() - 1.0f) * 0.1f,
           distance * (2.0f * jitter.Value() - 1.0f) * 0.1f, 0.0f};
    }
  }
  line->SetPosition(0, a);
  for (int i = 1; i <= bend; ++i) {
    // With bend 2 the inner points sit at 1/3 and 2/3 of the way before their offsets; points 0
    // and 3 stay exactly on the ends.
    const float k = static_cast<float>(i) / static_cast<float>(bend + 1);
    line->SetPosition(i, a + (b - a) * k + bendPoint[static_cast<size_t>(i - 1)]);
  }
  line->SetPosition(bend + 1, b);
}

void Lightning::Remove() {
  if (!destroing) StartRoutine(FadeOut());
}

platform::Routine Lightning::FadeOut() {
  // Should two fades be started, the second stops here, so one routine alone waits and destroys
  // the object.
  if (destroing) co_return;
  destroing = true;
  platform::Animation* anim = Clip();
  while (anim != nullptr && anim->IsPlaying()) co_await platform::NextFrame();
  // The clip that was already running has ended by now. With no animation, or if the fade cannot
  // play, the object goes at once.
  if (anim != nullptr && anim->Play(FADE_OUT_CLIP)) {
    while (anim->IsPlaying(FADE_OUT_CLIP)) co_await platform::NextFrame();
  }
  platform::Destroy(GetGameObject());
}

}  // namespace plumvale
