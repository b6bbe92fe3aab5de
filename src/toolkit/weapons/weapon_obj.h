#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/weapon_enums.h"

namespace tarq {

/// One visible piece of a weapon, with the places where it is held and where it is stowed.
struct WeaponObj : std::enable_shared_from_this<WeaponObj> {
  SETTINGS_OF(WeaponObj);

  SETTING(bool, foldOut, false);                            // editor only
  SETTING(Tarq_GameObjectReference, weaponObjMainGraphic);  // template of the visible weapon object
  SETTING(Tarq_GameObjectReference, weaponObjSubGraphic);

  SETTING(float, equipDelay, 0.0F);  // seconds after the equip request before the object is shown
  /// Where the object is attached while the weapon is equipped.
  SETTING(WeaponPositionType, weaponObjEnabledPositionType, WeaponPositionType::OnObject);
  SETTING(Tarq_GameObjectReference, weaponEnabledPositionOnObject);
  SETTING(std::string, weaponEnabledPositionOnTag);
  SETTING(Vector3, weaponEnabledPositionOffset);
  SETTING(Vector3, weaponEnabledStartingRotation);  // local rotation, Euler angles in degrees
  /// Add the attach object's own local Euler angles to that rotation.
  SETTING(bool, weaponEnabledSetEulerRotation, false);

  SETTING(float, unequipDelay, 0.0F);  // seconds after the unequip request before the object moves or disappears
  /// Keep showing the object while the weapon is unequipped (for example on the back); otherwise it disappears.
  SETTING(bool, showWeaponWhenDisabled, false);
  /// Where the object is attached while unequipped.
  SETTING(WeaponPositionType, weaponObjDisabledPositionType, WeaponPositionType::OnObject);
  SETTING(Tarq_GameObjectReference, weaponDisabledPositionOnObject);
  SETTING(std::string, weaponDisabledPositionOnTag);
  SETTING(Vector3, weaponDisabledPositionOffset);
  SETTING(Vector3, weaponDisabledStartingRotation);  // local rotation when unequipped, Euler degrees
  SETTING(bool, weaponDisabledSetEulerRotation, false);

  SETTING(bool, useWeaponTrail, false);
  SETTING(Tarq_MaterialReference, weaponTrailMaterial);
  /// Engine tag that marks the trail's base inside the object.
  SETTING(std::string, weaponTrailBaseTag, "Tarq/WeaponBase");
  SETTING(std::string, weaponTrailTipTag, "Tarq/WeaponTip");  // engine tag that marks the trail's tip inside the object
  SETTING(std::vector<Color>, weaponTrailColors);

  // Run-time state
  ObjectHandle weaponPool;  // the object made for this entry
  Handle<Animator> weaponObjAnimator;
  RunnerHandle weaponObjAnimationRunner;
  Handle<Tarq_WeaponTrail> weaponTrail;
  int latestRequest = 0;  // counts the requests to move the object; only the latest acts

  /// The entry's object, made on first use; with `createOne`, a further one that the entry does not keep.
  ObjectHandle CreateGraphicObject(bool createOne);
  /// Destroys the object.
  void ClearGraphicObject();
  /// Hands the object back to the pool.
  void DisableGraphicObject();
  /// Moves the object to its place for Equip or UnEquip.
  Routine ToggleGraphic(EntityPtr originator, WeaponState weaponToggleType, bool quickToggle);
  ObjectHandle GetWeaponPoolObject() const { return weaponPool; }
  Handle<Tarq_WeaponTrail> GetWeaponTrail() const { return weaponTrail; }
  RunnerHandle GetAnimationRunner();
  Handle<Animator> GetAnimator();
};

}  // namespace tarq
