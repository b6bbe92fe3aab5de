/*
 * Advances the emitters once a frame, gathers what their particles strike, and reports it at the
 * end. Each emitter keeps its index in the list, so that it can be removed without a search.
 * Removal therefore changes the order in which emitters advance.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/particle_hit.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/world.h"

namespace engine {

ParticleSimulation::ParticleSimulation() : seeds_(~World::Current().options().seed) {
  World::Current().Schedule(FramePhase::Particles, [this] { Advance(Time::frameTime()); });
}

void ParticleSimulation::Add(ParticleEmitter& emitter) {
  emitter.random_ = RandomGenerator(seeds_.Next());
  emitter.simulationSlot_ = emitters_.size();
  emitters_.push_back(&emitter);
}

// The last emitter takes the freed place, so its slot must be rewritten too. The emitter must be
// in the list; if it is itself the last, it only overwrites itself before the pop.
void ParticleSimulation::Remove(const ParticleEmitter& emitter) {
  emitters_.back()->simulationSlot_ = emitter.simulationSlot_;
  emitters_[emitter.simulationSlot_] = emitters_.back();
  emitters_.pop_back();
}

void ParticleSimulation::NoteHit(ParticleEmitter& emitter, const RayHit& hit) {
  // Emitters advance one after another, so this one's hits stand together at the end, and the
  // search can stop at the first of another.
  for (auto noted = hits_.rbegin(); noted != hits_.rend() && noted->emitter == &emitter; ++noted) {
    if (noted->contact.collider == hit.collider) return;
  }
  hits_.push_back({emitter, hit});
}

void ParticleSimulation::Advance(float seconds) {
  if (seconds <= 0) return;
  hits_.clear();
  // A body moves only in the frames that take a physics step, by the whole step's way, and in slow motion a step
  // outlasts several frames.
  const float moveSeconds = std::max(seconds, Time::physicsStep());
  ForEachPrefetched(
      emitters_, [&](ParticleEmitter* emitter) { emitter->Advance(seconds, moveSeconds, *this); },
      [](const ParticleEmitter* emitter) { Prefetch(emitter); },
      [](const ParticleEmitter* emitter) {
        Prefetch(emitter->owner_);
        PrefetchBytes(emitter->lives_.data() + emitter->gone_,
                      (emitter->lives_.size() - emitter->gone_) * sizeof(ParticleLife));
      });
  for (const auto& [emitter, contact] : hits_) {
    // A listener told of an earlier hit may have destroyed or switched off either side.
    const bool bothRemain = emitter && emitter->live() && contact.collider && contact.collider->live();
    if (bothRemain) ReportParticleHit(emitter->object(), contact);
  }
}

}  // namespace engine
