#pragma once

#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What a weapon is called, what it looks like and which groups it belongs to.
struct WeaponIdentitySettings {
  SETTINGS_OF(WeaponIdentitySettings);

  /// Global element whose weapon replaces this record's settings when the working list is built.
  SETTING(Handle<Tarq_GlobalElement>, globalWeapon);
  SETTING(Handle<Tarq_GlobalElement>, globalElementSource);  // the element that this weapon is a copy from
  SETTING(std::string, weaponName);
  SETTING(int, weaponID, 0);
  SETTING(std::string, weaponDescription, " ");
  SETTING(Tarq_Texture2DReference, weaponIconImage);
  SETTING(float, weaponMoveSpeedModification, 0.0F);  // applies only together with useWeaponAnimatorOverrides
  SETTING(bool, inspectorEquipWeapon, false);         // a request to equip, cleared when it is taken up
  /// For a weapon linked to a global element: use this record's enabled state instead of the global one.
  SETTING(bool, globalWeaponOverrideEnableStatus, false);
  SETTING(bool, weaponEnabled, true);  // the weapon is enabled (available to be equipped and used)
  SETTING(bool, allowWeaponGroupAssignment, false);
  SETTING(IdList, assignedGroupIDs);
  SETTING(TextList, assignedGroupNames);
  SETTING(std::vector<WeaponObjPtr>, weaponGraphics);  // the weapon's graphic entries, shown when it is equipped
  /// The weapon replaces animator clips with animation-runner clips while equipped.
  SETTING(bool, useWeaponAnimatorOverrides, false);
  SETTING(std::vector<AnimatorClipRunnerOverride>, weaponAnimatorClipRunnerOverrides);
  /// Equipping and unequipping leave the animation runners' clip overrides untouched.
  SETTING(bool, overrideWithBVCharacterState, false);
};

}  // namespace tarq
