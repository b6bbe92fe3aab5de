// A scene object's transform. The world transform is worked out when it is read; when an object's is stale, so are
// those of all its descendants.

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {

void SceneObject::SetLocalTransform(const Transform& transform) {
  // One bad part rejects the whole transform: the old one stays, and nothing is marked as moved.
  if (!IsFinite(transform.position) || !IsFinite(transform.rotation) || !IsFinite(transform.scale)) {
    return Log::Warning("\"{}\" was given a position, rotation or scale that is not finite", name_);
  }
  local_ = transform;
  MarkMoved();
}

void SceneObject::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ != nullptr ? parent_->ToLocalPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
  // Undoes the parent's turn: under a parent turned by 90 degrees, a world rotation of 120 about
  // the same axis becomes a local one of 30.
  SetLocalRotation(parent_ != nullptr ? parent_->rotation().Inverse() * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void SceneObject::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AroundAxis(axis, degrees);
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void SceneObject::LookAlong(Vector3 direction, Vector3 upHint) {
  if (!direction.IsZero()) SetRotation(Quaternion::LookAlong(direction, upHint));
}

void SceneObject::RefreshWorldTransform() const {
  if (parent_ != nullptr) {
    world_ = parent_->worldTransform() * local_;
    // Tells MarkMoved that at least one child has been worked out from this parent. Without the
    // mark, a later move would not reach that child, and its world transform would stay out of
    // date.
    if (parent_->worldState_ != WorldState::FreshBelow) parent_->worldState_ = WorldState::FreshBelow;
  } else {
    world_ = local_;
  }
  worldState_ = WorldState::Fresh;
}

void SceneObject::MarkMoved() {
  // An object that is already stale has stale descendants, and its watchers have been told, so
  // repeated moves with no read in between cost little. The state changes before OnMoved runs, so
  // a watcher that reads the world transform gets the new one.
  const WorldState before = std::exchange(worldState_, WorldState::Stale);
  if (before == WorldState::Stale) return;
  if (before == WorldState::FreshBelow) {
    for (SceneObject* child : children()) child->MarkMoved();
  }
  if (moveWatchers_ == 0) return;
  for (const ListedComponent& component : components_) {
    if (component.type->watchesMoves() && component->live()) component->OnMoved();
  }
}

}  // namespace engine
