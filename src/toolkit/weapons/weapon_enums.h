#pragma once

namespace tarq {

/// What is asked of a weapon; also selects its group of animation settings.
enum class WeaponState {
  Equip,
  UnEquip,
  Drop,
  Reload,
  Block,
  UnBlock,
  BlockReaction,
  AttackReflected,
  Parry,
  CrossHairOverride,
};

// The rest are also known as members of Weapon.

/// Play for the group's duration, start and leave running, or end.
enum class WeaponAnimationType { StartAndStop, Start, Stop };

/// Selects one of a weapon's one-off graphics.
enum class WeaponGraphicType { WeaponDropObject, WeaponReload, WeaponBlockEffect, WeaponParryEffect };

/// What a weapon's model is attached to.
enum class WeaponPositionType { OnObject, OnSelfTag, OnTag, Self };

/// Where a hand's IK target comes from.
enum class WeaponIKTargetType { None, OnObject, OnSelfTag };

/// What becomes of a dropped weapon in its owner's list.
enum class WeaponDropAction { None, DisableWeapon, DeleteWeapon };

enum class WeaponButtonPressState { EnableWeapon };

}  // namespace tarq
