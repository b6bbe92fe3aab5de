#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The abilities, groups and objects that a weapon switches when it is equipped.
struct WeaponLinkSettings {
  SETTINGS_OF(WeaponLinkSettings);

  SETTING(bool, enableAbilitiesWhenEquipped, false);
  SETTING(IdList, enableAbilityIDs);
  SETTING(TextList, enableAbilityStrings);                  // whole numbers are identifiers, anything else is a name
  SETTING(bool, disableAllOtherAbilitiesNotListed, false);  // on equip, disable every ability not in the enable lists
  /// On equip, disable every ability not in the enable lists that another weapon lists for enabling.
  SETTING(bool, disableAllAbilitiesLinkedToOtherWeapons, true);

  SETTING(bool, disableAbilitiesWhenEquipped, false);
  SETTING(IdList, disableAbilityIDs);
  SETTING(TextList, disableAbilityStrings);  // further abilities to disable, ids or names as for enableAbilityStrings
  SETTING(bool, enableAllOtherAbilitiesNotListed, false);  // on equip, enable every ability not in the disable lists

  SETTING(bool, enableAbilityGroupsWhenEquipped, false);
  SETTING(IdList, enableAbilityGroupIDs);
  SETTING(TextList, enableAbilityGroupNames);
  SETTING(bool, disableAllOtherGroupsNotListed, false);  // on equip, disable every group not in the group enable lists

  SETTING(bool, disableAbilityGroupWhenEquipped, false);
  SETTING(IdList, disableAbilityGroupIDs);
  SETTING(TextList, disableAbilityGroupNames);
  SETTING(bool, enableAllOtherGroupsNotListed, false);  // on equip, enable every group not in the group disable lists

  /// Show the named objects on equip and hide them on unequip.
  SETTING(bool, weaponToggleObjectsOnEquipStateChange, false);
  SETTING(TextList, weaponToggleGameObjectNames);
};

}  // namespace tarq
