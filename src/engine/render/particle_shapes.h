#pragma once

#include "engine/core/geometry.h"

namespace engine {

class RandomGenerator;
struct ParticleSource;

/// Where a new particle starts and which way it flies, in the emitter's own space.
Ray DrawLaunch(const ParticleSource& source, RandomGenerator& random);

}  // namespace engine
