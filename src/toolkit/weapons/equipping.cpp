// What drawing, stowing, dropping, enabling and disabling a weapon do to its owner.

#include <utility>

#include "engine/animation/ik_goal.h"
#include "engine/scene/scene.h"
#include "toolkit/animation/animation_targets.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

// Seconds
constexpr float kShortestDrop = 0.1F;
// Used for toggles that neither draw nor stow.
constexpr float kOtherToggleDuration = 1;

/// The runners of one kind, and the switch by which a clip override asks to be installed on them.
struct OverridePlace {
  AnimationTargets runners;
  // A pointer to member lets one loop filter the entries for three places, each by its own switch.
  bool AnimatorClipRunnerOverride::*wanted;
};

// The position of the true value picks the place: entity, scroll graphic, weapon. An entry with
// several switches set is installed in each of those places.
constexpr OverridePlace kOverridePlaces[] = {
    {{true, false, false}, &AnimatorClipRunnerOverride::animationRunnerOnEntity},
    {{false, true, false}, &AnimatorClipRunnerOverride::animationRunnerOnScrollGraphic},
    {{false, false, true}, &AnimatorClipRunnerOverride::animationRunnerOnWeapon},
};

void SetSpeedAndClipOverrides(Weapon& weapon, const EntityPtr& owner, bool held) {
  if (!weapon.useWeaponAnimatorOverrides) return;
  // Putting the weapon away passes 0, which takes back the speed change made by the draw. This
  // happens even when the clip overrides below are left out.
  owner->SetWeaponMovementSpeed(held ? weapon.weaponMoveSpeedModification : 0);
  if (weapon.overrideWithBVCharacterState) return;

  for (const OverridePlace& place : kOverridePlaces) {
    // A copy, because the filter erases the entries not meant for this place and the weapon's own
    // list must stay whole.
    std::vector<AnimatorClipRunnerOverride> overrides = weapon.weaponAnimatorClipRunnerOverrides;
    std::erase_if(overrides, [&](const AnimatorClipRunnerOverride& entry) { return !(entry.*place.wanted); });
    // If no entry asks for this place, its runners are neither given overrides nor cleared.
    if (overrides.empty()) continue;
    for (const RunnerHandle& runner : place.runners.Runners(owner, nullptr, &weapon)) {
      if (held) {
        runner->AddAnimatorClipOverrides(overrides);
      } else {
        runner->ClearAnimatorClipOverrides();
      }
    }
  }
}

void SetHands(const Weapon& weapon, const EntityPtr& owner, bool held) {
  const auto setHand = [&](IkGoal goal, WeaponIKTargetType type, const Tarq_GameObjectReference& onObject,
                           const std::string& onTag, float weight, float transitionSpeed) {
    // Releasing does not look at the target type, so a goal is removed whatever the settings say
    // by then.
    if (!held) {
      owner->RemoveIKTarget(goal);
    } else if (type == WeaponIKTargetType::OnObject) {
      owner->SetIKTarget(goal, onObject.GameObject(), weight, transitionSpeed);
    } else if (type == WeaponIKTargetType::OnSelfTag) {
      owner->SetIKTarget(goal, Tarq_Utilities::TraverseObjectForTag(owner, onTag, true, true), weight, transitionSpeed);
    }
  };
  setHand(IkGoal::LeftHand, weapon.weaponLeftHandIKTargetType, weapon.weaponLeftHandIKOnObject,
          weapon.weaponLeftHandIKOnTag, weapon.weaponLeftHandIKWeight, weapon.weaponLeftHandIKTransitionSpeed);
  setHand(IkGoal::RightHand, weapon.weaponRightHandIKTargetType, weapon.weaponRightHandIKOnObject,
          weapon.weaponRightHandIKOnTag, weapon.weaponRightHandIKWeight, weapon.weaponRightHandIKTransitionSpeed);
}

void SetNamedObjects(const Weapon& weapon, const EntityPtr& owner, bool held) {
  if (!weapon.weaponToggleObjectsOnEquipStateChange || !owner->gameObject()) return;
  for (const std::string& name : weapon.weaponToggleGameObjectNames) {
    // A child of the owner comes before an object of the same name elsewhere in the scene. A name
    // found in neither place is skipped.
    ObjectHandle found = owner->gameObject()->FindChild(name);
    if (!found) found = Scene::Find(name);
    if (found) found->SetActive(held);
  }
}

