#pragma once

// These are also known as members of Tarq_Controller.

namespace tarq {

/// Went down in this frame, or is held.
enum class ControllerButtonPressType { Press, Hold };

/// Selects one of the controller's input bindings.
enum class ControllerButtonPressState {
  TargetClick,
  Cancel,
  IdleToggle,
  NextTarget,
  PreviousTarget,
  ConfirmSoftTarget,
  AutoTarget,
  ActivateCurrentScrollAbility,
  NextScrollAbility,
  PreviousScrollAbility,
  ShowCrossHair,
  ScrollAbilityReload,
  NextWeapon,
  PreviousWeapon,
  DropCurrentWeapon,
  WeaponReload,
  WeaponBlock,
  WeaponParry,
};

/// When automatic targeting runs: always, while its input is held, or from one press of it to the next.
enum class AutoTargetType { Auto, Hold, Press };

enum class ControllerGraphicType { CrossHairOverride };

/// Selects one of the controller's groups of animation settings.
enum class ControllerAnimationState {
  CrossHairOverride,
  AINavWander,
  AINavMoveToDestination,
  AINavRotateAroundLeft,
  AINavRotateAroundRight,
  AINavMoveBack,
  AINavMoveForward,
  AINavFalling,
};

/// Whom a rule acts on once it has matched an entity; Original is that entity.
enum class AIRuleTarget { Original, Self, Nearest, TargetOfNearest };

}  // namespace tarq
