// Which weapon is equipped. Every change passes the guard of ToggleWeapon, which always runs on the controller, even
// when the routine that asks for it runs on the shared host.

#include "engine/core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

bool TakesPartInCycling(const WeaponPtr& weapon) { return weapon->IsEnabled() && weapon->enableWeaponOnCycle; }

RoutineHandle StartToggle(Tarq_Controller& controller, WeaponPtr weapon, WeaponState state, bool quick) {
  return controller.StartRoutine(controller.ToggleWeapon(std::move(weapon), state, quick));
}

/// A record that an import replaced meanwhile gives way to its replacement; one that was deleted stays as it is.
WeaponPtr StillListed(Tarq_Controller& controller, WeaponPtr weapon) {
  if (!weapon || ListHas(controller.CurrentWeapons(), weapon)) return weapon;
  WeaponPtr listed = controller.FindWeapon(weapon->weaponID);
  return listed ? listed : weapon;
}

Routine Exchange(Handle<Tarq_Controller> controller, WeaponPtr target, bool quick) {
  // A load stops the stowing, and the drawing would then go on over the loaded weapon.
  const int restorationsAtStart = controller->restorations;
  // Going into the stance puts the weapon away only after the scroll ability, so it may still be in the hand.
  const WeaponPtr current = controller->CurrentEquippedWeapon();
  if (!controller->inIdleMode || (current && current->isDrawn)) {
    RoutineHandle stowing = StartToggle(*controller, current, WeaponState::UnEquip, quick);
    co_await stowing;
  }
  if (!controller || !controller->live() || controller->restorations != restorationsAtStart) co_return;
  // So does a reload, which stops the putting away and sets the old weapon up in the hand again.
  if (current && current->isDrawn) co_return;
  target = StillListed(*controller, std::move(target));
  if (!target || !target->IsEnabled()) co_return;
  RoutineHandle drawing = StartToggle(*controller, target, WeaponState::Equip, quick);
  co_await drawing;
}

/// These two answer the routine that does the work, or an empty one when there is nothing to do.
Routine SwitchTo(Tarq_Controller& controller, const WeaponPtr& target, bool quick) {
  if (!target || !target->IsEnabled() || target == controller.CurrentEquippedWeapon()) return {};
  return Exchange(controller, target, quick);
}

Routine Cycle(Tarq_Controller& controller, int step, bool quick) {
  // With a single weapon to hand there is nothing to cycle to, even when none is drawn.
  if (controller.NoOfEnabledWeapons() < 2) return {};
  const WeaponPtr current = controller.CurrentEquippedWeapon();
  return Exchange(controller, FindNeighbour(controller.CurrentWeapons(), current, step, TakesPartInCycling), quick);
}

/// The requested weapon, else the first that is enabled.
WeaponPtr ChooseWeapon(Tarq_Controller& controller, int requestedID) {
  WeaponPtr requested = requestedID >= 0 ? controller.FindWeapon(requestedID) : nullptr;
  if (requested && requested->IsEnabled()) return requested;
  return FindFirst(controller.CurrentWeapons(), [](const WeaponPtr& weapon) { return weapon->IsEnabled(); });
}

}  // namespace

WeaponPtr Tarq_Controller::CurrentEquippedWeapon() {
  const WeaponPtr& cached = _currentEquippedWeapon;
  if (!cached && currentEquippedWeaponID < 0) return nullptr;
  const WeaponList& weapons = CurrentWeapons();
  const bool matches = cached && cached->weaponID == currentEquippedWeaponID;
  if (matches && ListHas(weapons, cached)) return cached;

  // A record that was replaced gives way to its replacement; one that was deleted stays equipped.
  WeaponPtr listed = FindWeapon(currentEquippedWeaponID);
  if (matches && !listed) return cached;
  if (const WeaponPtr replaced = std::exchange(_currentEquippedWeapon, listed)) replaced->LetGo(meEntity);
  return listed;
}

void Tarq_Controller::SetCurrentEquippedWeapon(WeaponPtr weapon) {
  if (const WeaponPtr previous = _currentEquippedWeapon; previous && previous != weapon) previous->EndBlock(meEntity);
  currentEquippedWeaponID = weapon ? weapon->weaponID : -1;
  _currentEquippedWeapon = std::move(weapon);
}

Routine Tarq_Controller::ToggleWeapon(WeaponPtr weapon, WeaponState toggleType, bool quickToggle) {
  if (!weapon || weaponBeingToggled || isCurrentlyWeaponParrying()) co_return;
  if (const WeaponPtr equipped = CurrentEquippedWeapon()) equipped->EndBlock(meEntity);
  if (toggleType == WeaponState::Equip) {
    SetCurrentEquippedWeapon(weapon);
    if (inIdleMode) {
      StartRoutine(SwitchIdleMode(false));  // comes back here for the equip, so the guard must stay open
      co_return;
    }
  }

  weaponBeingToggled = true;
  LogToBoth(meEntity, LoggingType::WeaponInformation, "{} {}ping {}", name(), engine::EnumName(toggleType),
            weapon->weaponName);
  auto toggling = weapon->ToggleWeapon(meEntity, toggleType, quickToggle);
  co_await toggling;
  weaponBeingToggled = false;

  // An import during the draw puts a fresh copy in the weapon's place, and the copy's own draw met the guard: the copy
  // takes the hand at once, or the entity would hold a weapon that is no longer its own.
  const WeaponPtr replacement = StillListed(*this, weapon);
  if (toggleType != WeaponState::Equip || replacement == weapon || replacement != CurrentEquippedWeapon()) co_return;
  weapon->LetGo(meEntity);
  RoutineHandle drawing = StartToggle(*this, replacement, WeaponState::Equip, true);
  co_await drawing;
}

