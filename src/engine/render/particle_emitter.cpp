/*
 * Launches particles, ages them, bounces them off colliders and removes the dead. Advance does one
 * step in a fixed order: ageing, stream, bursts, collisions, removal. The lists lives_ and
 * particles_ run in parallel, and the first gone_ entries of both are dead ones that have yet to
 * be erased. No current position is stored: FlightAt works it out from the launch and the age.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/core/time.h"
#include "engine/render/particle_shapes.h"
#include "engine/render/particle_simulation.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kShortestRound = 0.01F;         // seconds
constexpr float kFastestMove = 300;             // m/s; an emitter that moves faster has been put somewhere else
constexpr float kLongestMoveFrame = 1.0F / 30;  // seconds; a hitch lets it move no further than a frame this long
constexpr float kLeastDrag = 0.01F;             // per second; less is lost in rounding
constexpr float kSlowestBounce = 0.3F;          // m/s
constexpr float kBounceLift = 0.01F;            // m

}  // namespace

REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::BindOperations(Operations<ParticleEmitter>& operations) {
  operations.Add("Play", &ParticleEmitter::Play);
  operations.Add("Stop", &ParticleEmitter::Stop);
  operations.Add("Clear", &ParticleEmitter::Clear);
  operations.Add("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::CheckSettings(const DataNode& node) const {
  if (duration <= 0) node.Fail("duration must be above 0");
  if (axis.IsZero()) node.Fail("axis needs a direction");
  if (maxParticles > kMostParticles) node.Fail("maxParticles can be at most " + std::to_string(kMostParticles));
  if (!std::ranges::is_sorted(colorOverLife, {}, &ColorStop::time)) node.Fail("colorOverLife must be in order of time");
}

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  owner_ = &object();
  World::Service<ParticleSimulation>().Add(*this);
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  Stop();
  Clear();
  // An emitter enabled again nearby would otherwise stream particles along the way from its old
  // place.
  lastPose_.reset();
  World::Service<ParticleSimulation>().Remove(*this);
  Renderer::OnDisable();
}

void ParticleEmitter::PlayFrom(double seconds) {
  emitting_ = live();
  playTime_ = seconds;
  owed_ = 0;
}

// Ends early when Spawn finds no room.
void ParticleEmitter::Emit(int count) {
  const Transform pose = Pose();
  while (live() && count > 0 && Spawn(pose, 0)) --count;
}

// The largest scale, without its sign, serves all three axes: (1, -3, 2) becomes (3, 3, 3). That
// is why other methods read scale.x alone.
Transform ParticleEmitter::EvenPose(const SceneObject& object) {
  Transform pose = object.worldTransform();
  const Vector3 scale = Abs(pose.scale);
  pose.scale = Vector3::One() * std::max({scale.x, scale.y, scale.z});
  return pose;
}

void ParticleEmitter::Advance(float seconds, float moveSeconds, ParticleSimulation& simulation) {
  // Forgetting the pose while idle keeps a later start from counting the distance moved in
  // between.
  if (!emitting_ && lives_.empty()) return lastPose_.reset();
  const Transform pose = EvenPose(*owner_);
  // A hitch is counted in real time: at a high game speed each frame carries a longer stretch of play.
  const float longestMoveFrame = kLongestMoveFrame * std::max(Time::timeScale(), 1.0F);
  const float farthestMove = kFastestMove * std::min(moveSeconds, longestMoveFrame);
  // With moveSeconds at 1/60 the limit is 300 / 60 = 5 m. After a longer jump, or on a first step,
  // the move counts as zero, so nothing is strewn along the way.
  if (!lastPose_ || Distance(lastPose_->position, pose.position) > farthestMove) lastPose_ = pose;
  // Comes before emission, because Spawn gives newborn particles their age within this frame.
  for (std::size_t i = gone_; i < lives_.size(); ++i) lives_[i].age += seconds;
  if (emitting_) {
    EmitStream(seconds, pose);
    EmitBursts(seconds, pose);
    playTime_ += seconds;
    const auto isToCome = [&](const ParticleBurst& burst) { return burst.time >= playTime_; };
    // A burst may lie past the duration, so an emitter that does not loop also waits for those.
    emitting_ = loop || playTime_ < duration || std::ranges::any_of(bursts, isToCome);
  }
  // Precedes DropDead, which then removes in the same step what a hit has ended.
  if (hits) Collide(seconds, pose, simulation);
  DropDead();
  lastPose_ = pose;
}

void ParticleEmitter::DropDead() {
  // Written as a negation so that an age or lifetime that is not a number counts as dead.
  const auto isDead = [&](std::size_t i) { return !(lives_[i].age < lives_[i].lifetime); };
  while (gone_ < lives_.size() && isDead(gone_)) ++gone_;
  std::size_t kept = gone_;
  for (std::size_t i = gone_; i < lives_.size(); ++i) {
    if (isDead(i)) continue;
    if (kept != i) {
      lives_[kept] = lives_[i];
      particles_[kept] = particles_[i];
    }
    ++kept;
  }
  lives_.resize(kept);
  particles_.resize(kept);
  // Erasing at the front moves all the rest, so it waits until half is dead: of 10 entries, 4 dead
  // ones stay and 5 are erased.
  if (gone_ * 2 < kept) return;
  lives_.erase(lives_.begin(), lives_.begin() + static_cast<std::ptrdiff_t>(gone_));
  particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(gone_));
  gone_ = 0;
}

void ParticleEmitter::EmitStream(float seconds, const Transform& pose) {
  // The part of the frame before the end of the duration: with 0.01 s left of a 0.02 s frame,
  // half.
  const float share = loop ? 1 : Clamp01(static_cast<float>(duration - playTime_) / seconds);
  const float wanted = (rate * seconds + ratePerMetre * Distance(lastPose_->position, pose.position)) * share;
  if (!(wanted > 0)) return;
  const float amount = std::min<float>(wanted, kMostParticles);
  // Each is born at its own moment of the frame, where the emitter then was, or a trail would come in clumps.
  for (float due = 1 - owed_; due <= amount; due += 1) {
    // With owed_ at 0.25 and an amount of 2, due is 0.75 and 1.75, which for a full share gives
    // the moments 0.375 and 0.875.
    const float moment = share * due / amount;
    const Transform then = {Lerp(lastPose_->position, pose.position, moment), pose.rotation, pose.scale};
    if (!Spawn(then, (1 - moment) * seconds)) break;
  }
  // The fraction carries over: at half a particle per frame, one is born every second frame.
  owed_ = std::fmod(owed_ + amount, 1.0F);
}

void ParticleEmitter::EmitBursts(float seconds, const Transform& pose) {
  const double period = std::max(kShortestRound, duration);
  const double frameEnd = playTime_ + seconds;
  for (const ParticleBurst& burst : bursts) {
    const double first = std::max(0.0F, burst.time);
    // Skips the rounds already past: with a period of 2, a first burst at 0.5 and playTime_ at 5,
    // it is ceil(2.25) = 3, so the next comes at 6.5.
    const double roundsDone = loop ? std::max(0.0, std::ceil((playTime_ - first) / period)) : 0;
    for (double time = first + roundsDone * period; time < frameEnd; time += period) {
      const bool isDue = loop || time >= playTime_;
      for (int left = burst.count; isDue && left > 0 && Spawn(pose, static_cast<float>(frameEnd - time));) --left;
      if (!loop) break;
    }
  }
}

bool ParticleEmitter::Spawn(const Transform& pose, float age) {
  if (std::ssize(particles()) >= std::min(maxParticles, kMostParticles)) return false;
  const auto draw = [&](Spread spread) { return random_.Range(spread.least, spread.most); };
  const Ray launch = DrawLaunch(*this, random_);
  const Vector3 velocity = launch.direction * draw(speed);
  lives_.push_back({.age = age, .lifetime = draw(lifetime)});
  Particle particle = {
      .origin = launch.origin, .velocity = velocity, .size = draw(size), .angle = draw(angle), .spin = draw(spin)};
  // In world space the pose is applied once, at birth, so the particle no longer follows the
  // emitter. In local space FlightAt applies the current pose instead.
  if (space == ParticleSpace::World) {
    particle.origin = pose.Apply(particle.origin);
    particle.velocity = pose.rotation * particle.velocity * pose.scale.x;
    particle.scale = pose.scale.x;
  }
  particles_.push_back(particle);
  return true;
}

ParticleFlight ParticleEmitter::FlightAt(const Particle& particle, float age, const Transform& pose) const {
  Vector3 origin = particle.origin;
  Vector3 velocity = particle.velocity;
  float scale = particle.scale;
  if (space == ParticleSpace::Local) {
    origin = pose.Apply(origin);
    velocity = pose.rotation * velocity * pose.scale.x;
    scale = pose.scale.x;
  }
  // Collide also asks for moments before the launch; those give the launch point.
  const float time = std::max(age - particle.launchAge, 0.0F);
  const Vector3 pull = kGravity * (gravity * scale);
  if (drag < kLeastDrag) return {origin + velocity * time + pull * (time * time / 2), velocity + pull * time};
  // With drag 1 after 1 s this is about 0.63 s, which leaves 0.37 of the launch velocity. It tends
  // to 1 / drag, and the fall to a steady pull / drag.
  const float coasting = -std::expm1(-drag * time) / drag;  // the time that the same way would take without drag
  return {origin + velocity * coasting + pull * ((time - coasting) / drag),
          velocity * (1 - drag * coasting) + pull * coasting};
}

void ParticleEmitter::Collide(float seconds, const Transform& pose, ParticleSimulation& simulation) {
  const QueryFilter filter(hitMask, hitTriggers,
                           [this](const Collider& collider) { return !collider.object().IsWithin(object()); });
  for (std::size_t i = gone_; i < particles_.size(); ++i) {
    Particle& particle = particles_[i];
    ParticleLife& life = lives_[i];
    // Uses the pose of the last step, so that the line also covers how the emitter carried a local
    // particle along.
    const ParticleFlight before = FlightAt(particle, life.age - seconds, *lastPose_);
    const ParticleFlight now = FlightAt(particle, std::min(life.age, life.lifetime), pose);
    const std::optional<RayHit> hit = Physics::LineCast(before.position, now.position, filter);
    if (!hit) continue;
    simulation.NoteHit(*this, *hit);
    particle.origin = hit->point + hit->normal * kBounceLift;
    particle.velocity = Reflect(now.velocity, hit->normal) * bounce;
    // The flight starts anew from the bounce, while the age keeps running towards the lifetime.
    particle.launchAge = life.age;
    if (bounce <= 0 || particle.velocity.Length() < kSlowestBounce) life.lifetime = 0;
    if (space == ParticleSpace::Local) {
      // The position is added because ApplyInverse takes it off again, which leaves the velocity
      // with just rotation and scale undone. The speed test above needs it still in world units.
      particle.velocity = pose.ApplyInverse(pose.position + particle.velocity);
      particle.origin = pose.ApplyInverse(particle.origin);
    }
  }
}

}  // namespace engine
