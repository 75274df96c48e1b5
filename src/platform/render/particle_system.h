#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/runtime/vec.h"

namespace platform {

// A small particle system: bursts and a steady rate while playing, particles with a lifetime,
// speed, size and colour that change over their life. It never plays by itself: call Play().
// Simulates in scaled game time; a fixed seed makes every run the same.
class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;
    int count = 10;
  };
  enum class SimulationSpace { Local, World };
  enum class Shape { Point, Circle, Cone };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // main
  float duration = 1;
  bool loop = false;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 1, startSpeedMax = 1;
  float startSizeMin = 0.2f, startSizeMax = 0.2f;    // world units
  float startRotationMin = 0, startRotationMax = 0;  // degrees
  float angularVelocity = 0;                         // degrees per second
  Color startColor = Color::White();
  float gravity = 0;  // world units per second squared, downward
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::World;
  // emission
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  // shape: directions spread round +y (cone) or all round (circle)
  Shape shape = Shape::Circle;
  float radius = 0;
  float coneAngle = 25;
  // over lifetime (applied when enabled)
  bool colorOverLifetime = false;
  Color colorStart = Color::White(), colorEnd{1, 1, 1, 0};
  bool sizeOverLifetime = false;
  float sizeStart = 1, sizeEnd = 0;
  // look
  std::shared_ptr<Sprite> sprite;  // the soft dot when empty
  BlendMode blend = BlendMode::Alpha;
  uint32_t randomSeed = 1;

  void SetSprite(const std::string& path);
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();
  void Emit(int count);
  // Advances the system by `seconds` (what each frame does with the frame time).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

 protected:
  void Update() override;
  void DrawContent(RenderContext& ctx) override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f;
    float rotation = 0;
    Color color;
  };
  void Spawn();
  float Range(float lo, float hi);

  std::vector<Particle> particles_;
  std::mt19937 rng_{1};
  bool playing_ = false, emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace platform