Routine Tarq_Controller::SetupWeapons(int equipWeaponID, bool quickToggle) {
  const WeaponList weapons = CurrentWeapons();
  if (weapons.empty()) co_return;

  for (const WeaponPtr& weapon : weapons) {
    if (!weapon->IsEnabled()) {
      if (weapon->isDrawn) weapon->Disable(meEntity, false);  // a load has switched it off in the hand
    } else if (weapon != CurrentEquippedWeapon()) {
      RoutineHandle stowing = StartToggle(*this, weapon, WeaponState::UnEquip, true);
      co_await stowing;
    }
  }

  const WeaponPtr previous = CurrentEquippedWeapon();
  const bool usable = previous && previous->IsEnabled();
  if (!usable || equipWeaponID >= 0) SetCurrentEquippedWeapon(ChooseWeapon(*this, equipWeaponID));
  if (usable && previous != CurrentEquippedWeapon()) {
    RoutineHandle stowing = StartToggle(*this, previous, WeaponState::UnEquip, true);
    co_await stowing;
  }
  StartToggle(*this, CurrentEquippedWeapon(), inIdleMode ? WeaponState::UnEquip : WeaponState::Equip, quickToggle);
}

Routine Tarq_Controller::EquipWeapon(int weaponID, bool quickToggle) {
  auto switching = SwitchTo(*this, FindWeapon(weaponID), quickToggle);
  co_await switching;
}

Routine Tarq_Controller::EquipWeapon(std::string weaponName, bool quickToggle) {
  auto switching = SwitchTo(*this, FindWeapon(weaponName), quickToggle);
  co_await switching;
}

Routine Tarq_Controller::EquipWeapon(WeaponPtr weapon) {
  auto switching = SwitchTo(*this, weapon, false);
  co_await switching;
}

Routine Tarq_Controller::EquipNextWeapon(bool quickToggle) {
  auto cycling = Cycle(*this, 1, quickToggle);
  co_await cycling;
}

Routine Tarq_Controller::EquipPreviousWeapon(bool quickToggle) {
  auto cycling = Cycle(*this, -1, quickToggle);
  co_await cycling;
}

Routine Tarq_Controller::UnEquipCurrentEquippedWeapon(bool quickToggle) {
  // A switch under way would refuse the stowing and then finish with its weapon drawn and none recorded. A load
  // meanwhile sets up its own weapon, which this must not put away.
  const int restorationsAtStart = restorations;
  while (weaponBeingToggled) {
    co_await WaitNextFrame();
    if (!live() || restorations != restorationsAtStart) co_return;
  }
  const WeaponPtr weapon = CurrentEquippedWeapon();
  SetCurrentEquippedWeapon(nullptr);
  if (!weapon || !weapon->IsEnabled()) co_return;
  RoutineHandle stowing = StartToggle(*this, weapon, WeaponState::UnEquip, quickToggle || inIdleMode);
  co_await stowing;
}

Routine Tarq_Controller::DropCurrentWeapon(bool skipNextWeaponEquip) {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  if (!allowWeaponDrop || !weapon) co_return;
  if (restrictDropWeaponCount && NoOfEnabledWeapons() <= restrictDropWeaponIfWeaponCountLessOrEqualTo) co_return;
  if (inIdleMode) StartRoutine(SwitchIdleMode(true));

  const float seconds = weapon->DropWeapon(meEntity);
  if (seconds <= 0) co_return;
  // Switching the weapon's groups off may have set the weapons up again, and equipped another already.
  if (const WeaponPtr equipped = CurrentEquippedWeapon(); equipped && equipped != weapon) co_return;
  SetCurrentEquippedWeapon(nullptr);
  // Started from the facade this waits on the shared host, which a load does not stop; the loaded weapon then stays.
  const int restorationsAtDrop = restorations;
  co_await WaitSeconds(seconds);
  if (skipNextWeaponEquip || !live() || restorations != restorationsAtDrop) co_return;
  // A weapon may have been picked meanwhile; an equip records its weapon as it begins, so this also sees one under way.
  if (!CurrentEquippedWeapon()) StartRoutine(EquipNextWeapon(false));
}

void Tarq_Controller::WeaponWatcher() {
  if (!CanActivateAbilitiesFromTriggers() || inIdleMode || CurrentWeapons().empty() || weaponBeingToggled) return;
  const auto pressed = [this](ControllerButtonPressState action) {
    return ButtonPressed(action, ControllerButtonPressType::Press);
  };

  if (nextWeapon && pressed(ControllerButtonPressState::NextWeapon)) StartRoutine(EquipNextWeapon(false));
  if (previousWeapon && pressed(ControllerButtonPressState::PreviousWeapon)) StartRoutine(EquipPreviousWeapon(false));
  // NOLINTNEXTLINE(modernize-loop-convert): an equip can change the list
  for (std::size_t i = 0; i < CurrentWeapons().size(); ++i) {
    if (CurrentWeapons()[i]->EquipWeaponTriggered(meEntity)) StartRoutine(EquipWeapon(CurrentWeapons()[i]));
  }
  if (pressed(ControllerButtonPressState::DropCurrentWeapon)) StartRoutine(DropCurrentWeapon(false));
}

}  // namespace tarq
