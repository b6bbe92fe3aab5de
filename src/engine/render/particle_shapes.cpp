/*
 * Picks a random start and direction for a new particle, in the emitter's own space. The shape
 * chooses among three helpers: ball, disc and box. Each draws from the caller's generator, so the
 * same state gives the same launch.
 */
#include "engine/render/particle_shapes.h"

#include "engine/core/random.h"
#include "engine/render/particle_settings.h"

namespace engine {
namespace {

Ray FromBall(const ParticleSource& source, RandomGenerator& random) {
  Vector3 outwards = random.OnUnitSphere();
  if (source.shape == ParticleShape::Hemisphere && Dot(outwards, source.axis) < 0) outwards = -outwards;
  // Volume grows with the cube of the radius, so the cube root spreads births evenly: a draw of
  // 0.125 lands at half the radius.
  const float reach = source.fromRim || source.radius == 0 ? 1 : std::cbrt(random.Range(0.0F, 1.0F));
  return {outwards * (source.radius * reach), outwards};
}

/// A circle is a cone that is opened flat.
Ray FromDisc(const ParticleSource& source, RandomGenerator& random) {
  const float around = random.Range(0.0F, 2 * kPi);
  const Vector3 outwards(std::cos(around), std::sin(around), 0);
  const float reach = source.fromRim ? 1 : std::sqrt(random.Range(0.0F, 1.0F));
  // The lean grows with the distance from the axis: at 25 degrees, a particle born halfway out
  // leans 12.5. Reach therefore matters even when the radius is 0.
  const float tilt = source.shape == ParticleShape::Circle ? kPi / 2 : Radians(source.coneAngle) * reach;
  const Quaternion toAxis = Quaternion::Between(Vector3::Forward(), source.axis);
  return {toAxis * outwards * (source.radius * reach),
          toAxis * (Vector3::Forward() * std::cos(tilt) + outwards * std::sin(tilt))};
}

Ray FromBox(const ParticleSource& source, RandomGenerator& random) {
  const Vector3 place{random.Range(-0.5F, 0.5F), random.Range(-0.5F, 0.5F), random.Range(-0.5F, 0.5F)};
  return {Scale(place, source.boxSize), source.axis};
}

}  // namespace

Ray DrawLaunch(const ParticleSource& source, RandomGenerator& random) {
  if (source.shape == ParticleShape::Box) return FromBox(source, random);
  const bool isDisc = source.shape == ParticleShape::Circle || source.shape == ParticleShape::Cone;
  return isDisc ? FromDisc(source, random) : FromBall(source, random);
}

}  // namespace engine
