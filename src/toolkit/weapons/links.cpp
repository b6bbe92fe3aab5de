// The abilities, groups, icons and picture that follow a weapon when it is equipped or dropped.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/ui/image.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

// Carries a weapon's equip, unequip and drop over to the entity that holds it. Three handlers take
// the same weapon state and can run independently, as they share only the weapon's settings.
// Listing gathers identifiers and names, so one generic action serves both forms; equipping
// switches the listed entries and, if asked, the unlisted ones too. Dropping disables or deletes
// what the weapon enables, as weaponDropAction says. Unequipping changes only the picture.
constexpr float kPictureAlpha = 0.7F;

/// Abilities or groups, some given by identifier and some by name.
struct Listing {
  IdList ids;
  TextList names;

  /// `act` takes an identifier or a name.
  template <class Act>
  void ForEach(Act act) const {
    // Identifiers are handled before names, and an entry given in both forms is acted on twice.
    for (const int id : ids) act(id);
    for (const std::string& name : names) act(name);
  }

  bool Lists(const Tarq_Ability& ability) const {
    return ListHas(ids, ability.abilityID) || ListHas(names, ability.name);
  }

  bool Lists(const AbilityGroup& group) const {
    // Group names match regardless of case and outer spaces, so " Magic " lists a group called
    // "magic".
    return ListHas(ids, group.groupID) || std::ranges::any_of(names, [&](const std::string& name) {
             return engine::EqualIgnoringCase(engine::Trim(name), engine::Trim(group.groupName));
           });
  }
};

/// A text that is a whole number stands for an identifier.
Listing AbilityListing(const IdList& ids, const TextList& texts) {
  // Starts from a copy of the identifiers, so the weapon's own list does not grow. With ids {3}
  // and texts "12" and "Fire", the result is ids {3, 12} and names {"Fire"}.
  Listing listing{ids, {}};
  for (const std::string& text : texts) {
    if (const std::optional<int> id = engine::ParseInt(text)) {
      listing.ids.push_back(*id);
    } else {
      listing.names.push_back(text);
    }
  }
  return listing;
}

Listing AbilitiesEnabledBy(const Weapon& weapon) {
  return AbilityListing(weapon.enableAbilityIDs, weapon.enableAbilityStrings);
}

// Looks through all the owner's weapons, including the one being equipped. That one cannot match
// here, because the caller passes only abilities outside its listing.
bool IsLinkedToAWeapon(const Tarq_Ability& ability, const Tarq_IEntity& owner) {
  return std::ranges::any_of(owner.AllWeapons(),
                             [&](const WeaponPtr& weapon) { return AbilitiesEnabledBy(*weapon).Lists(ability); });
}

AbilityList AbilitiesOutside(const Listing& listing, const Tarq_IEntity& owner) {
  return FindAll(owner.CurrentAbilities(), [&](const AbilityPtr& ability) { return !listing.Lists(*ability); });
}

// The disabling half runs last and so wins: an ability in both lists ends up disabled. With
// abilities 1, 2 and 3, both lists naming 1 and both "other" options on, the first half leaves
// only 1 enabled and the second turns that into 2 and 3.
void SwitchAbilitiesOnEquip(const Weapon& weapon, Tarq_IEntity& owner) {
  if (weapon.enableAbilitiesWhenEquipped) {
    const Listing listing = AbilitiesEnabledBy(weapon);
    listing.ForEach([&](const auto& ability) { owner.EnableAbility(ability); });
    for (const AbilityPtr& other : AbilitiesOutside(listing, owner)) {
      if (weapon.disableAllOtherAbilitiesNotListed ||
          (weapon.disableAllAbilitiesLinkedToOtherWeapons && IsLinkedToAWeapon(*other, owner))) {
        owner.DisableAbility(other->abilityID);
      }
    }
  }
  if (weapon.disableAbilitiesWhenEquipped) {
    const Listing listing = AbilityListing(weapon.disableAbilityIDs, weapon.disableAbilityStrings);
    listing.ForEach([&](const auto& ability) { owner.DisableAbility(ability); });
    if (!weapon.enableAllOtherAbilitiesNotListed) return;
    for (const AbilityPtr& other : AbilitiesOutside(listing, owner)) owner.EnableAbility(other->abilityID);
  }
}

