#pragma once

#include "platform/runtime/component.h"

namespace plumvale {

// A short board effect: grows and fades over its life on the effect pool. The pool's
// delayed despawn ends it; lifeTime only shapes the look.
class EffectObject : public platform::Component {
public:
    float lifeTime = 1.0f;
    float age = 0.0f;

    void OnSpawned() override;

protected:
    void Update() override;
};

}  // namespace plumvale
