#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/readouts.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

void Tarq_Controller::CreatePools() {
  ClearAllPools();
  // Clearing can end the ability object that carries this entity, which stood in for its root.
  FindOwnPartsIfGone();
  if (!enablePooling) return;

  for (const WeaponPtr& weapon : CurrentWeapons()) weapon->CreateObjectPools();
  for (const AbilityGroupPtr& group : AbilityGroups) group->CreateObjectPools();
  for (const AbilityPtr& ability : CurrentAbilities()) ability->CreateObjectPools();
  CreateIndicators();
}

void Tarq_Controller::ClearAllPools() {
  ClearEquipmentPools();
  for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) ClearAbilityPools(*ability);
}

void Tarq_Controller::ClearEquipmentPools() {
  for (const WeaponPtr& weapon : CurrentWeapons()) weapon->ClearObjectPools();
  // A weapon that was deleted from the list can still be in the hand.
  if (_currentEquippedWeapon) _currentEquippedWeapon->ClearObjectPools();
  for (const AbilityGroupPtr& group : AbilityGroups) group->ClearObjectPools();
  DestroyIndicators();
}

void Tarq_Controller::ClearAbilityPools(Tarq_Ability& ability) {
  // Once its objects are gone, no input could switch the toggle off and lift what it restricts.
  if (ability.toggled) ability.ToggleOff(meEntity, true);
  ability.ClearObjectPools();
}

void Tarq_Controller::OnDestroy() {
  if (World::Current().closing()) return;
  // A controller that has this fighter selected lets go of it once it is destroyed, but can no longer reach its
  // displays then: they go with it, also when it was switched off before.
  if (IsShownAsSelected(meTransform ? *meTransform : object())) {
    ShowManaGUI(false);
    ShowAbilityGroupsGUI(false);
  }
  ClearEquipmentPools();
  // What is in flight flies on: an ability takes its pools with it when it ends. A graphic that lasts, shown on another
  // object, would stay there for good.
  for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) {
    if (ability->toggled) ability->ToggleOff(meEntity, true);
    ability->HandBackLastingGraphics();
  }
}

}  // namespace tarq
