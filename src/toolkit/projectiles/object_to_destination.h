#pragma once

#include <cstdint>

#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Moves its object to another object or to a point, over a set time. To start a move, switch it off, write its
/// settings and switch it on.
class Tarq_ObjectToDestination final : public Script, public engine::ContactListener {
 public:
  SETTINGS_OF(Tarq_ObjectToDestination);

  SETTING(Vector3, positionOverride);  // unless zero, the destination; destinationObj then gives only the axes
  SETTING(ObjectHandle, destinationObj);
  SETTING(Vector3, positionOffset);
  SETTING(float, positionForwardOffset, 0.0F);
  SETTING(float, positionRightOffset, 0.0F);
  SETTING(float, secondsToTarget, 3.0F);  // 0 ends the move at once, where the object is
  SETTING(float, travelDelay, 0.0F);      // seconds
  SETTING(float, stopDistance, 0.6F);
  SETTING(bool, continuouslyCalculateDestination, true);
  SETTING(bool, rotateToTarget, true);
  /// Stops at scenery in the way, at contacts, and near the ground on a move downwards.
  SETTING(bool, stopMovementToDestinationOnCollision, false);
  SETTING(bool, continuouslyCalculateStopMovementCollision, false);  // also at scenery close beside the object
  SETTING(ObjectHandle, destinationParent);                          // adopts the object on arrival
  SETTING(bool, hoverOnSpot, false);
  SETTING(float, hoverDistance, 0.4F);
  SETTING(bool, removeScript, false);  // the component removes itself when the move ends

  /// Not a setting: on arrival the object keeps its place beside destinationParent rather than going to its origin.
  bool keepsPlaceBesideParent = false;

  /// Ends the move.
  void DisableScript();
  void ResetScript();
  void DisableWaitingOnTravelDelay() { waitingOnTravelDelay = false; }
  void SetDestination();
  /// Throws when the destination comes out as the zero vector, which stands for none.
  void MoveObjectToDestination();
  void ManuallyDetectEnvironmentCollision();
  /// Takes along a jump of the object that came from outside, such as a teleport, which the move would otherwise take
  /// back in its next frame. A move by an offset from the object itself goes on from where the jump left it; one to a
  /// point or to another object still ends there.
  void CarryAlong(Vector3 jump);

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnContactEnter(const engine::Contact& contact) override;

 private:
  /// Notes when the destination object leaves play, to come back, if it does, as another use.
  void WatchDestination();
  bool WayIsBlocked() const;
  bool TouchesEnvironment() const;
  void Arrive();

  Vector3 meStartingPosition;
  Vector3 destinationPosition;  // zero until it is calculated
  float lerpTime = 0.0F;        // 1 when the time is up
  bool waitingOnTravelDelay = false;
  bool followsObject = false;  // the move began with a destination object
  bool destinationSeenOn = false;
  bool destinationLeft = false;              // switched off after it was seen on, as when its pool takes it back
  std::uint32_t destinationActivations = 0;  // of the destination object when it was first seen on
};

}  // namespace tarq
