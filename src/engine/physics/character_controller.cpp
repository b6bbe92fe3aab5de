/*
 * Fits a capsule to the object, lets the mover work out where it can go, and carries the object
 * along. Each move starts from the feet drop that the last one left, and stores the new drop
 * before anything asks for the shape again. Listeners hear of hits last, when position and
 * grounding are settled.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/character/character_mover.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(CharacterController);

CharacterController::CharacterController() : mover_(std::make_unique<physics::CharacterMover>()) {}

CharacterController::~CharacterController() = default;

void CharacterController::OnDisable() {
  grounded_ = false;
  feetDrop_ = 0;
  Collider::OnDisable();
}

physics::Shape CharacterController::WorldShape() const {
  const Transform& place = object().worldTransform();
  const physics::CapsuleSize size = physics::CapsuleSize::Scaled(radius, height, place.scale);
  // With height 2, scale 1 and a drop of 0.1, the middle is 1.1 above the offset origin and the
  // lower tip 0.1 above it.
  return physics::Shape(
      size.Around(place.Apply(offset) + Vector3::Up() * (size.halfHeight + feetDrop_), Vector3::Up()));
}

void CharacterController::Move(Vector3 motion) {
  if (!physics::IsUsable(motion)) return Log::Warning("The move given to \"{}\" is not finite", name());
  if (proxy() == nullptr) return;

  const bool wasLiftedOrLowered = std::abs(object().position().y - heightAfterMove_) > 0.01F;
  // Something else has changed the height since, so the old drop no longer fits the ground.
  if (wasLiftedOrLowered) feetDrop_ = 0;
  const physics::Shape shape = WorldShape();
  if (shape.empty()) return;

  const physics::CharacterMover::Outcome outcome =
      mover_->Move(World::Service<physics::Simulation>().UpToDateBroadphase(), *proxy(),
                   {*shape.rounded(), motion, stepHeight, slopeLimit, feetDrop_});
  grounded_ = outcome.grounded;
  // Only the change in drop moves the origin: from 0.02 to 0.05 it sinks 0.03 more, while
  // WorldShape raises the capsule by as much.
  const float furtherDrop = outcome.feetDrop - std::exchange(feetDrop_, outcome.feetDrop);
  object().MoveBy(outcome.displacement + Vector3::Down() * furtherDrop);
  heightAfterMove_ = object().position().y;
  OnMoved();
  ReportHits();
}

void CharacterController::ReportHits() {
  // Taken out of the mover, since a listener may move the character again.
  std::vector<physics::Obstruction> touched = std::exchange(mover_->touched(), {});
  // Each collider's last touch counts: A, B, A reports B, then A.
  for (auto hit = touched.begin(); hit != touched.end(); ++hit) {
    const bool comesAgain =
        std::any_of(hit + 1, touched.end(), [&](const auto& later) { return later.proxy == hit->proxy; });
    if (comesAgain) continue;
    Collider& collider = *hit->proxy->collider;
    object().Notify<CharacterHitListener>([&](CharacterHitListener& listener) {
      if (!collider.destroyed())
        listener.OnCharacterHit({collider, collider.object(), hit->touch.point, hit->touch.normal});
    });
  }
  // Hands the buffer back for reuse; the next move clears it.
  mover_->touched() = std::move(touched);
}

}  // namespace engine
