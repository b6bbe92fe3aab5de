#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace engine {

class ParticleEmitter;

/// The world service that advances the live emitters, and then reports their hits.
class ParticleSimulation {
 public:
  ParticleSimulation();

  void Add(ParticleEmitter& emitter);
  void Remove(const ParticleEmitter& emitter);
  /// Listeners hear of it after all emitters have advanced, since they may switch emitters on and off.
  void NoteHit(ParticleEmitter& emitter, const RayHit& hit);

 private:
  struct Hit {
    Handle<ParticleEmitter> emitter;
    RayHit contact;
  };

  void Advance(float seconds);

  std::vector<ParticleEmitter*> emitters_;
  std::vector<Hit> hits_;
  RandomGenerator seeds_;
};

}  // namespace engine
