/*
 * Turns placement settings into a position in the scene and puts graphics there. Locate gets an
 * object from FindAnchor and adds the offsets along that object's axes; without an anchor it falls
 * back to the entity itself. Attach works on the resulting Spot and needs its anchor to exist.
 */
#include "toolkit/entity/placement.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

// With world (0, 1, 0), forward 2 and right 0, an anchor that faces (1, 0, 0) gives (2, 1, 0).
Vector3 Offsets::Along(const SceneObject& axes) const {
  return world + axes.forward() * forward + axes.right() * right;
}

AimedAt AimedAt::Of(const Tarq_IEntityBase& entity, bool softTargetStandsIn) {
  ObjectHandle target = entity.target();
  if (!target && softTargetStandsIn) target = entity.softTarget();
  return {target, entity.worldTargetObj(), entity.worldTargetPos()};
}

void Spot::Attach(SceneObject& graphic) const {
  graphic.SetParent(anchor);
  graphic.SetPositionAndRotation(position, anchor->rotation());
  graphic.SetActive(true);
}

// A range test, so it relies on Self being the lowest and OnSelfTag the highest StartingPosition.
bool Placement::IsKnown() const { return start >= StartingPosition::Self && start <= StartingPosition::OnSelfTag; }

void Placement::ReportIfUnknown(const EntityPtr& entity, std::string_view graphicName) const {
  if (IsKnown()) return;
  LogDiagnostic(entity, "Error: starting position for {}  graphic was not correctly determined.", graphicName);
}

ObjectHandle Placement::FindAnchor(const EntityPtr& entity, const AimedAt& aimedAt) const {
  switch (start) {
    case StartingPosition::Self: return entity->gameObject();
    case StartingPosition::Target: return aimedAt.target;
    case StartingPosition::OnObject: return onObject;
    case StartingPosition::OnWorld: return aimedAt.worldTarget;
    case StartingPosition::CameraCenter: {
      // The camera is the player's view: a fighter that may not read the player's input starts at itself.
      if (!entity->CanActivateAbilitiesFromTriggers()) return nullptr;
      const Handle<Camera> camera = entity->Camera();
      return camera ? &camera->object() : nullptr;
    }
    case StartingPosition::OnTag: return onTag.empty() ? nullptr : Scene::FindWithTag(onTag);
    case StartingPosition::OnSelfTag:
      return Tarq_Utilities::TraverseObjectForTag(entity, std::string(onTag), true, true);
  }
  // Reached by a number that is no StartingPosition; Locate then falls back to the entity.
  return nullptr;
}

Spot Placement::Locate(const EntityPtr& entity, const AimedAt& aimedAt) const {
  const ObjectHandle anchor = FindAnchor(entity, aimedAt);
  if (!anchor) return {entity->gameObject(), entity->gameObject()->position(), false};
  // For OnWorld the object lends only its axes, and the aimed point is the base. Without that
  // object the fallback above applies, even if a world position is given.
  const Vector3 base = start == StartingPosition::OnWorld ? aimedAt.worldPosition : anchor->position();
  return {anchor, base + offsets.Along(*anchor), true};
}

}  // namespace tarq
