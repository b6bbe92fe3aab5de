#pragma once

namespace tarq {

/// What an ability creates: a travelling object, a ray or sphere cast, or an object held at the originator.
enum class AbilityType { Projectile, RayCast, Melee };

/// What an ability aims at, and so how its object travels.
enum class TravelType {
  Forward,
  SelectedTarget,
  Self,
  ToWorld,
  Mouse2D,
  NoTravel,
  Crosshair,
  MouseForward,
  CustomScript,
  MouseTarget,
  NearestTag,
};

/// Which contacts end an ability object.
enum class ImpactDestroy {
  DestroyOnAll,
  DestroyOnTarqProjectiles,
  DestroyOnTarqStateManagers,
  DestroyOnAllTarq,
  DestroyOnAllNotTarq,
  DestroyOnTargetOnly,
  DestroyOnTerrainOnly,
  DontDestroy,
  DestroyOnAllNotTarqProjectile,
};

/// How an ability object treats contacts with other ability objects.
enum class AbilityCollisionIgnores {
  IgnoreAll,
  IgnoreForeignAbilities,
  IgnoreSelfAbilities,
  IgnoreNone,
  AlwaysCollideAll,
  AlwaysCollideForeignAbilities,
  AlwaysCollideSelfAbilities,
};

/// What a bouncing object looks for next.
enum class BounceTarget { NearestTarqStateManager, NearestObject, NearestTag };

/// The kind of contact handed to an ability object.
enum class CollisionType { OnStay, OnExit, OnEnter, Particle, None };

/// The event after which the abilities that wait for it are enabled.
enum class AbilityEvent { Activation, Collision };

/// The pooled graphics that an ability shows at a given point.
enum class AbilityPositionGraphicType { SpawnObject, End };

/// Whether an ability is fired by one key or button, or by a sequence of keys.
enum class TriggerType { Input, InputCombo };

// The rest are also known as members of Tarq_Ability.

/// When the activation-complete event is raised: as the activation ends, or as its object does.
enum class AbilityActivationCompleteEventType { AbilityInitiated, AbilityDestroyed };

/// Selects one of an ability's groups of animation settings.
enum class AbilityAnimationState { Preparation, Initiate, ScrollActivate, ScrollDeactivate, Reload };

/// Selects one of an ability's input bindings.
enum class AbilityButtonPressState {
  AbilityTrigger,
  AdditionalAbilityTrigger,
  ColliderDelayTrigger,
  WaitBeforeInitiating,
  ScrollQuickKey,
  CollisionEnabledAfterTrigger,
};

/// Went down in this frame, or is held.
enum class AbillityButtonPressType { Press, Hold };

/// Selects one of an ability's groups of graphic settings.
enum class AbilityGraphicType {
  Preparing,
  Initiating,
  Reloading,
  ScrollAbilityActivation,
  ScrollAbilityDeactivation,
  InitiatingAdditionalStartingPosition,
};

/// Whether an object is created after a delay or at a point of the initiating animation.
enum class AbilityInitiationDelayType { AfterDelay, AtAnimationPercentage };

/// Where the originator must be to activate.
enum class AbilityLandOrAir { LandOrAir, Land, Air };

enum class AbilityMovementValidation { TriggerOnlyIfMoving, TriggerOnlyIfNotMoving };

/// Where the originator turns when it does not turn to a target.
enum class AbilityNoTargetRotateBehaviour { CurrentDirection, CameraCenter, MousePosition };

/// Selects one of an ability's groups of starting-position settings.
enum class AbilityStartPositionType { StartPosition, ProjectileToStartPosition, AdditionalStartPosition };

/// OnOff: one activation switches the ability on and the next off. Hold: it is on while its trigger is held.
enum class AbilityToggle { Off, OnOff, Hold };

/// Whether a scroll graphic goes after a time or stays.
enum class DurationType { Duration, Persistant };

/// The travel type that was switched to Forward for want of a target, and is to be restored. Pointer stands for the
/// travel types that aim by the pointer or the crosshair, which a fighter that may not read the player's input lacks.
enum class NoTargetStillTravelPreviousType { None, SelectedTarget, NearestTag, Pointer };

/// The stage in which the flight to the starting position begins.
enum class ProjectileToStartType { Preparing, Initiating };

/// Whether travel sets the velocity or applies a force.
enum class TravelPhysics { Velocity, Force };

}  // namespace tarq
