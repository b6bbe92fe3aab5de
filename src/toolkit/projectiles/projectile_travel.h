#pragma once

#include "engine/scene/component.h"
#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/placement.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Moves an ability object in each physics step: straight ahead, or to an object or a point. The firing fills its
/// settings from the ability and switches it on. Times are in seconds from then.
class Tarq_ProjectileTravel final : public Script {
 public:
  SETTINGS_OF(Tarq_ProjectileTravel);

  SETTING(TravelType, travelType, TravelType::Forward);
  SETTING(ObjectHandle, originator);
  SETTING(ObjectHandle, startingPositionObject);  // with its offsets, where a boomerang returns to
  SETTING(Vector3, startingPositionOffset);
  SETTING(float, startingPositionForwardOffset, 0.0F);
  SETTING(float, startingPositionRightOffset, 0.0F);

  SETTING(float, travelSpeed, 20.0F);            // metres a second, or newtons
  SETTING(std::string, travelPhysics, "Force");  // or "Velocity", in any letter case
  SETTING(float, travelDelay, 0.0F);
  SETTING(bool, applyTravelDuration, false);
  SETTING(TextList, travelDurationOriginatorTagsRequired);  // when not empty, the duration needs one of them
  SETTING(float, travelDurationTime, 5.0F);                 // from the start of travel
  SETTING(bool, travelDurationStopSuddenly, false);         // otherwise the object coasts on
  SETTING(bool, boomerangMode, false);
  SETTING(float, boomerangDelay, 1.0F);

  SETTING(ObjectHandle, targetObject);
  SETTING(Vector3, targetPosition);  // for the travel types that aim at a point
  SETTING(Vector3, targetOffset);
  SETTING(float, targetForwardOffset, 0.0F);
  SETTING(float, targetRightOffset, 0.0F);
  /// Steers all the way, arrives and rides along. Otherwise it turns once and flies past.
  SETTING(bool, continuouslyTurnToDestination, true);
  SETTING(float, seekTargetDelay, 0.0F);  // from the start of travel

  void EnableTravel() { travelEnabled = true; }
  /// `stopOverride` halts the object even when it is set to coast.
  void DisableTravel(bool stopOverride = false);
  void GoToTarget(ObjectHandle newTarget, bool continuouslyTurn);
  void SetTargetOffsets(const Offsets& offsets);
  void ChangeTravelType(TravelType type) { travelType = type; }
  void EnableSeekTarget() { seekTarget = true; }
  void ActivateBoomerangMode();

  /// For a travel type that aims at an object, that object must exist.
  Vector3 GetDestinationPosition() const;
  void TurnToDestination();
  void Move();
  void TravelForward();
  void TravelToDestination();

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  /// A target that has left play since the object set off after it, and come back, is another use of it: a fallen foe
  /// sent in again at its post, or a pooled one handed out again anywhere. It counts as gone.
  bool TargetCameBack();
  bool HasArrived() const;
  /// A boomerang whose home has been destroyed flies to where that was last seen.
  bool HomeIsGone() const { return boomerangEnabled && !targetObject && !startingPositionObject; }
  void RecordHome();
  void Arrive();
  void Halt();

  Handle<PhysicsBody> meRigidbody;
  Handle<Tarq_Projectile> meTarqProjectile;
  Vector3 destination;
  Vector3 home;  // the boomerang's return point, as last seen
  ObjectHandle watchedTarget;
  std::uint32_t watchedTargetActivations = 0;
  bool travelEnabled = false;
  bool seekTarget = false;
  bool enableTurnToDestination = true;
  bool parentSet = false;
  bool boomerangEnabled = false;  // it is flying home
};

}  // namespace tarq
