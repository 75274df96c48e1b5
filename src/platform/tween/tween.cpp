/*
 * Animates transforms, alpha, sizes and caller-supplied values over time. A factory takes a record
 * from the engine's TweenSystem, fills in its kind and end values and returns a handle of index
 * and generation. In the Tweens phase Tick advances the free-running records: once the delay is
 * over, the first step captures the start value, and each step turns elapsed time into loop and
 * progress, eases it and writes the result. A sequence is a record too, but its children are
 * driven by its playhead in SeqEvaluate. Tweens end through KillRec, which makes old handles stop
 * matching.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/random/random.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"

namespace platform {

namespace {
// Absorbs rounding in summed frame times, so a tween ends in the frame that reaches its length and
// not one later.
constexpr double TIME_EPSILON = 1e-6;
constexpr float PI = std::numbers::pi_v<float>;

// Selects which fields of a record are in use. Capture reads the start value for a kind and Apply
// writes the current one, so a new kind needs a case in both.
enum class Kind : std::uint8_t {
  None,
  Position,
  LocalPosition,
  PositionX,
  PositionY,
  LocalPositionX,
  LocalPositionY,
  LocalScale,
  Rotation,
  LocalRotation,
  Alpha,
  MinSize,
  PunchPosition,
  PunchScale,
  PunchRotation,
  ShakePosition,
  ShakeRotation,
  Float,
  Vector,
  Colour,
  Value,
  Sequence,
};

float Snap(float v) { return std::round(v); }
Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Damped swing that starts and ends at 0; the first lobe goes towards +1.
float PunchCurve(float p, int vibrato, float elasticity) {
  if (p <= 0.f || p >= 1.f) return 0.f;
  const float swings = static_cast<float>(std::max(1, vibrato));
  // Each unit of vibrato is one half wave: 10 gives ten lobes, alternately towards and away from
  // the punch.
  float s = std::sin(p * PI * swings);
  // Elasticity scales only the backward lobes; at 0 the value never passes behind its start.
  if (s < 0.f) s *= std::clamp(elasticity, 0.f, 1.f);
  // The linear fade shrinks later lobes. With vibrato 10 and elasticity 0.5, p = 0.05 gives 0.95
  // and p = 0.15 gives -0.5 * 0.85 = -0.425.
  return s * (1.f - p);
}
}  // namespace

struct TweenRec;

// One item on a sequence's time line, either a child tween or a callback, with its start in
// seconds from the sequence's beginning. The generation is kept beside the pointer because the
// record may be killed and reused for another tween.
struct SeqEntry {
  TweenRec* child = nullptr;
  std::uint32_t childGeneration = 0;
  double start = 0;
  std::function<void()> callback;
  std::uint8_t state = 0;  // 0 not reached, 1 running, 2 past its end
};

// One flat record serves every kind, so that records can be recycled without regard to what they
// animated. Settings hold their defaults until a factory or handle changes them.
struct TweenRec {
  std::uint32_t index = 0;
  // Goes up at each kill, so handles and sequence entries made for an earlier use of the record
  // find nothing.
  std::uint32_t generation = 1;
  bool live = false;
  Kind kind = Kind::None;

  Ref<Object> target;
  // Tells a tween that was made without a target from one whose target has since gone; both have
  // an empty reference.
  bool hasTarget = false;
  // These three are borrowed pointers. They are usable only while the target lives, which is why
  // TargetGone is checked before a step.
  Transform* tf = nullptr;
  AlphaTarget* alpha = nullptr;
  MinSizeTarget* minSize = nullptr;
  std::function<float()> getF;
  std::function<void(float)> setF;
  std::function<Vec3()> getV;
  std::function<void(Vec3)> setV;
  std::function<Color()> getC;
  std::function<void(Color)> setC;

  // Holds x, y, z or r, g, b, a, or a single number in slot 0. For punches and shakes, to is the
  // strength of the swing and not an end value.
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  int vibrato = 10;
  float elasticity = 1.f;
  float randomness = 90.f;
  bool fadeOut = true;
  std::vector<Vec3> shakeKeys;

  // Length of a single loop in seconds; for a sequence it grows as entries are added.
  double duration = 0;
  double delay = 0;
  // Includes the delay, so the time within the tween is elapsed - delay.
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> curve;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // How many finished loops onStepComplete has been told about.
  int loopsReported = 0;
  bool unscaled = false;
  bool snapping = false;
  bool relative = false;
  bool started = false;
  bool paused = false;
  // Set for children of a sequence: Tick passes over them, since the parent's playhead moves them.
  bool inSequence = false;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  std::vector<SeqEntry> entries;
  // The cursor is where the next Append goes; seqLastStart is where a Join goes.
  double seqCursor = 0;
  double seqLastStart = 0;
};

// Owns all records of one engine. recs only grows, and each record stays at its index, so an index
// in a handle remains usable. A killed record stays in active until Tick sweeps it into freeList,
// so it can't be reused while a loop over active may still reach it.
struct TweenSystem {
  std::vector<std::unique_ptr<TweenRec>> recs;
  std::vector<TweenRec*> active;
  std::vector<TweenRec*> freeList;
  bool dirty = false;
  // Counts sequences and their children as well as free-running tweens.
  std::size_t liveCount = 0;

  TweenSystem() {
    // The service hooks itself into the frame when it is first created, so an engine that makes no
    // tweens runs no tween step.
    Engine* engine = &Engine::Current();
    engine->AddPhaseHook(FramePhase::Tweens, [engine] {
      auto& t = engine->GetTime();
      engine->Service<TweenSystem>().Tick(t.deltaTime, t.unscaledDeltaTime);
    });
  }

  static TweenSystem& Get() { return Engine::Current().Service<TweenSystem>(); }
  static TweenHandle Handle(const TweenRec* r) { return TweenHandle(r->index, r->generation); }

  TweenRec* New(Kind kind, double duration, Object* target) {
    TweenRec* r;
    if (!freeList.empty()) {
      r = freeList.back();
      freeList.pop_back();
      // The reset would put the generation back to 1, and handles from the record's first use
      // would match again.
      const std::uint32_t gen = r->generation;
      const std::uint32_t idx = r->index;
      *r = TweenRec{};
      r->generation = gen;
      r->index = idx;
    } else {
      recs.push_back(std::make_unique<TweenRec>());
      r = recs.back().get();
      r->index = static_cast<std::uint32_t>(recs.size() - 1);
    }
    r->live = true;
    r->kind = kind;
    r->duration = std::max(0.0, duration);
    if (target) {
      r->target = target;
      r->hasTarget = true;
    }
    active.push_back(r);
    ++liveCount;
    return r;
  }

  // A handle with index 3 and generation 1 stops matching once that tween is killed and the record
  // moves on to generation 2, even after the slot is in use again.
  TweenRec* Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= recs.size()) return nullptr;
    TweenRec* r = recs[index].get();
    return r->live && r->generation == generation ? r : nullptr;
  }

  // Endless tweens count as one loop here: a duration of 2 gives a total of 6 with 3 loops and 2
  // with -1. Code that depends on the end must test loops < 0 itself.
  static double LoopsCount(const TweenRec& r) { return r.loops < 0 ? 1.0 : std::max(1, r.loops); }
  static double Total(const TweenRec& r) { return r.duration * LoopsCount(r); }

  bool TargetGone(const TweenRec& r) const { return r.hasTarget && !r.target; }

  // Runs at the first step and not at creation, so a tween that waits or follows another starts
  // from wherever the object is by then.
  void Capture(TweenRec& r) {
    // Turns a relative end into an absolute one: from 10 with to 5 becomes 15. It changes to in
    // place, so Capture must run once per tween; the started flag sees to that.
    auto lerpEnd = [&](int n) {
      if (r.relative)
        for (int i = 0; i < n; ++i) r.to[i] += r.from[i];
    };
    switch (r.kind) {
      case Kind::Position:
      case Kind::PunchPosition:
      case Kind::ShakePosition: {
        const Vec3 p = r.tf->Position();
        r.from[0] = p.x;
        r.from[1] = p.y;
        r.from[2] = p.z;
        // Punches and shakes share the read but skip lerpEnd, because their to is already an
        // offset from the start.
        if (r.kind == Kind::Position) lerpEnd(3);
        break;
      }
      case Kind::LocalPosition: {
        const Vec3 p = r.tf->LocalPosition();
        r.from[0] = p.x;
        r.from[1] = p.y;
        r.from[2] = p.z;
        lerpEnd(3);
        break;
      }
      case Kind::PositionX:
        r.from[0] = r.tf->Position().x;
        lerpEnd(1);
        break;
      case Kind::PositionY:
        r.from[0] = r.tf->Position().y;
        lerpEnd(1);
        break;
      case Kind::LocalPositionX:
        r.from[0] = r.tf->LocalPosition().x;
        lerpEnd(1);
        break;
      case Kind::LocalPositionY:
        r.from[0] = r.tf->LocalPosition().y;
        lerpEnd(1);
        break;
      case Kind::LocalScale:
      case Kind::PunchScale: {
        const Vec3 s = r.tf->LocalScale();
        r.from[0] = s.x;
        r.from[1] = s.y;
        r.from[2] = s.z;
        if (r.kind == Kind::LocalScale) lerpEnd(3);
        break;
      }
      case Kind::Rotation:
        r.from[0] = r.tf->Rotation();
        lerpEnd(1);
        break;
      case Kind::LocalRotation:
      case Kind::PunchRotation:
      case Kind::ShakeRotation:
        r.from[0] = r.tf->LocalRotation();
        if (r.kind == Kind::LocalRotation) lerpEnd(1);
        break;
      case Kind::Alpha:
        r.from[0] = r.alpha->GetAlpha();
        lerpEnd(1);
        break;
      case Kind::MinSize: {
        const Vec2 s = r.minSize->GetMinSize();
        r.from[0] = s.x;
        r.from[1] = s.y;
        lerpEnd(2);
        break;
      }
      case Kind::Float:
        r.from[0] = r.getF();
        lerpEnd(1);
        break;
      case Kind::Vector: {
        const Vec3 v = r.getV();
        r.from[0] = v.x;
        r.from[1] = v.y;
        r.from[2] = v.z;
        lerpEnd(3);
        break;
      }
      case Kind::Colour: {
        const Color c = r.getC();
        r.from[0] = c.r;
        r.from[1] = c.g;
        r.from[2] = c.b;
        r.from[3] = c.a;
        lerpEnd(4);
        break;
      }
      // A Value tween has its start from the factory, and the other two have nothing to read.
      case Kind::Value:
      case Kind::None:
      case Kind::Sequence:
        break;
    }
    if (r.kind == Kind::ShakePosition || r.kind == Kind::ShakeRotation) BuildShake(r);
  }

  void BuildShake(TweenRec& r) {
    // Number of steps between keys: 0.5 seconds at vibrato 10 gives 5. The minimum of 2 leaves at
    // least one moving key between the two resting ends.
    const int n = std::max(2, static_cast<int>(std::lround(r.duration * std::max(1, r.vibrato))));
    // One key more than steps. The loop doesn't write the last one, so it stays zero and the shake
    // ends at rest.
    r.shakeKeys.assign(static_cast<std::size_t>(n) + 1, Vec3{});
    auto& rng = Random::Source();
    float angle = rng.Range(0.f, 360.f);
    for (int k = 0; k < n; ++k) {
      // With 5 steps the strength falls from 0.8 at key 1 to 0.2 at key 4.
      const float fade = r.fadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(n) : 1.f;
      if (r.kind == Kind::ShakeRotation) {
        // Rotation has one axis, so it alternates sides and varies only the size, between half and
        // full strength.
        const float sign = (k % 2 == 0) ? 1.f : -1.f;
        r.shakeKeys[static_cast<std::size_t>(k)] = {sign * r.to[0] * fade * rng.Range(0.5f, 1.f),
                                                    0.f, 0.f};
      } else {
        const float rad = angle * PI / 180.f;
        r.shakeKeys[static_cast<std::size_t>(k)] = {std::cos(rad) * r.to[0] * fade,
                                                    std::sin(rad) * r.to[1] * fade, 0.f};
        // Turns to roughly the opposite side each time. Randomness 0 shakes along one line; 90
        // turns by 90 to 270 degrees.
        angle += 180.f + rng.Range(-r.randomness, r.randomness);
      }
    }
    // The first key is the rest position so the shake starts from where the object stands.
    r.shakeKeys.front() = Vec3{};
  }

  Vec3 ShakeOffset(const TweenRec& r, float p) const {
    if (r.shakeKeys.size() < 2 || p <= 0.f || p >= 1.f) return {};
    // Keys are evenly spread over the run. With 6 keys, p = 0.5 gives x = 2.5, halfway between
    // keys 2 and 3.
    const float x = p * static_cast<float>(r.shakeKeys.size() - 1);
    const auto i = static_cast<std::size_t>(x);
    const float f = x - static_cast<float>(i);
    return Vec3::Lerp(r.shakeKeys[i], r.shakeKeys[std::min(i + 1, r.shakeKeys.size() - 1)], f);
  }

  float Eased(const TweenRec& r, float p) const {
    return r.curve ? r.curve(p) : EaseValue(r.ease, p);
  }

  void Apply(TweenRec& r, float p, int loopIndex) {
    const float e = Eased(r, p);
    // Incremental loops carry on from where the previous loop ended.
    const float inc = r.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.f;
    // With from 0, to 10 and e = 0.5, the third incremental loop (index 2) gives 10 * 2.5 = 25.
    // The eased value isn't clamped, so overshooting curves go past to.
    auto lerp = [&](int i) { return r.from[i] + (r.to[i] - r.from[i]) * (e + inc); };
    auto vec = [&] {
      Vec3 v{lerp(0), lerp(1), lerp(2)};
      return r.snapping ? Snap(v) : v;
    };
    auto one = [&] { return r.snapping ? Snap(lerp(0)) : lerp(0); };
    const Vec3 base{r.from[0], r.from[1], r.from[2]};
    switch (r.kind) {
      case Kind::Position:
        r.tf->SetPosition(vec());
        break;
      case Kind::LocalPosition:
        r.tf->SetLocalPosition(vec());
        break;
      case Kind::PositionX: {
        // The position is read afresh and one axis replaced, so separate tweens on x and y can run
        // on the same transform together.
        Vec3 p = r.tf->Position();
        p.x = one();
        r.tf->SetPosition(p);
        break;
      }
      case Kind::PositionY: {
        Vec3 p = r.tf->Position();
        p.y = one();
        r.tf->SetPosition(p);
        break;
      }
      case Kind::LocalPositionX: {
        Vec3 p = r.tf->LocalPosition();
        p.x = one();
        r.tf->SetLocalPosition(p);
        break;
      }
      case Kind::LocalPositionY: {
        Vec3 p = r.tf->LocalPosition();
        p.y = one();
        r.tf->SetLocalPosition(p);
        break;
      }
      case Kind::LocalScale:
        r.tf->SetLocalScale(vec());
        break;
      case Kind::Rotation:
        r.tf->SetRotation(one());
        break;
      case Kind::LocalRotation:
        r.tf->SetLocalRotation(one());
        break;
      case Kind::Alpha:
        r.alpha->SetAlpha(lerp(0));
        break;
      case Kind::MinSize:
        r.minSize->SetMinSize(r.snapping ? Vec2{Snap(lerp(0)), Snap(lerp(1))}
                                         : Vec2{lerp(0), lerp(1)});
        break;
      case Kind::PunchPosition:
      case Kind::PunchScale: {
        // Offsets are added to the captured start and not to the current value, so the steps don't
        // pile up.
        const float k = PunchCurve(e, r.vibrato, r.elasticity);
        Vec3 v = base + Vec3{r.to[0], r.to[1], r.to[2]} * k;
        if (r.snapping) v = Snap(v);
        if (r.kind == Kind::PunchPosition)
          r.tf->SetPosition(v);
        else
          r.tf->SetLocalScale(v);
        break;
      }
      case Kind::PunchRotation:
        r.tf->SetLocalRotation(r.from[0] + r.to[0] * PunchCurve(e, r.vibrato, r.elasticity));
        break;
      case Kind::ShakePosition: {
        Vec3 v = base + ShakeOffset(r, e);
        r.tf->SetPosition(r.snapping ? Snap(v) : v);
        break;
      }
      case Kind::ShakeRotation:
        r.tf->SetLocalRotation(r.from[0] + ShakeOffset(r, e).x);
        break;
      case Kind::Float:
        r.setF(one());
        break;
      case Kind::Vector:
        r.setV(vec());
        break;
      case Kind::Colour:
        r.setC(Color{lerp(0), lerp(1), lerp(2), lerp(3)});
        break;
      case Kind::Value:
        // The callback is optional for this kind; without one the tween just runs its time.
        if (r.setF) r.setF(one());
        break;
      case Kind::None:
      case Kind::Sequence:
        break;
    }
  }

  // Puts a tween at `t` seconds past its delay (clamped to its length).
  void ApplyAt(TweenRec& r, double t) {
    if (r.kind == Kind::Sequence) {
      SeqEvaluate(r, t);
      return;
    }
    int loopIndex;
    float p;
    LoopPosition(r, t, loopIndex, p);
    Apply(r, p, loopIndex);
  }

  // Splits time into a zero-based loop and a progress within it: duration 2, 3 loops and t = 5
  // give loop 2 and p = 0.5.
  static void LoopPosition(const TweenRec& r, double t, int& loopIndex, float& p) {
    if (r.duration <= 0) {
      // Without a length there is nothing to divide by, so the tween stands at the end of its last
      // loop.
      loopIndex = r.loops > 0 ? r.loops - 1 : 0;
      p = 1.f;
    } else if (r.loops >= 0 && t >= Total(r) - TIME_EPSILON) {
      // At t = 6 in that example the division would open a fourth loop at its start; the final
      // time must give the end of the third.
      loopIndex = static_cast<int>(LoopsCount(r)) - 1;
      p = 1.f;
    } else {
      t = std::max(0.0, t);
      loopIndex = static_cast<int>(std::floor(t / r.duration));
      p = static_cast<float>((t - loopIndex * r.duration) / r.duration);
    }
    // Odd loops run backwards, so a Yoyo tween with an even number of loops finishes at its start
    // value.
    if (r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1.f - p;
  }

  // Moves the playhead of a sequence and brings its entries into line with it. The first pass
  // undoes entries that the playhead is now in front of, after a new loop or a reversed one; the
  // second plays those it has reached, in the order they were added.
  void SeqEvaluate(TweenRec& seq, double t) {
    double local = t;
    if (seq.duration > 0) {
      int loopIndex;
      float p;
      LoopPosition(seq, t, loopIndex, p);
      // The sequence's own ease bends the playhead, and with it the timing of all its children.
      local = static_cast<double>(Eased(seq, p)) * seq.duration;
    }
    // Children that the playhead moved back before: rewind them, latest first, so earlier
    // tweens of the same property end up on top.
    for (auto it = seq.entries.rbegin(); it != seq.entries.rend(); ++it) {
      SeqEntry& e = *it;
      if (local - e.start >= -TIME_EPSILON || e.state == 0) continue;
      // Back to not reached, so the entry plays again when the playhead returns.
      e.state = 0;
      if (e.callback) continue;
      TweenRec* c = Find(e.child ? e.child->index : 0, e.childGeneration);
      if (c && c->started && !TargetGone(*c)) ApplyAt(*c, 0);
    }
    // Indexes and re-reads the size because a callback may add entries or kill the sequence, which
    // empties the list.
    for (std::size_t i = 0; i < seq.entries.size(); ++i) {
      SeqEntry& e = seq.entries[i];
      const double childLocal = local - e.start;
      if (childLocal < -TIME_EPSILON) continue;
      if (e.callback) {
        if (e.state == 0) {
          // The state is set and the callback copied before the call, since the callback may
          // destroy this entry.
          e.state = 2;
          auto cb = e.callback;
          cb();
        }
        continue;
      }
      TweenRec* c = Find(e.child ? e.child->index : 0, e.childGeneration);
      if (!c) continue;
      if (TargetGone(*c)) {
        // Only the child whose target has gone is dropped; the rest of the sequence plays on.
        KillRec(*c, false);
        continue;
      }
      const double length = c->delay + Total(*c);
      const std::uint8_t state = childLocal >= length - TIME_EPSILON ? 2 : 1;
      // A child that has already been put at its end isn't written again, which leaves the
      // property free for later tweens.
      if (state == 2 && e.state == 2) continue;
      if (!c->started) {
        // Captured when the playhead first reaches the child, after earlier entries have been
        // applied. Later loops reuse those start values.
        c->started = true;
        Capture(*c);
        if (c->onStart) c->onStart();
      }
      // A child that starts at 3 with a delay of 1 is at 0.5 when the playhead is at 4.5. The
      // clamp also puts a child at its end when one long frame jumps over it.
      ApplyAt(*c, std::clamp(childLocal - c->delay, 0.0, Total(*c)));
      if (c->onUpdate) c->onUpdate();
      if (state == 2 && e.state != 2 && c->onComplete) {
        e.state = state;
        // Copied and not moved, because the child stays alive and may complete again in the next
        // loop.
        auto cb = c->onComplete;
        cb();
        continue;
      }
      e.state = state;
    }
  }

  // Takes one frame's step: delay, first-step capture, value, then the callbacks. Each callback
  // may kill the tween, so live is checked again before the record is used further.
  void Advance(TweenRec& r, double dt) {
    r.elapsed += dt;
    if (r.elapsed + TIME_EPSILON < r.delay) return;
    // Time beyond the delay isn't lost: a delay of 1 and an elapsed time of 1.016 start the tween
    // at 0.016.
    const double t = r.elapsed - r.delay;
    if (!r.started) {
      r.started = true;
      Capture(r);
      if (r.onStart) r.onStart();
      if (!r.live) return;
    }
    const double total = Total(r);
    // An endless tween must see the raw time, as its Total is just one loop.
    ApplyAt(r, r.loops < 0 ? t : std::min(t, total));
    if (!r.live) return;
    if (r.duration > 0 && r.onStepComplete) {
      // A long frame may finish several loops: duration 0.5 and t = 1.6 make 3, and the loop below
      // reports each one not yet reported.
      const int done = static_cast<int>(std::floor((t + TIME_EPSILON) / r.duration));
      const int cap = r.loops < 0 ? done : std::min(done, r.loops);
      while (r.loopsReported < cap && r.live) {
        ++r.loopsReported;
        // The copy keeps the function alive if it kills its own tween, which clears the stored
        // one.
        auto cb = r.onStepComplete;
        cb();
      }
      if (!r.live) return;
    }
    if (r.onUpdate) {
      auto cb = r.onUpdate;
      cb();
      if (!r.live) return;
    }
    if (r.loops >= 0 && t + TIME_EPSILON >= total) Finish(r);
  }

  // Natural end. onComplete is taken out first because KillRec clears it, and it runs after the
  // kill, so the handle is already inactive and onKill has already run.
  void Finish(TweenRec& r) {
    auto cb = std::move(r.onComplete);
    KillRec(r, false);
    if (cb) cb();
  }

  // Ends a tween. With complete set it first jumps to the end value and runs onComplete, so here
  // onComplete comes before onKill. A tween whose target has gone skips that part, as there is
  // nothing to write to.
  void KillRec(TweenRec& r, bool complete) {
    if (!r.live) return;
    if (complete && !TargetGone(r)) {
      // A tween still waiting has no start values and an unresolved relative end, so they must be
      // captured before the jump.
      if (!r.started) {
        r.started = true;
        Capture(r);
      }
      // An endless tween has no end to jump to and stays where it is.
      if (r.loops >= 0) ApplyAt(r, Total(r));
      auto cb = std::move(r.onComplete);
      // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
      r.onComplete = nullptr;
      if (cb) cb();
      if (!r.live) return;
    }
    // Marked dead before children and callbacks are dealt with, so a nested kill of the same tween
    // returns at once.
    r.live = false;
    ++r.generation;
    --liveCount;
    dirty = true;
    auto onKill = std::move(r.onKill);
    // Children end with their sequence, without being completed; the generation check passes over
    // any that ended earlier.
    for (auto& e : r.entries)
      if (e.child)
        if (TweenRec* c = Find(e.child->index, e.childGeneration)) KillRec(*c, false);
    r.entries.clear();
    // Drops whatever the functions captured now, and not when the record is next reused.
    r.getF = nullptr;
    r.setF = nullptr;
    r.getV = nullptr;
    r.setV = nullptr;
    r.getC = nullptr;
    r.setC = nullptr;
    r.onStart = r.onUpdate = r.onStepComplete = r.onComplete = nullptr;
    r.curve = nullptr;
    r.target.Reset();
    // Runs last, when the record is fully cleared.
    if (onKill) onKill();
  }

  void Tick(float scaledDt, float unscaledDt) {
    // Tweens made during this step (in callbacks) take their first step next frame.
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Reached by index because callbacks may add tweens, and a growing vector would invalidate
      // iterators.
      TweenRec* r = active[i];
      if (!r->live || r->inSequence || r->paused) continue;
      // Checked before any step, so the borrowed pointers aren't used after their object has gone.
      // onKill still runs.
      if (TargetGone(*r)) {
        KillRec(*r, false);
        continue;
      }
      Advance(*r, r->unscaled ? unscaledDt : scaledDt);
    }
    if (dirty) {
      dirty = false;
      // Closes the gaps while keeping the order of the survivors. It waits until the stepping is
      // done because it moves entries that the loop above indexes.
      std::size_t w = 0;
      for (TweenRec* r : active) {
        if (r->live)
          active[w++] = r;
        else
          freeList.push_back(r);
      }
      active.resize(w);
    }
  }

  // Sequence building.
  void Add(TweenRec& seq, TweenRec* child, double at, bool advanceCursor) {
    if (child) {
      // Two playheads would fight over one child, so a tween has at most one parent.
      if (child->inSequence) {
        Log::Warning("tween already belongs to a sequence; not added again");
        return;
      }
      if (child->loops < 0) child->loops = 1;  // a sequence needs an end
      child->inSequence = true;
    }
    SeqEntry e;
    e.child = child;
    e.childGeneration = child ? child->generation : 0;
    e.start = at;
    seq.entries.push_back(std::move(e));
    // A child placed at 2 with delay 0.5, duration 1 and 2 loops ends at 4.5. The length is worked
    // out here, so a child's delay and loops must be set before it is added.
    const double end = at + (child ? child->delay + Total(*child) : 0.0);
    seq.seqLastStart = at;
    // The max keeps a short joined tween from pulling the cursor back before the end of a longer
    // one.
    if (advanceCursor) seq.seqCursor = std::max(seq.seqCursor, end);
    seq.duration = std::max(seq.duration, end);
  }
};

namespace {
// Resolves a handle to its record, or null when the tween has ended or there is no engine or tween
// system.
TweenRec* RecOf(std::uint32_t index, std::uint32_t generation) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto* sys = e->FindService<TweenSystem>();
  return sys ? sys->Find(index, generation) : nullptr;
}
}  // namespace

// --- handle -------------------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return RecOf(index_, generation_) != nullptr; }
// Tests only the pause flag, so a tween still in its delay counts as playing.
bool TweenHandle::IsPlaying() const {
  TweenRec* r = RecOf(index_, generation_);
  return r && !r->paused;
}

// Body shared by the setters: on an ended tween they change nothing, and they return the handle
// for chaining either way. The statement may not contain a comma outside parentheses, as the
// preprocessor would split it.
#define PLATFORM_TWEEN_SET(stmt)                  \
  if (TweenRec* r = RecOf(index_, generation_)) { \
    stmt;                                         \
  }                                               \
  return *this

TweenHandle& TweenHandle::SetEase(Ease ease) {
  // The curve has to be cleared, since Eased prefers it to the named ease.
  PLATFORM_TWEEN_SET(r->ease = ease; r->curve = nullptr);
}
TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  PLATFORM_TWEEN_SET(r->curve = std::move(curve));
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  PLATFORM_TWEEN_SET(r->delay = std::max(0.f, seconds));
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  // Zero is taken as one loop; a negative count means endless.
  PLATFORM_TWEEN_SET(r->loops = loops == 0 ? 1 : loops; r->loopType = type);
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) { PLATFORM_TWEEN_SET(r->unscaled = unscaled); }
TweenHandle& TweenHandle::SetSnapping(bool snapping) { PLATFORM_TWEEN_SET(r->snapping = snapping); }
TweenHandle& TweenHandle::SetRelative(bool relative) { PLATFORM_TWEEN_SET(r->relative = relative); }
TweenHandle& TweenHandle::SetTarget(Object* target) {
  // Changes whose lifetime the tween follows and which Kill calls find it, not what it animates.
  // Null makes it independent of any object.
  PLATFORM_TWEEN_SET(r->target = target; r->hasTarget = target != nullptr);
}
TweenHandle& TweenHandle::OnStart(std::function<void()> cb) {
  PLATFORM_TWEEN_SET(r->onStart = std::move(cb));
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> cb) {
  PLATFORM_TWEEN_SET(r->onUpdate = std::move(cb));
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> cb) {
  PLATFORM_TWEEN_SET(r->onStepComplete = std::move(cb));
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> cb) {
  PLATFORM_TWEEN_SET(r->onComplete = std::move(cb));
}
TweenHandle& TweenHandle::OnKill(std::function<void()> cb) {
  PLATFORM_TWEEN_SET(r->onKill = std::move(cb));
}
#undef PLATFORM_TWEEN_SET

void TweenHandle::Kill(bool complete) {
  if (TweenRec* r = RecOf(index_, generation_)) TweenSystem::Get().KillRec(*r, complete);
}
void TweenHandle::Pause() {
  if (TweenRec* r = RecOf(index_, generation_)) r->paused = true;
}
void TweenHandle::Play() {
  if (TweenRec* r = RecOf(index_, generation_)) r->paused = false;
}
// The delay isn't included, and an endless tween reports one loop even with includeLoops.
float TweenHandle::Duration(bool includeLoops) const {
  TweenRec* r = RecOf(index_, generation_);
  if (!r) return 0.f;
  return static_cast<float>(includeLoops ? TweenSystem::Total(*r) : r->duration);
}
float TweenHandle::Elapsed() const {
  TweenRec* r = RecOf(index_, generation_);
  return r ? static_cast<float>(std::max(0.0, r->elapsed - r->delay)) : 0.f;
}

void TweenHandle::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
  // Polls until the tween is no longer active, so a kill resumes the routine just as completion
  // does, while a paused tween keeps it waiting.
  Until wait([self = *this] { return !self.IsActive(); });
  wait.await_suspend(h);
}

// --- sequence -----------------------------------------------------------------------------------

Sequence& Sequence::Append(TweenHandle tween) {
  TweenRec* s = RecOf(index_, generation_);
  if (!s) return *this;
  TweenRec* c = RecOf(tween.index_, tween.generation_);
  if (!c) return *this;
  TweenSystem::Get().Add(*s, c, s->seqCursor, true);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  TweenRec* s = RecOf(index_, generation_);
  TweenRec* c = RecOf(tween.index_, tween.generation_);
  // Starts together with the entry last appended or joined; a longer one moves the cursor on.
  if (s && c) TweenSystem::Get().Add(*s, c, s->seqLastStart, true);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  TweenRec* s = RecOf(index_, generation_);
  TweenRec* c = RecOf(tween.index_, tween.generation_);
  if (!s || !c) return *this;
  // Add overwrites seqLastStart; restoring it lets a following Join still pair with the last
  // appended tween. An insert can lengthen the sequence but doesn't move the cursor.
  const double keepLast = s->seqLastStart;
  TweenSystem::Get().Add(*s, c, std::max(0.f, atSeconds), false);
  s->seqLastStart = keepLast;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenRec* s = RecOf(index_, generation_)) {
    s->seqCursor += std::max(0.f, seconds);
    // Raising the duration too makes a trailing interval count, even with nothing after it.
    s->duration = std::max(s->duration, s->seqCursor);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenRec* s = RecOf(index_, generation_)) {
    SeqEntry e;
    // A callback takes no time and leaves seqLastStart alone, so a Join after it still pairs with
    // the tween before.
    e.start = s->seqCursor;
    e.callback = std::move(callback);
    s->entries.push_back(std::move(e));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenRec* s = RecOf(index_, generation_)) {
    SeqEntry e;
    e.start = std::max(0.f, atSeconds);
    e.callback = std::move(callback);
    s->entries.push_back(std::move(e));
    // Lengthens the sequence so that the playhead reaches the callback. Reading start after the
    // move is fine, as moving a double copies it.
    s->duration = std::max(s->duration, e.start);
  }
  return *this;
}

// --- factories ----------------------------------------------------------------------------------

namespace {
// Uses the game object as the target, so the tween stops when that object goes and can be killed
// through it.
TweenRec* TransformTween(Kind kind, Transform& t, float duration) {
  TweenRec* r = TweenSystem::Get().New(kind, duration, t.GetGameObject());
  r->tf = &t;
  return r;
}
void SetTo(TweenRec* r, Vec3 v) {
  r->to[0] = v.x;
  r->to[1] = v.y;
  r->to[2] = v.z;
}
}  // namespace

#define PLATFORM_TWEEN_HANDLE(r) TweenSystem::Handle(r)

TweenHandle Tweens::Move(Transform& t, Vec3 end, float duration) {
  TweenRec* r = TransformTween(Kind::Position, t, duration);
  SetTo(r, end);
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MoveLocal(Transform& t, Vec3 end, float duration) {
  TweenRec* r = TransformTween(Kind::LocalPosition, t, duration);
  SetTo(r, end);
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MoveX(Transform& t, float x, float duration) {
  TweenRec* r = TransformTween(Kind::PositionX, t, duration);
  r->to[0] = x;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MoveY(Transform& t, float y, float duration) {
  TweenRec* r = TransformTween(Kind::PositionY, t, duration);
  r->to[0] = y;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MoveLocalX(Transform& t, float x, float duration) {
  TweenRec* r = TransformTween(Kind::LocalPositionX, t, duration);
  r->to[0] = x;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MoveLocalY(Transform& t, float y, float duration) {
  TweenRec* r = TransformTween(Kind::LocalPositionY, t, duration);
  r->to[0] = y;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::Scale(Transform& t, Vec3 end, float duration) {
  TweenRec* r = TransformTween(Kind::LocalScale, t, duration);
  SetTo(r, end);
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::Scale(Transform& t, float end, float duration) {
  return Scale(t, Vec3{end, end, end}, duration);
}
TweenHandle Tweens::Rotate(Transform& t, float end, float duration) {
  TweenRec* r = TransformTween(Kind::Rotation, t, duration);
  r->to[0] = end;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::RotateLocal(Transform& t, float end, float duration) {
  TweenRec* r = TransformTween(Kind::LocalRotation, t, duration);
  r->to[0] = end;
  return PLATFORM_TWEEN_HANDLE(r);
}

// The owner supplies the lifetime and the match for Kill; the interface pointer is what gets read
// and written.
TweenHandle Tweens::FadeImpl(Object* owner, AlphaTarget* target, float end, float duration) {
  TweenRec* r = TweenSystem::Get().New(Kind::Alpha, duration, owner);
  r->alpha = target;
  r->to[0] = end;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::MinSizeImpl(Object* owner, MinSizeTarget* target, Vec2 end, float duration) {
  TweenRec* r = TweenSystem::Get().New(Kind::MinSize, duration, owner);
  r->minSize = target;
  r->to[0] = end.x;
  r->to[1] = end.y;
  return PLATFORM_TWEEN_HANDLE(r);
}

namespace {
TweenRec* Punch(Kind kind, Transform& t, Vec3 punch, float duration, int vibrato,
                float elasticity) {
  TweenRec* r = TransformTween(kind, t, duration);
  SetTo(r, punch);
  r->vibrato = vibrato;
  r->elasticity = elasticity;
  // PunchCurve already shapes the motion; the default OutQuad would squeeze the swings towards the
  // start.
  r->ease = Ease::Linear;
  return r;
}
}  // namespace

TweenHandle Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  return PLATFORM_TWEEN_HANDLE(Punch(Kind::PunchPosition, t, punch, duration, vibrato, elasticity));
}
TweenHandle Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
  return PLATFORM_TWEEN_HANDLE(Punch(Kind::PunchScale, t, punch, duration, vibrato, elasticity));
}
TweenHandle Tweens::PunchRotation(Transform& t, float punch, float duration, int vibrato,
                                  float elasticity) {
  return PLATFORM_TWEEN_HANDLE(
      Punch(Kind::PunchRotation, t, Vec3{punch, 0, 0}, duration, vibrato, elasticity));
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
  return ShakePosition(t, duration, Vec3{strength, strength, 0.f}, vibrato, randomness, snapping,
                       fadeOut);
}
TweenHandle Tweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
  TweenRec* r = TransformTween(Kind::ShakePosition, t, duration);
  SetTo(r, strength);
  r->vibrato = vibrato;
  // At 180 the next direction can be any angle.
  r->randomness = std::clamp(randomness, 0.f, 180.f);
  r->snapping = snapping;
  r->fadeOut = fadeOut;
  r->ease = Ease::Linear;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
  TweenRec* r = TransformTween(Kind::ShakeRotation, t, duration);
  r->to[0] = strength;
  r->vibrato = vibrato;
  r->randomness = std::clamp(randomness, 0.f, 180.f);
  r->fadeOut = fadeOut;
  r->ease = Ease::Linear;
  return PLATFORM_TWEEN_HANDLE(r);
}

TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration, Object* target) {
  TweenRec* r = TweenSystem::Get().New(Kind::Float, duration, target);
  // The getter is called once, at the first step, and not here.
  r->getF = std::move(get);
  r->setF = std::move(set);
  r->to[0] = end;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration, Object* target) {
  TweenRec* r = TweenSystem::Get().New(Kind::Vector, duration, target);
  r->getV = std::move(get);
  r->setV = std::move(set);
  SetTo(r, end);
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration, Object* target) {
  TweenRec* r = TweenSystem::Get().New(Kind::Colour, duration, target);
  r->getC = std::move(get);
  r->setC = std::move(set);
  r->to[0] = end.r;
  r->to[1] = end.g;
  r->to[2] = end.b;
  r->to[3] = end.a;
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue,
                          Object* target) {
  TweenRec* r = TweenSystem::Get().New(Kind::Value, duration, target);
  // The start is fixed now, as Capture reads nothing for this kind.
  r->from[0] = from;
  r->to[0] = to;
  r->setF = std::move(onValue);
  return PLATFORM_TWEEN_HANDLE(r);
}
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, Object* target) {
  // The wait is stored as the duration, so the callback runs as onComplete when it is over. It is
  // dropped if the target goes first, and a kill with complete set runs it early.
  TweenRec* r = TweenSystem::Get().New(Kind::None, delay, target);
  r->onComplete = std::move(callback);
  r->ease = Ease::Linear;
  return PLATFORM_TWEEN_HANDLE(r);
}

Sequence Tweens::NewSequence() {
  TweenRec* r = TweenSystem::Get().New(Kind::Sequence, 0.0, nullptr);
  // Linear keeps the playhead at real speed; the default ease would distort the timing of every
  // child.
  r->ease = Ease::Linear;
  return Sequence(r->index, r->generation);
}

#undef PLATFORM_TWEEN_HANDLE

namespace {
// Matches the target itself or, when a game object is given, any component on it.
bool Matches(TweenRec& r, Object* target) {
  Object* t = r.target.Get();
  if (!t) return false;
  if (t == target) return true;
  if (auto* go = dynamic_cast<GameObject*>(target))
    if (auto* c = dynamic_cast<Component*>(t)) return c->GetGameObject() == go;
  return false;
}
}  // namespace

int Tweens::Kill(Object* target, bool complete) {
  if (!target) return 0;
  auto* sys = Engine::Current().FindService<TweenSystem>();
  if (!sys) return 0;
  int n = 0;
  // The size is read again each time, so matching tweens that a kill callback creates are killed
  // as well.
  for (std::size_t i = 0; i < sys->active.size(); ++i) {
    TweenRec* r = sys->active[i];
    if (r->live && Matches(*r, target)) {
      sys->KillRec(*r, complete);
      ++n;
    }
  }
  return n;
}

int Tweens::Kill(Transform& t, bool complete) { return Kill(t.GetGameObject(), complete); }

// Ends tweens where they stand: no end values and no onComplete, though onKill still runs.
void Tweens::KillAll() {
  auto* sys = Engine::Current().FindService<TweenSystem>();
  if (!sys) return;
  for (std::size_t i = 0; i < sys->active.size(); ++i)
    if (sys->active[i]->live) sys->KillRec(*sys->active[i], false);
}

bool Tweens::IsTweening(Object* target) {
  auto* sys = Engine::Current().FindService<TweenSystem>();
  if (!sys || !target) return false;
  for (TweenRec* r : sys->active)
    if (r->live && Matches(*r, target)) return true;
  return false;
}

std::size_t Tweens::Count() {
  auto* sys = Engine::Current().FindService<TweenSystem>();
  return sys ? sys->liveCount : 0;
}

}  // namespace platform
