#include "engine/core/guard.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

void Tarq_Controller::CheckForIdleToggle() {
  if (!CanActivateAbilitiesFromTriggers()) return;
  if (ButtonPressed(ControllerButtonPressState::IdleToggle, ControllerButtonPressType::Press)) {
    StartRoutine(SwitchIdleMode(false));
  }
}

Routine Tarq_Controller::SwitchIdleMode(bool instant) {
  if (!enableIdleModeToggle || idleModeBeingToggled) co_return;
  idleModeBeingToggled = true;
  const engine::ScopeExit unlock([this] { idleModeBeingToggled = false; });
  if (!instant && idleToggleDelay > 0) co_await WaitSeconds(idleToggleDelay);

  const bool entering = !inIdleMode;
  // A block cannot be ended from inside the stance, nor an aim, whose key the stance no longer hears.
  if (entering) {
    StopWeaponBlocking();
    EndCrossHairOverride();
  }
  inIdleMode = entering;
  // Nor would a held toggle hear its key let go when the stance silences the ability pass.
  if (entering && !deactiveIdleModeOnAbilityInput) {
    for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) {
      if (ability->toggled && ability->abilityToggle == AbilityToggle::Hold) ability->ToggleOff(meEntity, true);
    }
  }
  // On the shared host, as every other line: one on the controller would never be hidden if it stopped meanwhile.
  if (logReadyToCastAgain) {
    Tarq_Utilities::RunOnHost(
        AddToAbilityLog(entering ? "Switching into Idle stance" : "Switching out of Idle stance"));
  }

  const AbilityPtr scrollAbility = CurrentScrollAbility();
  RoutineHandle scrollStep = StartRoutine(entering ? DisableScrollAbility(scrollAbility, !instant)
                                                   : EnableScrollAbility(scrollAbility, !instant));
  co_await scrollStep;

  // A switch of weapons under way, or an open parry window, would refuse the toggle: the switch would finish with its
  // weapon out in the stance or, still putting the old one away, leave the stance again to draw the new one, and the
  // window would leave the weapon drawn through the stance.
  while (weaponBeingToggled || isCurrentlyWeaponParrying()) {
    co_await WaitNextFrame();
    if (!live()) co_return;
  }
  const WeaponState weaponState = entering ? WeaponState::UnEquip : WeaponState::Equip;
  RoutineHandle weaponStep = StartRoutine(ToggleWeapon(CurrentEquippedWeapon(), weaponState, instant));
  co_await weaponStep;
}

Routine Tarq_Controller::ToggleIdleMode(bool enabled, bool instant) {
  if (enabled == inIdleMode) co_return;
  RoutineHandle switching = StartRoutine(SwitchIdleMode(instant));
  co_await switching;
}

}  // namespace tarq
