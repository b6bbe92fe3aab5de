/*
 * Turns the object each frame against the main camera's view direction, not towards its position;
 * without one, nothing turns.
 */
#include "toolkit/projectiles/turn_to_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void Tarq_TurnToCamera::OnFrame() {
  if (const Handle<Camera> camera = Camera::Main()) {
    object().LookAlong(-camera->object().forward(), camera->object().up());
  }
}

REGISTER_COMPONENT(Tarq_TurnToCamera);

}  // namespace tarq
