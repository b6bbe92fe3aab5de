#include "toolkit/camera/camera.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/camera/camera_base.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

constexpr float kShareOfWayToScenery = 0.57F;

}  // namespace

REGISTER_COMPONENT(Tarq_Camera);

// A camera that comes back where it was left, perhaps shaken off its line, keeps the line; one placed anew takes its
// new place's.
void Tarq_Camera::OnEnable() {
  if (!leftAt || !Approximately(object().localPosition(), *leftAt))
    cameraDirection = object().localPosition().Normalized();
  currentDistance = desiredDistance;
}

void Tarq_Camera::OnDisable() { leftAt = object().localPosition(); }

void Tarq_Camera::OnFrame() {
  DesiredDistanceHandler();
  SetCurrentDistance();
  MoveCamera();
}

const Tarq_InputManager& Tarq_Camera::inputManager() const {
  const Handle<Tarq_CameraBase> rig = object().GetComponentAbove<Tarq_CameraBase>();
  return rig ? rig->GetInputManager() : _inputManager;
}

void Tarq_Camera::DesiredDistanceHandler() {
  const float wheel = inputManager().GetYAxis("Mouse ScrollWheel");
  if (wheel != 0) desiredDistance += wheel > 0 ? -1 : 1;
  desiredDistance = engine::Clamp(desiredDistance, minCameraDistance, maxCameraDistance);
}

void Tarq_Camera::SetCurrentDistance() {
  currentDistance = desiredDistance;
  const ObjectHandle rig = object().parent();
  if (!rig) return;
  const Vector3 wanted = rig->ToWorldPoint(cameraDirection * desiredDistance);
  if (const auto hit = SceneryBetween(rig->position(), wanted)) currentDistance = hit->distance * kShareOfWayToScenery;
}

Vector3 Tarq_Camera::ShortOfScenery(Vector3 from, Vector3 to) const {
  const auto hit = SceneryBetween(from, to);
  return hit ? from + (to - from).Normalized() * (hit->distance * kShareOfWayToScenery) : to;
}

std::optional<engine::RayHit> Tarq_Camera::SceneryBetween(Vector3 from, Vector3 to) const {
  // What is seen through is left out of the cast, so that it cannot hide a wall behind it.
  // So is what an entity that it sees through holds or wears: its weapons and hit boxes.
  const engine::QueryFilter scenery(LayerMask::DefaultForRays(), true, [this](const Collider& collider) {
    const Handle<PhysicsBody> body = collider.body();
    const ObjectHandle entityObject = RegisteredEntityObject(collider.object());
    return !SeesThrough(collider.object()) && !(body && SeesThrough(body->object())) && !SeesThrough(*entityObject);
  });
  return engine::Physics::LineCast(from, to, scenery);
}

bool Tarq_Camera::SeesThrough(const SceneObject& obstacle) const {
  return ListHas(IgnoreCollisionTags, obstacle.tag()) || IsNamedAsAbilityObject(obstacle);
}

void Tarq_Camera::MoveCamera() {
  const Vector3 goal = cameraDirection * currentDistance;
  object().SetLocalPosition(Lerp(object().localPosition(), goal, Time::frameTime() * smooth));
}

}  // namespace tarq