// With groups 1, 2 and 3, a listing of 2 and `enabled` true, group 2 goes on; 1 and 3 go off only
// if othersGoTheOtherWay is set.
void SwitchGroups(const Listing& listing, bool enabled, bool othersGoTheOtherWay, Tarq_IEntity& owner) {
  listing.ForEach([&](const auto& group) { owner.ToggleAbilityGroup(group, enabled); });
  if (!othersGoTheOtherWay) return;
  // Walks a list of its own, so toggling a group cannot disturb the loop.
  for (const AbilityGroupPtr& group : AbilityGroupList(owner.AllAbilityGroups())) {
    if (!listing.Lists(*group)) owner.ToggleAbilityGroup(group->groupID, !enabled);
  }
}

void ShowPicture(RawImage& image, const Handle<Texture>& icon) {
  image.SetEnabled(true);
  if (icon) image.texture = icon;
  // Without an icon the image keeps its former texture, and zero alpha is what hides it.
  image.color.a = icon ? kPictureAlpha : 0;
}

}  // namespace

void Weapon::AbilitiesToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType) {
  if (weaponToggleType == WeaponState::Equip) SwitchAbilitiesOnEquip(*this, *originator);
  if (weaponToggleType != WeaponState::Drop || !weaponDropActionApplyToWeaponEnableAbilities) return;

  // Here the texts also stay names, unlike on equipping: "12" is tried as identifier 12 and as the
  // name "12".
  Listing{AbilitiesEnabledBy(*this).ids, enableAbilityStrings}.ForEach([&](const auto& ability) {
    if (weaponDropAction == WeaponDropAction::DisableWeapon) originator->DisableAbility(ability);
    if (weaponDropAction == WeaponDropAction::DeleteWeapon) originator->DeleteAbility(ability);
  });
}

void Weapon::AbilityGroupToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType) {
  const Listing enabledGroups{enableAbilityGroupIDs, enableAbilityGroupNames};
  if (weaponToggleType == WeaponState::Equip) {
    // Enabling comes before disabling, so a group in both lists ends up off.
    if (enableAbilityGroupsWhenEquipped) SwitchGroups(enabledGroups, true, disableAllOtherGroupsNotListed, *originator);
    if (disableAbilityGroupWhenEquipped) {
      SwitchGroups({disableAbilityGroupIDs, disableAbilityGroupNames}, false, enableAllOtherGroupsNotListed,
                   *originator);
    }
  } else if (weaponToggleType == WeaponState::Drop && weaponDropActionApplyToAssignedGroups) {
    // Only the groups the weapon enables are touched; those it disabled on equipping stay as they
    // are.
    enabledGroups.ForEach([&](const auto& group) {
      if (weaponDropAction == WeaponDropAction::DisableWeapon) originator->ToggleAbilityGroup(group, false);
      if (weaponDropAction == WeaponDropAction::DeleteWeapon) originator->DeleteAbilityGroup(group);
    });
  }
}

void Weapon::UIToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType) {
  if (weaponToggleType == WeaponState::Drop) {
    if (!weaponDropActionApplyToAssignedUI || weaponDropAction != WeaponDropAction::DeleteWeapon) return;
    for (const int iconID : originator->FindIconsLinkedToWeapon(weaponID)) originator->DeleteIconUI(iconID);
    return;
  }

  // Tested after the drop branch, so icons are deleted even when the entity has no picture.
  const Handle<RawImage> image = originator->weaponImageGUI();
  if (!image) return;
  if (weaponToggleType == WeaponState::Equip) {
    ShowPicture(*image, weaponIconImage.Texture2D());
  } else if (weaponToggleType == WeaponState::UnEquip) {
    image->texture = nullptr;
    image->SetEnabled(false);
  }
}

}  // namespace tarq
