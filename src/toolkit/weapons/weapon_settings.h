/*
 * Joins ten groups of settings, each declared in its own header, into one struct by inheritance,
 * so code that holds a WeaponSettings reads the fields of every group as members of that one
 * object.
 */
#pragma once

#include "toolkit/weapons/settings/ammo.h"
#include "toolkit/weapons/settings/block.h"
#include "toolkit/weapons/settings/bookkeeping.h"
#include "toolkit/weapons/settings/crosshair.h"
#include "toolkit/weapons/settings/drop.h"
#include "toolkit/weapons/settings/equip.h"
#include "toolkit/weapons/settings/identity.h"
#include "toolkit/weapons/settings/links.h"
#include "toolkit/weapons/settings/parry.h"
#include "toolkit/weapons/settings/recoil.h"

namespace tarq {

/// All the settings of a weapon, in the order of their JSON form.
struct WeaponSettings : WeaponIdentitySettings,
                        WeaponCrosshairSettings,
                        WeaponLinkSettings,
                        WeaponEquipSettings,
                        WeaponDropSettings,
                        WeaponAmmoSettings,
                        WeaponParrySettings,
                        WeaponBlockSettings,
                        WeaponRecoilSettings,
                        WeaponBookkeepingSettings {
  // Names the ten bases again, in the order of the inheritance list above. Both lists are kept by
  // hand, so a new group goes into each at the same place.
  SETTINGS_OF(WeaponSettings, WeaponIdentitySettings, WeaponCrosshairSettings, WeaponLinkSettings, WeaponEquipSettings,
              WeaponDropSettings, WeaponAmmoSettings, WeaponParrySettings, WeaponBlockSettings, WeaponRecoilSettings,
              WeaponBookkeepingSettings);
};

}  // namespace tarq
