#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kHighestOnLand = 1.3F;  // metres above the ground

bool HasSurroundingObjects(Tarq_Ability& ability, const EntityPtr& originator) {
  if (!ability.includeSurroundingObject) return true;
  const bool missing = (ability.surroundingObjectTagRequired && ability.GetSurroundingTags(originator).empty()) ||
                       (ability.surroundingObjectTargetRequired && !ability.GetSurroundingTarget(originator));
  if (!missing) return true;
  LogToBoth(originator, LoggingType::AbilityActivationError,
            "Surrounding Object(s) required and none found to activate {}", ability.name);
  return false;
}

bool CanPay(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (originator->manaValue() < ability.manaCost) {
    LogToBoth(originator, LoggingType::NoMana, "Not enough mana to use {}", ability.name);
    return false;
  }
  if (ability.statCost > 0 && originator->GetStatValue(ability.statCostName, ability.statCostIntegrationType,
                                                       BVStatType::Attribute) < ability.statCost) {
    LogToBoth(originator, LoggingType::NoMana, "Not enough {} to use {}", ability.statCostName, ability.name);
    return false;
  }
  return true;
}

bool HasAmmo(const Tarq_Ability& ability, const EntityPtr& originator) {
  const bool any = ability.useEquippedWeaponAmmo ? originator->EquippedWeaponHasAmmo()
                                                 : ability.ammoCount > 0 || ability.GetAmmoCount() > 0;
  if (any) return true;
  LogDiagnostic(originator, "Not enough Ammo to use {}", ability.name);
  if (ability.scrollAbility) {
    LogOnScreen(originator, LoggingType::AmmoInformation, "No more ammo. Unable to use {}", ability.name);
  } else {
    LogOnScreen(originator, LoggingType::AmmoInformation, "You have run out of {}", ability.name);
  }
  return false;
}

/// A clip that is filled unit by unit can fire as soon as it holds one, which ends the reload.
bool ClipCanFire(Tarq_Ability& ability) {
  if (!ability.scrollAbility || !ability.useReload || !ability.reloadRequired) return true;
  if (!ability.reloadFillClip || ability.currentAmmoClipCount < 1) return false;
  ability.reloadInterrupted = true;
  return true;
}

bool IsLoaded(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.useEquippedWeaponAmmo ? !originator->EquippedWeaponReloadRequired() : ClipCanFire(ability)) return true;
  LogDiagnostic(originator, "{} needs reloading", ability.name);
  if (ability.scrollAbility) LogOnScreen(originator, LoggingType::AmmoInformation, "{} needs reloading.", ability.name);
  return false;
}

/// Whether the input that fires the ability while it is held is still down.
bool TriggerStillHeld(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (!originator->CanActivateAbilitiesFromTriggers()) return false;
  if (ability.scrollAbility) {
    return ability.IsCurrentScrollAbilityFor(originator) &&
           originator->CurrentScrollAbilityActivationButtonPressed(false);
  }
  return ability.triggerType == TriggerType::Input &&
         ability.ButtonPressed(originator, AbilityButtonPressState::AbilityTrigger, AbillityButtonPressType::Hold);
}

}  // namespace

// The order matters: several of these tests consume input, set targets, interrupt or write to the logs.
bool Tarq_Ability::CanActivate(const EntityPtr& originator, bool ignoreTriggerCheck,
                               bool ignoreActivationPermittedChecks, bool ignoreComboCheck) {
  // A held toggle ends when its key is let go, which is no press; an on-off one ends by the press, which it spends.
  const bool toggledOff = ToggleOff(originator, false);
  toggleOffSpentPress = toggledOff && abilityToggle == AbilityToggle::OnOff;
  // A trigger that fires while held would switch the toggle straight back on: the hold that switched it off is spent.
  if (toggledOff) {
    toggleOffAwaitsRelease = onKeyDown;
    return false;
  }
  if (toggleOffAwaitsRelease) {
    toggleOffAwaitsRelease = TriggerStillHeld(*this, originator);
    if (toggleOffAwaitsRelease && !ignoreTriggerCheck && !autoCast) return false;
  }
  if (!autoCast && originator->IsWeaponBlocking()) return false;
  if (!ignoreTriggerCheck && !Triggered(originator) && !ScrollAbilityTriggered(originator)) return false;

  if (!isPrimed() || !originator->gameObject()) return false;
  if (!ActivationForced(originator) && !ignoreActivationPermittedChecks && !originator->abilityActivationPermitted()) {
    return false;
  }
  if (requireCrossHairOverride && !originator->crosshairOverrideActive()) return false;
  if (!CorrectElevation(originator) || RestrictedByHit(originator)) return false;

  if (!TargetExists(originator) || !HasSurroundingObjects(*this, originator)) return false;
  if (!CanPay(*this, originator)) return false;
  if (UseAmmo && (!HasAmmo(*this, originator) || !IsLoaded(*this, originator))) return false;
  return ignoreComboCheck || !IsComboBlocked(originator, false, false);
}

bool Tarq_Ability::CorrectElevation(const EntityPtr& originator) const {
  if (LandOrAir == AbilityLandOrAir::LandOrAir) return true;
  const float height = Tarq_Utilities::EntityDistanceFromGround(originator->gameObject());
  return LandOrAir == AbilityLandOrAir::Land ? height <= kHighestOnLand : height >= airAbilityDistanceFromGround;
}

bool Tarq_Ability::RestrictedByHit(const EntityPtr& originator) const {
  return !castableDuringHitPrevention && originator->abilityActivationHitRestricted();
}

}  // namespace tarq
