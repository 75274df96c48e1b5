/*
 * Simulates short-lived sprites on the CPU and draws them as a renderer. Play resets the clock and
 * random sequence, then Simulate moves the live particles, drops expired ones and spawns new ones
 * from bursts and the steady rate. Update runs while anything emits or lives, so particles finish
 * their lives after emission stops. Spawn alone creates particles, and simulationSpace decides
 * whether it stores world or object coordinates; DrawContent picks its matrix to match.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/graphics.h"
#include "platform/render/sprite_drawing.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace platform {

// An empty or reversed range returns lo without drawing from rng_, so giving a fixed setting a
// real range shifts every later random value of the run.
float ParticleSystem::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::SetSprite(const std::string& path) { sprite = Graphics::Sprites().Get(path); }

void ParticleSystem::Play() {
  if (playing_) return;
  if (!emitting_) {
    rng_.seed(randomSeed);
    time_ = 0;
    nextBurst_ = 0;
    emitCarry_ = 0;
  }
  playing_ = emitting_ = true;
  // Simulate walks the bursts with a single forward cursor, so they must be in time order; bursts
  // with equal times keep their listed order.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const Burst& a, const Burst& b) { return a.time < b.time; });
  // Bursts at time 0 come out at once, as the player expects from "play".
  Simulate(0);
}

void ParticleSystem::Stop(StopBehavior behavior) {
  emitting_ = false;
  playing_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap the new particle is dropped, not swapped for an old one.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  float angle = 0;
  if (shape == Shape::Cone)
    angle = 90 + Range(-coneAngle, coneAngle);
  else
    angle = Range(0, 360);
  float rad = angle * 3.14159265f / 180;
  Vec3 dir{std::cos(rad), std::sin(rad), 0};
  // The square root spreads start points evenly over the disc: a draw of 0.25 lands at half the
  // radius, the circle that holds a quarter of the area.
  float r = shape == Shape::Point ? 0 : radius * std::sqrt(Range(0, 1));
  Vec3 local = dir * r;
  float speed = Range(startSpeedMin, startSpeedMax);
  if (simulationSpace == SimulationSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(local);
    Vec3 o = t.TransformPoint({0, 0, 0});
    // Subtracting the transformed origin cancels the translation, and dividing by the length keeps
    // the object's scale out of the speed. A scale of zero gives a particle at rest.
    Vec3 d = t.TransformPoint(dir) - o;
    float len = d.Length();
    p.velocity = len > 0 ? d * (speed / len) : Vec3{};
  } else {
    p.position = local;
    p.velocity = dir * speed;
  }
  // The lower bound keeps the age / lifetime division in DrawContent away from zero.
  p.lifetime = std::max(0.01f, Range(startLifetimeMin, startLifetimeMax));
  p.size = Range(startSizeMin, startSizeMax);
  p.rotation = Range(startRotationMin, startRotationMax);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Existing particles move before any spawning, so new ones start this step at age 0.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  float before = time_;
  time_ += dt;
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_ + 1e-6f) {
    if (bursts[nextBurst_].time >= before - 1e-6f || before == 0) Emit(bursts[nextBurst_].count);
    ++nextBurst_;
  }
  if (rateOverTime > 0) {
    // The fraction is carried between steps: at rate 10 and dt 0.25, the first step emits 2 and
    // keeps 0.5, the next emits 3.
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
  }
  if (time_ >= duration) {
    if (loop) {
      time_ -= duration;
      nextBurst_ = 0;
    } else {
      emitting_ = false;
      playing_ = false;
    }
  }
}

void ParticleSystem::Update() {
  if (IsAlive()) Simulate(Time::DeltaTime());
}

void ParticleSystem::DrawContent(RenderContext& ctx) {
  if (particles_.empty()) return;
  if (!sprite) sprite = Graphics::Sprites().Get("UI/Particle");
  std::shared_ptr<Sprite> s = sprite ? sprite : Graphics::Sprites().White();
  if (!s) return;
  // Local particles take the object's transform at draw time and so follow it; world particles
  // stay where they were emitted.
  Affine2D base = simulationSpace == SimulationSpace::World
                      ? ctx.worldToScreen
                      : ctx.worldToScreen * GetTransform().LocalToWorld();
  for (const Particle& p : particles_) {
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = p.color;
    if (colorOverLifetime) {
      Color k = Color::Lerp(colorStart, colorEnd, life);
      c = Color{c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    if (c.a <= 0.004f) continue;
    float size = p.size * (sizeOverLifetime ? sizeStart + (sizeEnd - sizeStart) * life : 1);
    if (size <= 0) continue;
    float rad = p.rotation * 3.14159265f / 180;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D local{cs, sn, -sn, cs, p.position.x, p.position.y};
    Rect r{-size * 0.5f, -size * 0.5f, size, size};
    DrawSprite(*ctx.backend, base * local, *s, r, Color32(c), false, false, blend);
  }
}

}  // namespace platform
