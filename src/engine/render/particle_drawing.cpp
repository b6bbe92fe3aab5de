#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFadeStart = 0.5F;  // of its life, for a particle without colour stops

/// From the middle of a quad to the middles of its right and upper edges.
struct Quad {
  Vector3 center;
  Vector3 right;
  Vector3 up;
  Color color;
};

/// What all emitters share while they are drawn.
struct ParticleDrawing {
  Handle<Texture> defaultTexture = Resources::Load<Texture>("Particles/Glow");
  std::vector<Quad> quads;
  std::vector<FlatVertex> corners;
};

float LifeOf(const ParticleLife& life) { return InverseLerp(0, life.lifetime, life.age); }

float HalfSizeOf(const Particle& particle, const ParticleLife& life, const ParticleLook& look) {
  return particle.size / 2 * (look.sizeOverLife.keys.empty() ? 1 : look.sizeOverLife.Evaluate(LifeOf(life)));
}

Color ColorAt(std::span<const ColorStop> stops, float life) {
  if (stops.empty()) return Color::White().WithAlpha(InverseLerp(1, kFadeStart, life));
  const auto next = std::ranges::find_if(stops, [&](const ColorStop& stop) { return stop.time > life; });
  if (next == stops.begin()) return next->color;
  const ColorStop& last = *(next - 1);
  return next == stops.end() ? last.color : Lerp(last.color, next->color, InverseLerp(last.time, next->time, life));
}

/// In the plane that `plane` turns x and y into.
Quad TurnedQuad(Vector3 center, float halfSize, Quaternion plane, float degrees) {
  const float x = std::cos(Radians(degrees)) * halfSize;
  const float y = std::sin(Radians(degrees)) * halfSize;
  return {center, plane * Vector3(x, y, 0), plane * Vector3(-y, x, 0)};
}

/// Drawn out over what the eye sees of `trail`, so that a spark which flies at the camera stays a dot.
Quad StretchedQuad(Vector3 head, float halfSize, Vector3 trail, const Transform& eye) {
  const Vector3 sight = (head - eye.position).Normalized();
  const Vector3 seen = ProjectOnPlane(trail, sight);
  if (seen.IsZero()) return TurnedQuad(head, halfSize, eye.rotation, 0);
  const Vector3 along = seen.Normalized();
  return {head - trail / 2, Cross(along, sight) * halfSize, along * halfSize + seen / 2};
}

void SortFarToNear(std::vector<Quad>& quads, Vector3 viewDirection) {
  std::ranges::stable_sort(quads, std::greater(), [&](const Quad& quad) { return Dot(quad.center, viewDirection); });
}

void AppendCorners(const Quad& quad, std::vector<FlatVertex>& corners) {
  corners.push_back({quad.center - quad.right + quad.up, {0, 0}, quad.color});
  corners.push_back({quad.center + quad.right + quad.up, {1, 0}, quad.color});
  corners.push_back({quad.center + quad.right - quad.up, {1, 1}, quad.color});
  corners.push_back({quad.center - quad.right - quad.up, {0, 1}, quad.color});
}

}  // namespace

Bounds ParticleEmitter::bounds() const {
  const Transform pose = Pose();
  Vector3 low = pose.position;
  Vector3 high = pose.position;
  for (std::size_t i = gone_; i < particles_.size(); ++i) {
    const ParticleFlight flight = FlightAt(particles_[i], lives_[i].age, pose);
    const float trail = facing == ParticleFacing::Velocity ? flight.velocity.Length() * stretch : 0;
    const float halfSize = HalfSizeOf(particles_[i], lives_[i], *this);
    const Vector3 reach = Vector3::One() * (halfSize * pose.scale.x * std::sqrt(2.0F) + trail);
    // One runaway particle would stretch the box to infinity and leave it without a centre, and the scene pass would
    // then leave out the whole emitter.
    if (!IsFinite(flight.position) || !IsFinite(reach)) continue;
    low = Min(low, flight.position - reach);
    high = Max(high, flight.position + reach);
  }
  return Bounds::FromCorners(low, high);
}

void ParticleEmitter::Submit(const Camera& camera, DrawQueue& queue) const {
  if (particles_.empty()) return;
  auto& [defaultTexture, quads, corners] = World::Service<ParticleDrawing>();
  const Transform pose = Pose();
  const Transform& eye = camera.object().worldTransform();
  const Quaternion plane =
      facing == ParticleFacing::Axis ? pose.rotation * Quaternion::Between(Vector3::Forward(), axis) : eye.rotation;

  quads.clear();
  for (std::size_t i = gone_; i < particles_.size(); ++i) {
    const Particle& particle = particles_[i];
    const float age = lives_[i].age;
    const ParticleFlight flight = FlightAt(particle, age, pose);
    const float halfSize = HalfSizeOf(particle, lives_[i], *this) * pose.scale.x;
    const float degrees = particle.angle + particle.spin * age;
    if (!IsFinite(flight.position) || !(halfSize > 0)) continue;
    // A spin fast enough carries the angle past the largest float, which turns the corners into no number.
    if (facing != ParticleFacing::Velocity && !std::isfinite(degrees)) continue;
    // A young spark must not reach back past the place of its birth.
    const Vector3 trail = flight.velocity * std::min(stretch, age - particle.launchAge);
    Quad quad = facing == ParticleFacing::Velocity ? StretchedQuad(flight.position, halfSize, trail, eye)
                                                   : TurnedQuad(flight.position, halfSize, plane, degrees);
    quad.color = color * ColorAt(colorOverLife, LifeOf(lives_[i]));
    quads.push_back(quad);
  }
  if (blend == BlendMode::Transparent) SortFarToNear(quads, eye.rotation * Vector3::Forward());

  corners.clear();
  for (const Quad& quad : quads) AppendCorners(quad, corners);
  Look look = {.texture = texture ? texture.Get() : defaultTexture.Get(), .blend = blend};
  if (shaderOverride()) look.shader = shaderOverride().Get();
  look.Override(overrides());
  queue.AddQuads(corners, look);
}

}  // namespace engine
