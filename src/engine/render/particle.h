#pragma once

#include "engine/core/vector.h"

namespace engine {

/// A particle records how it was launched; where it is now follows from that. So it flies the same at any frame rate,
/// and one that is neither drawn nor hits anything costs no more than its ageing.
struct Particle {
  Vector3 origin;  // with the velocity: at its birth or its last bounce, in the space that it moves in
  Vector3 velocity;
  float launchAge = 0;
  float scale = 1;  // of its emitter at its birth: one that moves in world space falls at that scale
  float size = 0;
  float angle = 0;
  float spin = 0;
};

/// Apart from the rest of its particle, since every frame ages every particle and only some read more.
struct ParticleLife {
  float age = 0;
  float lifetime = 0;
};

/// A particle at one moment, in world space.
struct ParticleFlight {
  Vector3 position;
  Vector3 velocity;
};

}  // namespace engine
