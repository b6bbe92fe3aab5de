// When the equipped weapon may block or parry, and the answers that a hit asks for.

#include "engine/core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

// The gate shared by StartWeaponBlocking and ActivateWeaponParry. Both use the equipped weapon
// afterwards without a null test of their own, so the weapon check has to stay here. A block or
// parry in progress also closes the gate, so neither can begin during the other.
bool IsFreeToDefend(Tarq_Controller& controller) {
  const WeaponPtr weapon = controller.CurrentEquippedWeapon();
  return weapon && !controller.inIdleMode && controller.AbilityActivationPermitted() && !weapon->IsWeaponBlocking() &&
         !weapon->IsWeaponParrying() && !controller.hitRestrictsAbilityActivation &&
         controller.activeMeleeAbilities.empty() && !controller.weaponBeingToggled;
}

// The format puts no spaces around the outcome, so callers pass them within it, as in " parried ".
// An absent attacker is logged with an empty name.
void LogDefence(Tarq_Controller& controller, LoggingType kind, std::string_view outcome, const EntityPtr& attacker,
                AbilityType abilityType) {
  const ObjectHandle attackerObject = attacker ? attacker->gameObject() : nullptr;
  const std::string attackerName = attackerObject ? attackerObject->name() : "";
  LogToBoth(controller.meEntity, kind, "{}{}{} {} ability", controller.name(), outcome, attackerName,
            engine::EnumName(abilityType));
}

}  // namespace

bool Tarq_Controller::isCurrentlyWeaponParrying() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon && weapon->IsWeaponParrying();
}

bool Tarq_Controller::isCurrentlyWeaponBlocking() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  return weapon && weapon->IsWeaponBlocking();
}

bool Tarq_Controller::IsWeaponBlocking() { return isCurrentlyWeaponBlocking(); }

void Tarq_Controller::WeaponBlockAndParryWatcher() {
  if (CurrentWeapons().empty()) return;
  const bool takesInput = CanActivateAbilitiesFromTriggers();

  if (enableWeaponBlock) {
    // An automatic block counts as a held button, so it goes through the same start and stop as a
    // player's.
    const bool wanted =
        autoWeaponBlock || ButtonPressed(ControllerButtonPressState::WeaponBlock, ControllerButtonPressType::Hold);
    const bool blocking = isCurrentlyWeaponBlocking();
    // Returns whether or not the block could begin, so a parry press is not looked at in this
    // call. An automatic block may start even while triggers are not accepted.
    if (wanted && !blocking && (takesInput || autoWeaponBlock)) return StartWeaponBlocking();
    // Does not ask takesInput, so letting go of the button ends a block even while new input is
    // barred.
    if (!wanted && blocking) return StopWeaponBlocking();
  }
  // A press during a block can get this far, but IsFreeToDefend then turns it down.
  if (takesInput && enableWeaponParry &&
      ButtonPressed(ControllerButtonPressState::WeaponParry, ControllerButtonPressType::Press)) {
    ActivateWeaponParry();
  }
}

void Tarq_Controller::StartWeaponBlocking() {
  // The disabled flag holds back automatic blocks as well as the player's, since both start here.
  if (!IsFreeToDefend(*this) || weaponBlockingDisabled) return;
  CurrentEquippedWeapon()->ToggleWeaponBlock(meEntity, WeaponState::Block, false);
}

void Tarq_Controller::StopWeaponBlocking() {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  if (weapon && !inIdleMode) weapon->EndBlock(meEntity);
}

void Tarq_Controller::ActivateWeaponParry() {
  if (!IsFreeToDefend(*this) || weaponParryingDisabled) return;
  StartRoutine(CurrentEquippedWeapon()->ActivateWeaponParry(meEntity));
}

Routine Tarq_Controller::PreventWeaponBlockingForDuration(float duration) {
  weaponBlockingDisabled = true;
  // Lifts the ban when the routine ends, and also if it is destroyed during the wait.
  const engine::ScopeExit lift([this] { weaponBlockingDisabled = false; });
  co_await WaitSeconds(duration);
}

