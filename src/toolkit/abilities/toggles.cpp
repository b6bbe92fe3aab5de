#include <algorithm>
#include <utility>

#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"

namespace tarq {

namespace {

/// A scroll ability that bars all others cannot stay on once another has been scrolled to.
bool WasScrolledAway(const Tarq_Ability& ability, const EntityPtr& originator) {
  const bool staysOn = ability.canCastWhenToggled && ability.abilityToggle != AbilityToggle::Hold;
  return ability.scrollAbility && !staysOn && !ability.IsCurrentScrollAbilityFor(originator);
}

/// Another toggle that bars all others, which is still on, keeps the bar when this one ends.
bool AnotherBarsOthers(const Tarq_Ability& ability, const EntityPtr& originator) {
  return std::ranges::any_of(originator->CurrentAbilities(), [&ability](const AbilityPtr& other) {
    return other.get() != &ability && !other->canCastWhenToggled && other->isToggled();
  });
}

}  // namespace

bool Tarq_Ability::isToggled() const { return toggled && std::ranges::any_of(toggledAbilityObj, IsActive); }

void Tarq_Ability::ToggleOn(const EntityPtr& originator, ObjectHandle abilityObj) {
  toggled = true;
  toggledAbilityObj.push_back(std::move(abilityObj));
  if (!canCastWhenToggled) originator->ToggledAbilityRestrictsAbilityActivation(true);
  LogOnScreen(originator, LoggingType::AbilityActivation, "{} toggled on", name);
}

// The cancel and a held key let go end a toggle that needs the aim though the aim was let go first: it would otherwise
// stay on, deaf to them, until the next aim. A press that switches it off counts only during the aim, as the one that
// switched it on did.
bool Tarq_Ability::ToggleOffTriggered(const EntityPtr& originator) {
  if (std::exchange(autoCast, false) || originator->CancelTriggered()) return true;
  // The keyboard is the player's: a fighter that may not read triggers holds no key and presses none.
  if (!originator->CanActivateAbilitiesFromTriggers()) return abilityToggle == AbilityToggle::Hold;

  const bool current = IsCurrentScrollAbilityFor(originator);
  const auto trigger = [&](AbillityButtonPressType how) {
    return ButtonPressed(originator, AbilityButtonPressState::AbilityTrigger, how);
  };
  switch (abilityToggle) {
    case AbilityToggle::Hold:
      if (current) return !originator->CurrentScrollAbilityActivationButtonPressed(false);
      return !scrollAbility && !trigger(AbillityButtonPressType::Hold);
    case AbilityToggle::OnOff:
      if (requireCrossHairOverride && !originator->crosshairOverrideActive()) return false;
      return (current && originator->CurrentScrollAbilityActivationButtonPressed(true)) ||
             trigger(AbillityButtonPressType::Press);
    case AbilityToggle::Off: break;
  }
  return false;
}

bool Tarq_Ability::ToggleOff(const EntityPtr& originator, bool forceToggleOff) {
  // Each object that is ended below comes back here with force, and then finds nothing left to do.
  if (!toggled) return false;
  if (!forceToggleOff && !(isToggled() && (ToggleOffTriggered(originator) || WasScrolledAway(*this, originator)))) {
    return false;
  }

  toggled = false;
  HandBackAll(*this, initiatingObjs);
  for (const ObjectHandle& object : std::exchange(toggledAbilityObj, {})) {
    if (IsActive(object)) DestroyAbility(object);
  }
  LogOnScreen(originator, LoggingType::AbilityActivation, "{} toggled off", name);
  ReleaseToggleHold(*this, originator);
  if (!canCastWhenToggled) {
    originator->ToggledAbilityRestrictsAbilityActivation(AnotherBarsOthers(*this, originator));
  }
  return true;
}

}  // namespace tarq
