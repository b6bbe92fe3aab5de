#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// An ability's ammunition and reloading.
struct AbilityAmmoSettings {
  SETTINGS_OF(AbilityAmmoSettings);

  /// The ability uses ammunition: one unit per initiation; CanActivate refuses without ammunition.
  SETTING(bool, UseAmmo, false);
  /// The ammunition is that of the originator's equipped weapon instead of the ability's own.
  SETTING(bool, useEquippedWeaponAmmo, false);
  /// With UseAmmo: while an object of the ability is active, one unit of ammunition is used each second.
  SETTING(bool, reduceAmmoWhilstActive, false);
  SETTING(int, ammoCount, 100);
  /// Scroll abilities: the ammunition is loaded into a clip of clipSize units that must be reloaded.
  SETTING(bool, useReload, true);
  SETTING(int, clipSize, 50);            // units of ammunition per clip
  SETTING(float, reloadDuration, 2.0F);  // seconds a reload takes (per unit when reloadFillClip is set)
  /// Seconds for which no ability can be activated after a reload starts.
  SETTING(float, reloadRestrictAbilityActivationDuration, 1.0F);
  SETTING(bool, autoReloadWhenRequired, true);  // reload automatically when the clip is empty
  /// The clip is filled one unit per reloadDuration (like loading shells one at a time).
  SETTING(bool, reloadFillClip, false);
  /// With reloadFillClip, the reload graphic is shown again for each unit.
  SETTING(bool, reloadFillClipRepeatGraphic, true);
};

}  // namespace tarq
