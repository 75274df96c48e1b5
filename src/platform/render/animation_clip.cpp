/*
 * Turns keyframe curves into numbers and writes those numbers onto a tree of game objects.
 * Evaluate fills a map keyed by path and property; Apply walks that map and sets transforms,
 * colours, active flags and sprites. Keeping the two steps apart lets an animator blend two maps
 * before a single Apply, while SampleAnimation runs both in turn for one clip.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace platform {

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  bool step = property == AnimProperty::Active || property == AnimProperty::SpriteIndex;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t < keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      if (step) return a.value;
      float f = (t - a.time) / std::max(1e-6f, b.time - a.time);
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

// Finds the curve or adds an empty one. The reference points into the vector, so adding another
// curve may invalidate it.
AnimationCurve& AnimationClip::Curve(const std::string& path, AnimProperty property) {
  for (AnimationCurve& c : curves)
    if (c.path == path && c.property == property) return c;
  curves.push_back({path, property, {}});
  return curves.back();
}

void AnimationClip::Evaluate(float time, Values& out) const {
  // When two curves share a path and property, the later one wins; other entries already in the
  // map stay.
  for (const AnimationCurve& c : curves) out[{c.path, c.property}] = c.Evaluate(time);
}

// The root must not be null here; SampleAnimation checks that for its callers.
void AnimationClip::Apply(GameObject* root, const Values& values,
                          const AnimationClip* spriteSource) {
  for (const auto& [key, value] : values) {
    const auto& [path, prop] = key;
    const auto v = value;  // clang 14 cannot capture a structured binding in a lambda
    GameObject* go = root;
    if (!path.empty()) {
      Transform* t = root->GetTransform().Find(path);
      // An object absent from this tree is skipped, and the rest of the clip still applies.
      if (!t) continue;
      go = t->GetGameObject();
    }
    Transform& tr = go->GetTransform();
    // Read again for each entry, so setting y after x keeps the x just written.
    Vec3 p = tr.LocalPosition(), s = tr.LocalScale();
    auto color = [&](int channel) {
      auto set = [&](Color& c) {
        float* f[] = {&c.r, &c.g, &c.b, &c.a};
        *f[channel] = v;
      };
      // The first component found in this order takes the colour. A canvas group has alpha alone,
      // so red, green and blue do nothing there.
      if (auto* r = go->GetComponent<SpriteRenderer>())
        set(r->color);
      else if (auto* g = go->GetComponent<Graphic>())
        set(g->color);
      else if (auto* cg = go->GetComponent<CanvasGroup>(); cg && channel == 3)
        cg->alpha = v;
    };
    switch (prop) {
      case AnimProperty::PositionX:
        tr.SetLocalPosition({v, p.y, p.z});
        break;
      case AnimProperty::PositionY:
        tr.SetLocalPosition({p.x, v, p.z});
        break;
      case AnimProperty::PositionZ:
        tr.SetLocalPosition({p.x, p.y, v});
        break;
      case AnimProperty::ScaleX:
        tr.SetLocalScale({v, s.y, s.z});
        break;
      case AnimProperty::ScaleY:
        tr.SetLocalScale({s.x, v, s.z});
        break;
      case AnimProperty::ScaleZ:
        tr.SetLocalScale({s.x, s.y, v});
        break;
      case AnimProperty::Rotation:
        tr.SetLocalRotation(v);
        break;
      case AnimProperty::ColorR:
        color(0);
        break;
      case AnimProperty::ColorG:
        color(1);
        break;
      case AnimProperty::ColorB:
        color(2);
        break;
      case AnimProperty::Alpha:
        color(3);
        break;
      case AnimProperty::Active:
        go->SetActive(v >= 0.5f);
        break;
      case AnimProperty::SpriteIndex: {
        if (!spriteSource) break;
        // The cast drops the fraction, so 2.9 picks sprite 2. An index outside the list leaves the
        // current sprite in place.
        int i = static_cast<int>(v);
        if (i < 0 || i >= static_cast<int>(spriteSource->sprites.size())) break;
        if (auto* r = go->GetComponent<SpriteRenderer>())
          r->sprite = spriteSource->sprites[i];
        else if (auto* img = go->GetComponent<Image>())
          img->sprite = spriteSource->sprites[i];
        break;
      }
    }
  }
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root) return;
  Values v;
  Evaluate(time, v);
  Apply(root, v, this);
}

}  // namespace platform
