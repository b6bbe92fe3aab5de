/*
 * Records the object's rotation once at the start and writes it back in each physics step, undoing
 * turns made in between.
 */
#include "toolkit/projectiles/freeze_rotation.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void Tarq_FreezeRotation::OnStart() { startRotation = object().rotation(); }

void Tarq_FreezeRotation::OnPhysicsStep() { object().SetRotation(startRotation); }

REGISTER_COMPONENT(Tarq_FreezeRotation);

}  // namespace tarq