// The model routines run on the host side by side; the wait in ToggleWeapon does not depend on
// when they finish.
void MoveModels(const Weapon& weapon, const EntityPtr& owner, WeaponState state, bool quick) {
  for (const WeaponObjPtr& entry : weapon.weaponGraphics) {
    Tarq_Utilities::RunOnHost(entry->ToggleGraphic(owner, state, quick));
  }
}

float DurationOf(const Weapon& weapon, WeaponState state) {
  if (state == WeaponState::Equip) return weapon.enableDuration;
  return state == WeaponState::UnEquip ? weapon.disableDuration : kOtherToggleDuration;
}

// The two restrictions are independent. Movement stops for the length of the toggle, while
// abilities are held back for a duration of their own.
void KeepOwnerBusy(const Weapon& weapon, const EntityPtr& owner, float duration) {
  if (weapon.weaponSwitchTemporarilyDisableMovement) {
    Tarq_Utilities::RunOnHost(owner->StopMovementForDuration(duration, true,
                                                             weapon.weaponSwitchDisableMovementFreezePosition,
                                                             weapon.weaponSwitchDisableMovementDisableComponents));
  }
  if (weapon.weaponSwitchTemporarilyDisableAbilityActivation) {
    owner->TemporarilyDisableAbilityActivation(weapon.disableAbilityActivationDuration);
  }
}

}  // namespace

// Works in two halves around the wait. Drawn state, models and animations change at once; hands,
// abilities, named objects and displays follow when the duration is over. The weapon can be let go
// in between, so a draw checks isDrawn again before it goes on.
Routine Weapon::ToggleWeapon(EntityPtr originator, WeaponState weaponToggleType, bool quickToggle) {
  const bool held = weaponToggleType == WeaponState::Equip;
  const bool switches = held || weaponToggleType == WeaponState::UnEquip;
  const float duration = DurationOf(*this, weaponToggleType);

  SetWeaponAmmoClipCount();
  if (switches) {
    // Comes before the wait so that a drop or disable during it finds the weapon drawn and undoes
    // the draw through LetGo.
    SetDrawn(originator, held);
    MoveModels(*this, originator, weaponToggleType, quickToggle);
    if (useWeaponEquipAnimations) {
      Animate(originator, weaponToggleType, WeaponAnimationType::StartAndStop, !quickToggle);
    }
  }
  KeepOwnerBusy(*this, originator, duration);

  if (!quickToggle) co_await WaitSeconds(duration);
  // LetGo has already released the hands and hidden the displays; going on would bring them back
  // for a weapon no longer held.
  if (held && !isDrawn) co_return;  // dropped or disabled meanwhile

  if (switches) SetHands(*this, originator, held);
  AbilityGroupToggleHandler(originator, weaponToggleType);
  AbilitiesToggleHandler(originator, weaponToggleType);
  // The second check is needed because switching groups can end in Disable, after which the steps
  // below would show again what LetGo has just hidden.
  if (held && !isDrawn) co_return;  // disabled by one of the groups that it switched

  if (switches) SetNamedObjects(*this, originator, held);
  // Counterpart of the interruption that SetDrawn marks when a weapon leaves the hand during a
  // reload.
  if (held) ResumeReloading(originator);
  UIToggleHandler(originator, weaponToggleType);
  DisplayAmmoOnGUI(originator, held);
}

void Weapon::SetDrawn(const EntityPtr& originator, bool drawn) {
  // The exchange runs first, so isDrawn takes its new value in either direction. putAway is true
  // only for a real change: drawn to not drawn gives true, while not drawn to not drawn gives
  // false.
  const bool putAway = std::exchange(isDrawn, drawn) && !drawn;
  if (!drawn && weaponIsReloading) weaponReloadInterrupted = true;
  // Only the weapon in the hand hears of the end of aiming, so one that leaves the hand while its owner aims ends its
  // own aim animations.
  if (putAway) ToggleCrosshairOverrideAnimation(originator, false);
  SetSpeedAndClipOverrides(*this, originator, drawn);
}

