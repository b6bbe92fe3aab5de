#include "toolkit/projectiles/object_to_destination.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_type.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

namespace {

// The way is tested at two heights: at the chest, and just above the highest step that a fighter walks up, where
// only what is too steep to walk up counts, so that a ramp, or the floor below a move downwards, is no obstacle.
constexpr Vector3 kChestHeight(0, 1.3F, 0);
constexpr Vector3 kKneeHeight(0, 0.4F, 0);
constexpr float kSteepestWalkableNormalY = 0.7071F;  // cosine of the 45° slope
constexpr float kNearGround = 0.6F;
constexpr float kSideClearance = 1.0F;

bool IsEnvironment(const SceneObject& obj) {
  return engine::Contains(obj.name(), "Terrain") || engine::Contains(obj.name(), "Environment") ||
         obj.tag() == "Environment" || obj.GetComponent<engine::MeshRenderer>();
}

/// Whether a collider, hit on the way of `self`, is scenery that stands in its way. A hit names the object of the
/// collider's body, or the collider's own object when it has none.
bool IsSceneryInTheWay(const SceneObject& self, const Collider& collider) {
  const Handle<PhysicsBody> body = collider.body();
  const SceneObject& obstacle = body ? body->object() : collider.object();
  return IsEnvironment(obstacle) && !obstacle.IsWithin(self) && !IsNamedAsAbilityObject(obstacle) &&
         !IsNamedAsCarried(obstacle);
}

/// With `steepOnly`, scenery that could be walked up does not count, nor does a trigger, which nobody walks into.
/// The ray sees only scenery, so that the fighters that a way usually crosses cost no list of hits; without
/// `steepOnly` the nearest piece settles it.
bool SceneryOnTheWay(const SceneObject& self, Vector3 from, Vector3 way, bool steepOnly) {
  const engine::QueryFilter filter(engine::LayerMask::DefaultForRays(), !steepOnly,
                                   [&self](const Collider& collider) { return IsSceneryInTheWay(self, collider); });
  const engine::Ray ray{from, way};
  if (!steepOnly) return engine::Physics::RayCast(ray, way.Length(), filter).has_value();
  const auto hits = engine::Physics::RayCastAll(ray, way.Length(), filter);
  return std::any_of(hits.begin(), hits.end(),
                     [](const engine::RayHit& hit) { return hit.normal.y < kSteepestWalkableNormalY; });
}

}  // namespace

void Tarq_ObjectToDestination::OnEnable() {
  meStartingPosition = object().position();
  ResetScript();
  if (travelDelay <= 0) return;
  waitingOnTravelDelay = true;
  CallAfter("DisableWaitingOnTravelDelay", travelDelay, [this] { DisableWaitingOnTravelDelay(); });
}

void Tarq_ObjectToDestination::OnLateFrame() {
  if (waitingOnTravelDelay) return;
  if (destinationPosition.IsZero()) return SetDestination();
  MoveObjectToDestination();
  if (live()) ManuallyDetectEnvironmentCollision();
}

void Tarq_ObjectToDestination::OnDisable() {
  DisableScript();
  CancelAllCalls();
}

void Tarq_ObjectToDestination::OnContactEnter(const engine::Contact& contact) {
  if (stopMovementToDestinationOnCollision && !PartnerOf(contact).GetComponent<Tarq_Projectile>()) DisableScript();
}

void Tarq_ObjectToDestination::DisableScript() {
  destinationPosition = {};
  waitingOnTravelDelay = false;
  if (removeScript) {
    Destroy();
  } else {
    SetEnabled(false);
  }
}

void Tarq_ObjectToDestination::ResetScript() {
  destinationPosition = {};
  waitingOnTravelDelay = false;
  lerpTime = 0;
  destinationSeenOn = false;
  destinationLeft = false;
}