Routine Tarq_Controller::PreventWeaponParryForDuration(float duration) {
  weaponParryingDisabled = true;
  const engine::ScopeExit lift([this] { weaponParryingDisabled = false; });
  co_await WaitSeconds(duration);
}

Routine Tarq_Controller::RefreshWeaponBlocking(float delay) {
  // The hold comes back once the reaction to the latest blocked hit is over: an earlier hit's would cut it short.
  const int refresh = ++weaponBlockRefreshes;
  if (delay > 0) co_await WaitSeconds(delay);
  // A later hit has raised the counter during the wait. If hit 1 waits one second and hit 2 lands
  // after half of it, the counter is 2 when the first routine wakes, so that one leaves and the
  // second restores the hold.
  if (refresh != weaponBlockRefreshes) co_return;
  // Fetched after the wait, because the equipped weapon may have changed in the meantime.
  if (const WeaponPtr weapon = CurrentEquippedWeapon()) {
    // Applies the state the weapon is in now, so a block that ended during the reaction is not
    // brought back.
    weapon->ToggleWeaponBlock(meEntity, weapon->IsWeaponBlocking() ? WeaponState::Block : WeaponState::UnBlock, true);
  }
}

Routine Tarq_Controller::ActivateAutoWeaponBlock(float duration, float cooldown) {
  autoWeaponBlock = true;
  // Without a positive duration the automatic block stays on after this routine ends. The return
  // must come before the ScopeExit below, which would otherwise clear the flag at once.
  if (duration <= 0) co_return;
  const engine::ScopeExit release([this] { autoWeaponBlock = false; });
  co_await WaitSeconds(duration);
  // The ban follows a block that ran its full time; with a cooldown of 5 it lasts five seconds.
  // Once the flag is released, WeaponBlockAndParryWatcher ends the block unless the button is
  // held.
  if (cooldown > 0) StartRoutine(PreventWeaponBlockingForDuration(cooldown));
}

bool Tarq_Controller::ActivateCurrentEquippedWeaponParryHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                                Vector3 abilityHitPoint, bool ignoreWeaponParry) {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  if (!weapon || weaponParryingDisabled) return false;
  // Whether the hit is parried is left to the weapon; this method does not test IsWeaponParrying
  // first. A refusal is not logged.
  if (!weapon->ActivateParryHandler(meEntity, blockedEntity, abilityType, abilityHitPoint, ignoreWeaponParry)) {
    return false;
  }
  LogDefence(*this, LoggingType::ParryInformation, " parried ", blockedEntity, abilityType);
  return true;
}

bool Tarq_Controller::ActivateCurrentEquippedWeaponBlockHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                                Vector3 abilityHitPoint, bool interruptWeaponBlock,
                                                                bool reduceWeaponBlockDurability) {
  const WeaponPtr weapon = CurrentEquippedWeapon();
  // Unlike the parry handler, this needs a block already in progress.
  if (!weapon || !weapon->IsWeaponBlocking()) return false;

  const float reaction = weapon->ActivateBlockHandler(meEntity, blockedEntity, abilityType, abilityHitPoint,
                                                      interruptWeaponBlock, reduceWeaponBlockDurability);
  // A negative reaction means the block broke. Zero or more means it held, and is the number of
  // seconds before RefreshWeaponBlocking restores the hold; zero restores it without a wait.
  const bool held = reaction >= 0;
  if (held) StartRoutine(RefreshWeaponBlocking(reaction));
  LogDefence(*this, LoggingType::BlockingInformation, held ? " blocked " : " blocking breaked due to ", blockedEntity,
             abilityType);
  return held;
}

void Tarq_Controller::ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction() {
  if (const WeaponPtr weapon = CurrentEquippedWeapon()) weapon->ActivateMeleeAttackReflectedReaction(meEntity);
}

}  // namespace tarq
