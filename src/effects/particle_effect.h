#pragma once

#include <string>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace platform {
class ParticleSystem;
}

namespace plumvale {

// Sorts the particle system of its object and, unless told otherwise, destroys the object once
// its particles have played out.
class ParticleEffect : public platform::Component {
 public:
  bool killAfterLifetime = true;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  platform::ParticleSystem* particle = nullptr;

 protected:
  void Start() override;

 private:
  platform::Routine Kill();
};

// Sorts every particle system of its object and below it.
class ParticleEffectIncChildren : public platform::Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

 protected:
  void Start() override;
};

}  // namespace plumvale
