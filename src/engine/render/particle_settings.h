#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/settings.h"
#include "engine/core/vector.h"
#include "engine/render/draw_state.h"
#include "engine/scene/layers.h"

namespace engine {

class Texture;

/// A value that each particle draws between two ends. In data also a number, or [least, most].
struct Spread {
  SETTINGS_OF(Spread);
  SETTING(float, least, 0);
  SETTING(float, most, 0);

  void ReadShortForm(const DataNode& node);
};

/// In data also [time, count].
struct ParticleBurst {
  SETTINGS_OF(ParticleBurst);
  SETTING(float, time, 0);  // seconds into each round
  SETTING(int, count, 10);

  void ReadShortForm(const DataNode& node);
};

/// In data also [time, color].
struct ColorStop {
  SETTINGS_OF(ColorStop);
  SETTING(float, time, 0);  // 0..1 of a particle's life
  SETTING(Color, color, 1, 1, 1, 1);

  void ReadShortForm(const DataNode& node);
};

/// When particles are born.
struct ParticleEmission {
  SETTINGS_OF(ParticleEmission);
  SETTING(bool, playOnEnable, true);
  SETTING(bool, loop, true);
  SETTING(float, duration, 1);      // seconds of one round
  SETTING(float, rate, 20);         // particles a second
  SETTING(float, ratePerMetre, 0);  // more for each metre that the emitter moves: an unbroken trail
  SETTING(std::vector<ParticleBurst>, bursts);
  SETTING(int, maxParticles, 500);
};

/// Particles leave a sphere, a hemisphere or a circle outwards, and a cone or a box along the axis.
enum class ParticleShape { Sphere, Hemisphere, Circle, Cone, Box };

/// Where particles are born and which way they fly, in the emitter's own space.
struct ParticleSource {
  SETTINGS_OF(ParticleSource);
  SETTING(ParticleShape, shape, ParticleShape::Sphere);
  SETTING(Vector3, axis, 0, 0, 1);  // a circle, and the base of a cone, lie across it
  SETTING(float, radius, 0);        // m
  SETTING(bool, fromRim, false);    // born at the full radius, not anywhere within it
  SETTING(float, coneAngle, 25);    // degrees from the axis
  SETTING(Vector3, boxSize, 1, 1, 1);
};

/// `Local` particles move with their emitter; `World` ones stay behind.
enum class ParticleSpace { World, Local };

struct ParticleMotion {
  SETTINGS_OF(ParticleMotion);
  SETTING(ParticleSpace, space, ParticleSpace::World);
  SETTING(Spread, lifetime, 1, 1);  // seconds
  SETTING(Spread, speed, 1, 1);     // m/s; negative flies inwards
  SETTING(float, gravity, 0);       // times the world's; negative rises
  SETTING(float, drag, 0);          // per second
};

/// A particle that hits does so as a point, and passes through the colliders on and below its emitter's object.
struct ParticleHits {
  SETTINGS_OF(ParticleHits);
  SETTING(bool, hits, false);
  SETTING(LayerMask, hitMask, LayerMask::DefaultForRays());
  SETTING(bool, hitTriggers, false);
  SETTING(float, bounce, 0);  // the share of its speed that it keeps; with 0 it dies
};

/// `Velocity` faces the camera too, but is drawn out along its motion. `Axis` lies across the emitter's axis.
enum class ParticleFacing { Camera, Velocity, Axis };

struct ParticleLook {
  SETTINGS_OF(ParticleLook);
  /// Built in: "Particles/Glow" (the default), "Particles/Puff", "Particles/Ring" and "Particles/Star".
  SETTING(Handle<Texture>, texture);
  SETTING(BlendMode, blend, BlendMode::Additive);
  SETTING(ParticleFacing, facing, ParticleFacing::Camera);
  SETTING(float, stretch, 0.05F);     // seconds of its motion that a Velocity particle trails behind it
  SETTING(Spread, size, 0.3F, 0.3F);  // m across
  SETTING(Curve, sizeOverLife);       // a factor, over 0..1 of its life; without keys, 1
  SETTING(Color, color, 1, 1, 1, 1);
  SETTING(std::vector<ColorStop>, colorOverLife);  // multiplies `color`; without stops it fades out
  SETTING(Spread, angle, 0, 360);                  // degrees
  SETTING(Spread, spin, 0, 0);                     // degrees per second
};

}  // namespace engine
