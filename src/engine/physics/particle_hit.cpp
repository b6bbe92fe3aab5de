#include "engine/physics/particle_hit.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

void Tell(const SceneObject& receiver, SceneObject& other) {
  receiver.Notify<ParticleHitListener>([&other](ParticleHitListener& listener) {
    if (!other.destroyed()) listener.OnParticleHit(other);
  });
}

}  // namespace

void ReportParticleHit(SceneObject& emitter, const RayHit& hit) {
  if (!hit.collider || !hit.object) return;
  SceneObject& struck = *hit.object;
  const SceneObject& part = hit.collider->object();
  // A listener may switch the collider struck off meanwhile, and then its side hears no more of the hit.
  const auto struckRemains = [&] { return hit.collider && hit.collider->live(); };
  Tell(emitter, struck);
  if (struckRemains()) Tell(part, emitter);
  if (&struck != &part && struckRemains()) Tell(struck, emitter);
}

}  // namespace engine
