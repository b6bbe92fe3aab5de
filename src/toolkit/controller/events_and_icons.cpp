/*
 * Forwards ability, target and scroll ability notifications to the controller's event members, and
 * manages its list of UI icons. Icons are initialised with the controller's entity, either all
 * together or one at a time as they are added. Deleting by ID or name runs the matching lookup,
 * then removes what it found.
 */
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/hud/icon_ui.h"

namespace tarq {

void Tarq_Controller::RaiseAbilityActivationEvent(const std::string& abilityName, int abilityID) {
  onAbilityActivation.Raise(abilityName, abilityID);
}

void Tarq_Controller::RaiseAbilityActivationCompleteEvent(const std::string& abilityName, int abilityID) {
  onAbilityActivationComplete.Raise(abilityName, abilityID);
}

void Tarq_Controller::RaiseAbilityBeforeTargetEvent(int abilityID, bool enabled) {
  onAbilityBeforeTarget.Raise(abilityID, enabled);
}

void Tarq_Controller::RaiseTargetSetEvent(ObjectHandle target) { onTargetSet.Raise(std::move(target)); }

void Tarq_Controller::RaiseSoftTargetSetEvent(ObjectHandle target) { onSoftTargetSet.Raise(std::move(target)); }

void Tarq_Controller::RaiseScrollAbilitySetAndUnsetEvent(int scrollAbilityID, const std::string& scrollAbilityName,
                                                         bool set) {
  onScrollAbilitySetAndUnset.Raise(scrollAbilityID, scrollAbilityName, set);
}

void Tarq_Controller::SetupUIIcons() {
  // Loops over a copy, so an Initialise that adds or removes icons cannot invalidate the
  // iteration.
  for (const IconPtr& icon : std::vector(IconUIs)) icon->Initialise(meEntity, -1);
}

void Tarq_Controller::AddIconUI(IconPtr icon) {
  // The lookups below dereference entries without a test, so a null must not enter the list.
  if (!icon) return;
  IconUIs.push_back(icon);
  icon->Initialise(meEntity, -1);
}

void Tarq_Controller::RemoveIconUI(IconPtr icon) { EraseFirst(IconUIs, icon); }

IconPtr Tarq_Controller::FindIconUI(int iconID) {
  return FindFirst(IconUIs, [&](const IconPtr& icon) { return icon->iconID == iconID; });
}

IconPtr Tarq_Controller::FindIconUI(const std::string& iconName) {
  return FindFirst(IconUIs, [&](const IconPtr& icon) { return icon->iconName == iconName; });
}

void Tarq_Controller::DeleteIconUI(int iconID) { RemoveIconUI(FindIconUI(iconID)); }

void Tarq_Controller::DeleteIconUI(const std::string& iconName) { RemoveIconUI(FindIconUI(iconName)); }

// Returns IDs in list order, empty when none match: icons 4, 7 and 9 with weapon IDs 2, 5 and 2
// give 4 and 9 for weapon 2.
IdList Tarq_Controller::FindIconsLinkedToWeapon(int weaponID) {
  IdList linked;
  for (const IconPtr& icon : IconUIs) {
    if (icon->iconUIWeaponID == weaponID) linked.push_back(icon->iconID);
  }
  return linked;
}

}  // namespace tarq
