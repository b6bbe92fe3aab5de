/*
 * Copies weapons, answers their descriptive texts and defines the settings tables of the weapon
 * types.
 */
#include "toolkit/weapons/weapon.h"

#include "engine/core/settings_table.h"
#include "toolkit/entity/global_element.h"

namespace tarq {

Weapon::Weapon() = default;
Weapon::~Weapon() = default;

WeaponPtr Weapon::Clone() const {
  auto copy = std::make_shared<Weapon>();
  // The run state declares no settings, so the copy starts undrawn, with empty pools and no
  // reload.
  engine::CopySettings(*copy, *this);
  return copy;
}

TextMap Weapon::GetWeaponDetails(const EntityPtr& /*originator*/) const {
  return {{{"Name", weaponName}, {"ID", std::to_string(weaponID)}, {"Description", weaponDescription}}};
}

DEFINE_SETTINGS(BlockStatModifications);
DEFINE_SETTINGS(WeaponObj);
DEFINE_SETTINGS(Weapon);

}  // namespace tarq