void Tarq_ObjectToDestination::SetDestination() {
  WatchDestination();
  const bool gone = !destinationObj || destinationLeft;
  const bool nothingToFollow = gone && (followsObject || positionOverride.IsZero());
  if (nothingToFollow && !destinationPosition.IsZero()) return;

  followsObject = destinationObj != nullptr;
  destinationPosition = followsObject && positionOverride.IsZero() ? destinationObj->position() : positionOverride;
  destinationPosition += followsObject ? OFFSETS(*this, position).Along(*destinationObj) : positionOffset;
  if (stopMovementToDestinationOnCollision && WayIsBlocked()) destinationPosition = meStartingPosition;
}

void Tarq_ObjectToDestination::WatchDestination() {
  // An object that leaves play on the way counts as gone: its pool may hand it out again anywhere, and the move would
  // then follow it there. Its pool may do so in the very frame that took it back, when it is seen on again, but as
  // another use.
  if (!destinationObj || destinationLeft) return;
  const bool on = destinationObj->activeInHierarchy();
  if (destinationSeenOn) {
    destinationLeft = !on || destinationObj->activations() != destinationActivations;
  } else if (on) {
    destinationSeenOn = true;
    destinationActivations = destinationObj->activations();
  }
}

bool Tarq_ObjectToDestination::WayIsBlocked() const {
  const Vector3 way = destinationPosition - meStartingPosition;
  return SceneryOnTheWay(object(), meStartingPosition + kChestHeight, way, false) ||
         SceneryOnTheWay(object(), meStartingPosition + kKneeHeight, way, true);
}

void Tarq_ObjectToDestination::MoveObjectToDestination() {
  if (continuouslyCalculateDestination) SetDestination();
  if (destinationPosition.IsZero()) {
    throw std::logic_error("Error sending object to a position type. Destination position was not correctly set");
  }

  if (rotateToTarget) object().LookAt(destinationPosition);
  if (secondsToTarget > 0) {
    lerpTime += Time::frameTime() / secondsToTarget;
    object().SetPosition(Lerp(meStartingPosition, destinationPosition, lerpTime));
  }
  const bool timeIsUp = secondsToTarget == 0 || lerpTime >= 1;
  if (timeIsUp || Distance(object().position(), destinationPosition) < stopDistance) Arrive();
}

void Tarq_ObjectToDestination::Arrive() {
  // A goal that has left play would take the object along to wherever it is used next.
  const bool parentLeft = destinationLeft && destinationParent == destinationObj;
  if (destinationParent && secondsToTarget > 0 && !parentLeft) {
    object().SetParent(destinationParent);
    if (keepsPlaceBesideParent) {
      object().SetPosition(destinationPosition);
    } else {
      object().SetLocalPosition({});
    }
  }
  if (hoverOnSpot) {
    Tarq_Hover& hover = object().GetOrAddComponent<Tarq_Hover>();
    hover.hoverDistance = hoverDistance;
    hover.SetEnabled(true);
  }
  DisableScript();
}

void Tarq_ObjectToDestination::CarryAlong(Vector3 jump) {
  meStartingPosition += jump;
  const bool byOffset = destinationObj == &object() && positionOverride.IsZero() && !continuouslyCalculateDestination;
  if (byOffset && !destinationPosition.IsZero()) destinationPosition += jump;
}

void Tarq_ObjectToDestination::ManuallyDetectEnvironmentCollision() {
  if (!stopMovementToDestinationOnCollision) return;
  const bool landing = positionOffset.y < 0 && Tarq_Utilities::EntityDistanceFromGround(object()) < kNearGround;
  if (landing || (continuouslyCalculateStopMovementCollision && TouchesEnvironment())) DisableScript();
}

bool Tarq_ObjectToDestination::TouchesEnvironment() const {
  const Handle<Collider> own = object().GetComponent<Collider>();
  if (!own) return false;
  const engine::Bounds bounds = own->bounds();
  const Vector3 halfExtents(bounds.size().x + kSideClearance, 0, bounds.size().z + kSideClearance);
  const auto nearby = engine::Physics::OverlapBox(bounds.center, halfExtents);
  return std::any_of(nearby.begin(), nearby.end(),
                     [&](const Handle<Collider>& other) { return other != own && IsEnvironment(other->object()); });
}

REGISTER_COMPONENT(Tarq_ObjectToDestination);

}  // namespace tarq