// Puts the weapon out of the hand at once, without the wait of ToggleWeapon. Models and abilities
// are left to the caller.
void Weapon::LetGo(const EntityPtr& originator) {
  // Stands before the isDrawn test so that the protection and stat changes of a block are undone
  // even if the weapon no longer counts as drawn.
  EndBlock(originator);
  if (!isDrawn) return;
  SetDrawn(originator, false);
  SetHands(*this, originator, false);
  SetNamedObjects(*this, originator, false);
  UIToggleHandler(originator, WeaponState::UnEquip);
  DisplayAmmoOnGUI(originator, false);
}

// Returns the seconds the drop takes, or 0 if this weapon cannot be dropped.
float Weapon::DropWeapon(const EntityPtr& originator) {
  if (!enableWeaponDrop) return 0;
  // DeleteWeapon may release the owner's hold on this weapon, yet weaponDropDuration is still read
  // afterwards. The weapon must already be held by a shared pointer, or shared_from_this throws.
  const WeaponPtr keepAlive = shared_from_this();
  // A drop that took no time, or less, or one that is no number, would leave the weapon it let go of recorded as the
  // one in the hand, with no other drawn in its place.
  if (!(weaponDropDuration > 0)) weaponDropDuration = kShortestDrop;

  // With None the weapon stays enabled and is only stowed, its models moved quickly. Other actions
  // disable it, without a new setup of the owner in the middle of the drop.
  if (weaponDropAction == WeaponDropAction::None) {
    LetGo(originator);
    MoveModels(*this, originator, WeaponState::UnEquip, true);
  } else {
    Disable(originator, false);
  }
  Animate(originator, WeaponState::Drop, WeaponAnimationType::StartAndStop);
  if (useWeaponDropObject) Tarq_Utilities::RunOnHost(ActivateGraphic(originator, WeaponGraphicType::WeaponDropObject));
  AbilitiesToggleHandler(originator, WeaponState::Drop);
  AbilityGroupToggleHandler(originator, WeaponState::Drop);
  UIToggleHandler(originator, WeaponState::Drop);
  if (weaponDropAction == WeaponDropAction::DeleteWeapon) {
    // Once off the list the weapon is out of reach of its owner's clearing: its copies go now. What it dropped stays
    // where it lies for the rest of its time.
    GiveUpDroppedObject();
    // GiveUpDroppedObject has to come first: this call destroys whatever copy is still in the drop
    // slot.
    ClearObjectPools();
    originator->DeleteWeapon(weaponID);
  }
  return weaponDropDuration;
}

Routine Weapon::Enable(float delay, EntityPtr originator, bool runSetup, bool equipWeapon) {
  if (delay > 0) co_await WaitSeconds(delay);
  // The owner may have gone during the delay.
  if (!originator->gameObject()) co_return;
  weaponEnabled = true;
  CreateObjectPools();
  // An ID of -1 names no weapon to equip.
  if (runSetup) originator->SetupWeaponsAndScrollAbilities(equipWeapon ? weaponID : -1, true);
}

void Weapon::Disable(const EntityPtr& originator, bool runSetup) {
  weaponEnabled = false;
  LetGo(originator);
  DisableWeaponGraphics();
  if (runSetup) originator->SetupWeaponsAndScrollAbilities(-1, true);
}

// Compares the object itself, not its ID, so another instance with the same weaponID does not
// count.
bool Weapon::IsCurrentlyEquippedBy(const EntityPtr& originator) const {
  return weaponEnabled && originator && originator->currentEquippedWeapon().get() == this;
}

std::string Weapon::GetEquipKey() const {
  return enableWeaponOnInput ? INPUT_BINDING(*this, weaponEnable).Label() : "";
}

// The state makes no difference; the key read is the one bound to weaponEnable.
bool Weapon::ButtonPressed(const EntityPtr& originator, WeaponButtonPressState /*state*/) const {
  return INPUT_BINDING(*this, weaponEnable).WentDown(originator->inputManager());
}

bool Weapon::EquipWeaponTriggered(const EntityPtr& originator) {
  if (!weaponEnabled) return false;
  // The exchange uses the request up, so it triggers once. On a disabled weapon the method returns
  // earlier and the request stays set until the weapon is enabled.
  if (std::exchange(inspectorEquipWeapon, false)) return true;
  return enableWeaponOnInput && ButtonPressed(originator, WeaponButtonPressState::EnableWeapon);
}

}  // namespace tarq
