#include "pieces/effect_object.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void EffectObject::OnSpawned() {
    age = 0.0f;
    GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
}

void EffectObject::Update() {
    if (lifeTime <= 0.0f) return;
    age += platform::Time::DeltaTime();
    const float k = std::min(age / lifeTime, 1.0f);
    const float s = 0.6f + 0.7f * k;
    GetTransform().SetLocalScale({s, s, 1.0f});
}

}  // namespace plumvale
