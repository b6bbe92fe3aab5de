#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The inputs that work weapons, and the durability of a block.
struct ControllerWeaponSettings {
  SETTINGS_OF(ControllerWeaponSettings);

  SETTING(bool, nextWeapon, false);
  SETTING(InputType, nextWeaponInputType, InputType::Key);
  SETTING(std::string, nextWeaponButton);
  SETTING(KeyCode, nextWeaponKey, KeyCode::None);
  SETTING(bool, previousWeapon, false);
  SETTING(InputType, previousWeaponInputType, InputType::Key);
  SETTING(std::string, previousWeaponButton);
  SETTING(KeyCode, previousWeaponKey, KeyCode::None);
  /// The mouse wheel also counts as NextWeapon (turned up) and PreviousWeapon (turned down).
  SETTING(bool, cycleWeaponsUsingMouseScroll, true);

  SETTING(InputType, reloadWeaponInputType, InputType::Key);
  SETTING(std::string, reloadWeaponButton);
  SETTING(KeyCode, reloadWeaponKey, KeyCode::None);
  SETTING(bool, restrictDropWeaponCount, true);  // refuse a drop when too few weapons are enabled
  /// A drop is refused while the number of enabled weapons is at most this.
  SETTING(int, restrictDropWeaponIfWeaponCountLessOrEqualTo, 1);

  SETTING(bool, enableWeaponParry, false);  // the WeaponParry input starts a parry
  SETTING(InputType, weaponParryInputType, InputType::Key);
  SETTING(std::string, weaponParryButton);
  SETTING(KeyCode, weaponParryKey, KeyCode::None);
  SETTING(bool, enableWeaponBlock, false);  // the WeaponBlock input (held) blocks
  SETTING(InputType, weaponBlockInputType, InputType::Key);
  SETTING(std::string, weaponBlockButton);
  SETTING(KeyCode, weaponBlockKey, KeyCode::None);

  SETTING(float, maxBlockDurability, 500.0F);
  SETTING(float, blockDurabilityTarq, 500.0F);  // the current durability
  SETTING(TarqIntegrationType, blockDurabilityIntergrationType, TarqIntegrationType::Tarq);
  /// Identifier of the block-durability attribute in the outside character package.
  SETTING(std::string, bvBlockDurabilityID, "blockdurability");
  SETTING(float, blockDurabilityRegenPerSecond, 10.0F);  // durability added each second while below the maximum
  /// Regenerate only while the equipped weapon is not blocking.
  SETTING(bool, blockDurabilityRegenWhenNotBlocking, true);
  /// Refill block durability each time the controller is enabled (not on a reload).
  SETTING(bool, fullBlockDurabilityOnEnable, true);

  SETTING(bool, allowWeaponDrop, false);  // the equipped weapon can be dropped at all
  SETTING(InputType, weaponDropInputType, InputType::Key);
  SETTING(std::string, weaponDropButton);
  SETTING(KeyCode, weaponDropKey, KeyCode::None);
};

}  // namespace tarq
