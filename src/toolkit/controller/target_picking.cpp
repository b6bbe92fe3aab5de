// Picking targets by a ray through the pointer or the crosshair.

#include <algorithm>
#include <optional>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/pointers.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

using engine::Ray;
using engine::RayHit;

/// Where the forgiving pick looks when the ray hits nothing, in metres along it.
constexpr float kEmptyPickDistance = 50;

/// Ability objects and whatever lies in the pool.
bool IsToolkitObject(const SceneObject& object) { return IsNamedAsAbilityObject(object.root()); }

// Absent when there is no camera, no way of selecting, or the interface covers the pointer;
// GetTarget then leaves targets and waiting requests as they are. The crosshair is a viewport
// point, the pointer a screen point.
std::optional<Ray> AimRay(const Tarq_Controller& controller, TargetSelectType selectType) {
  const Handle<Camera> camera = controller.meEntity->Camera();
  if (!camera || selectType == TargetSelectType::None) return std::nullopt;
  if (selectType == TargetSelectType::Crosshair) {
    return camera->RayThroughViewportPoint({controller.crosshairPositionX, controller.crosshairPositionY});
  }
  // The interface stops the pointer only while time stands still. The crosshair has returned by
  // now, so it is not stopped.
  if (Time::timeScale() == 0 && World::Service<engine::Pointers>().IsOverInterface()) return std::nullopt;
  const Vector3 pointer = controller.meEntity->inputManager().GetMousePosition();
  return camera->RayThroughScreenPoint({pointer.x, pointer.y});
}

// The ray is endless because SetTarget checks the range later. Callers take the front hit as the
// thing picked, so toolkit objects must be gone and the rest sorted.
std::vector<RayHit> HitsNearestFirst(const Ray& ray, LayerMask layers) {
  std::vector<RayHit> hits = engine::Physics::RayCastAll(ray, engine::kInfinity, layers);
  std::erase_if(hits, [](const RayHit& hit) { return IsToolkitObject(*hit.object); });
  std::ranges::stable_sort(hits, {}, &RayHit::distance);
  return hits;
}

/// A living entity further along the ray, else one near where the ray ends.
ObjectHandle ForgivingPick(const Tarq_Controller& controller, const Ray& ray, const std::vector<RayHit>& hits) {
  const auto isWorthPicking = [&](const ObjectHandle& object) {
    if (object == controller.meTransform || IsToolkitObject(*object)) return false;
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(object);
    // An object other than the fighter's own may still lead to the fighter's entity, so that is
    // compared too.
    return entity->gameObject() != controller.meTransform && entity->HasTarqStateManager() && !IsDead(*entity);
  };
  // With a wall at 3 m and living entities at 5 m and 9 m behind it, the one at 5 m is picked.
  for (const RayHit& hit : hits) {
    if (isWorthPicking(hit.object)) return hit.object;
  }
  const Vector3 centre = hits.empty() ? ray.PointAt(kEmptyPickDistance) : hits.front().point;
  const float radius = controller.targetSelectLeewayRadius;
  // The first suitable entity in the query's order is taken; distances are not compared.
  for (const EntityPtr& entity : Tarq_Utilities::GetAllTarqEntitiesInRange(centre, radius, false)) {
    if (isWorthPicking(entity->gameObject())) return entity->gameObject();
  }
  return nullptr;
}

// The leeway matters only when the nearest hit has no state component. If it finds nobody, that
// hit stays the candidate, so scenery can come out of here.
ObjectHandle Candidate(const Tarq_Controller& controller, const Ray& ray, const std::vector<RayHit>& hits) {
  ObjectHandle first = hits.empty() ? nullptr : hits.front().object;
  if (!controller.targetSelectLeeway) return first;
  if (HasStateComponent(first)) return first;
  const ObjectHandle forgiven = ForgivingPick(controller, ray, hits);
  return forgiven ? forgiven : first;
}

}  // namespace

void Tarq_Controller::SelectNewTarget(TargetType type, bool asSoftTarget) {
  // SetTarget reads this flag beside its own argument, so it outlasts the request until the next
  // one or until SoftTargetHandler confirms a soft target.
  softTargetOverride = asSoftTarget;
  switch (type) {
    case TargetType::Target: waitingOnNewTarget = true; break;
    case TargetType::Mouse: waitingOnNewMouseTarget = true; break;
    case TargetType::World:
      waitingOnNewWorldTarget = true;
      meEntity->inputManager().ResetMousePosition();
      break;
  }
}

bool Tarq_Controller::NewTargetSelected(TargetType type) const {
  switch (type) {
    case TargetType::Target: return !waitingOnNewTarget;
    case TargetType::Mouse: return !waitingOnNewMouseTarget;
    case TargetType::World: return !waitingOnNewWorldTarget;
  }
  return false;
}

bool Tarq_Controller::WaitingForNewTarget() const {
  return waitingOnNewTarget || waitingOnNewMouseTarget || waitingOnNewWorldTarget;
}

void Tarq_Controller::GetTarget(std::string_view clickType, TargetSelectType selectType) {
  const std::optional<Ray> ray = AimRay(*this, selectType);
  // A request for the pointer is met by having a ray, whatever it hits, and uses up the call.
  // Without a ray the request keeps waiting, as the exchange is not reached.
  if (!ray || std::exchange(waitingOnNewMouseTarget, false)) return;

  const std::vector<RayHit> hits = HitsNearestFirst(*ray, targetSelectLayerMask);
  // Where both are on, hovering over nothing leaves what a click has selected.
  const bool missDeselects = engine::EqualIgnoringCase(clickType, clickForTarget ? "CLICK" : "HOVER");
  if (!hits.empty()) {
    SetWorldTarget(hits.front().object, hits.front().point);
  } else if (missDeselects) {
    RemoveWorldTarget(false);
  }
  // A request for a place ends here, hit or miss, before the hard and soft targets are touched.
  if (std::exchange(waitingOnNewWorldTarget, false)) return;

  // A fighter without a body of its own is met at its hit boxes, which stand for it.
  const ObjectHandle candidate = RegisteredEntityObject(Candidate(*this, *ray, hits));
  // A candidate with the wrong tag counts as a miss, so it can cost the fighter its target, unless
  // deselecting is disabled or an ability is being activated.
  if (candidate && (!selectTargetTagOnly || HasConvertedTag(meEntity, candidate, selectTargetTags))) {
    SetTarget(candidate, selectSoftTarget, false, false);
  } else if (missDeselects) {
    RemoveTarget(false);
  }
}

void Tarq_Controller::TargetSelectHandler() {
  if (!CanActivateAbilitiesFromTriggers()) return;
  const bool clicked = ButtonPressed(ControllerButtonPressState::TargetClick, ControllerButtonPressType::Press);
  if (targetSelectType == TargetSelectType::None) {
    if (clicked && WaitingForNewTarget()) GetTarget("click", TargetSelectType::Mouse);
    return;
  }
  const bool wasLive = live();
  // A waiting request lets the click through even with clickForTarget off. Such a click deselects
  // nothing on a miss, and the request stays up until a hard target is set.
  if (clicked && (clickForTarget || waitingOnNewTarget)) GetTarget("click", targetSelectType);
  // A listener of the click's target may have taken the fighter out of play.
  if (wasLive && !live()) return;
  if (hoverForTarget && !waitingOnNewTarget) GetTarget("hover", targetSelectType);
}

}  // namespace tarq
