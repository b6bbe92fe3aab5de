#pragma once

#include <span>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/particle.h"
#include "engine/render/particle_settings.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSimulation;

/// Gives off particles and draws them. Each activation starts it afresh, so it can be pooled.
/// The largest part of its object's scale enlarges the whole effect. It draws random numbers of its own.
/// Hits go to the ParticleHitListeners of both objects, once a frame for each collider struck.
/// The settings that each frame reads come last among its bases, next to its own state.
class ParticleEmitter final : public Renderer,
                              public ParticleSource,
                              public ParticleMotion,
                              public ParticleLook,
                              public ParticleEmission,
                              public ParticleHits {
 public:
  static constexpr int kMostParticles = 20000;

  SETTINGS_OF(ParticleEmitter, ParticleEmission, ParticleSource, ParticleMotion, ParticleHits, ParticleLook);

  static void BindOperations(Operations<ParticleEmitter>& operations);
  void CheckSettings(const DataNode& node) const;

  /// Starts its first round; particles in the air stay.
  void Play() { PlayFrom(0); }
  /// Starts as though it had played for `seconds` already, so that what was due before then is not given off.
  void PlayFrom(double seconds);
  /// Gives off no more; particles in the air live out their lives.
  void Stop() { emitting_ = false; }
  /// Whether it still gives off particles, and for how long it has played.
  bool emitting() const { return emitting_; }
  double playTime() const { return playTime_; }
  void Clear() {
    particles_.clear();
    lives_.clear();
    gone_ = 0;
  }
  /// An extra burst, now.
  void Emit(int count);

  std::span<const Particle> particles() const { return std::span(particles_).subspan(gone_); }
  /// Of the particle at `index` in particles().
  ParticleFlight FlightOf(std::size_t index) const {
    return FlightAt(particles_[gone_ + index], lives_[gone_ + index].age, Pose());
  }

  Bounds bounds() const override;
  void Submit(const Camera& camera, DrawQueue& queue) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;

  /// `moveSeconds`: the longest time whose movement its object may show in this frame.
  void Advance(float seconds, float moveSeconds, ParticleSimulation& simulation);
  void EmitStream(float seconds, const Transform& pose);
  void EmitBursts(float seconds, const Transform& pose);
  /// False when there is no room for it.
  bool Spawn(const Transform& pose, float age);
  void Collide(float seconds, const Transform& pose, ParticleSimulation& simulation);
  void DropDead();
  ParticleFlight FlightAt(const Particle& particle, float age, const Transform& pose) const;
  /// Its object's transform, with an even scale.
  Transform Pose() const { return EvenPose(object()); }
  static Transform EvenPose(const SceneObject& object);

  // In order of birth, from `gone_` on. The oldest mostly die first: the lists keep them for a while and then move up
  // all at once, so a death seldom moves the others. Empty when none lives.
  std::vector<ParticleLife> lives_;
  std::vector<Particle> particles_;
  std::size_t gone_ = 0;
  bool emitting_ = false;
  float owed_ = 0;  // the fraction of a particle that the stream has not given off yet
  double playTime_ = 0;
  std::optional<Transform> lastPose_;  // unset until its first frame: a pooled object is placed after its activation
  SceneObject* owner_ = nullptr;       // its object, read here with the rest of a frame's state
  RandomGenerator random_;
  std::size_t simulationSlot_ = 0;
};

}  // namespace engine
