#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/entity/graphic_timers.h"
#include "toolkit/entity/text_map.h"
#include "toolkit/fwd.h"
#include "toolkit/weapons/block_stat_modifications.h"
#include "toolkit/weapons/weapon_enums.h"
#include "toolkit/weapons/weapon_obj.h"
#include "toolkit/weapons/weapon_settings.h"

namespace tarq {

/// What a weapon holds while it is in play. None of it is saved or copied.
struct WeaponRunState {
  ObjectHandle weaponDropObjectPool;  // the one drop object
  bool dropObjectOnItsWay = false;    // dropped, but its delay is not over
  RoutineHandle dropObjectTimer;      // ends the stay of the latest drop
  ObjectList weaponReloadPool;
  ObjectList weaponParryEffectPool;
  ObjectList weaponBlockEffectPool;
  GraphicTimers graphicTimers;

  ObjectHandle currentActiveWeaponReloadGraphic;
  bool weaponReloadRequired = false;
  bool weaponIsReloading = false;
  bool weaponReloadInterrupted = false;  // the running reload is to stop
  bool weaponReloadResumeDue = false;  // drawn again while the reload that its put-away cut off was still winding down

  bool isDrawn = false;             // from the start of an equip to the start of an unequip, a drop or being disabled
  bool isWeaponParrying = false;    // the parry window is open
  bool weaponParryPending = false;  // from a parry's press until its window closes or it gives up
  bool isWeaponBlocking = false;
};

/// Something an entity holds and fights with. Also known as Tarq_Controller::Weapon. `originator` is its owner.
class Weapon : public WeaponSettings, public WeaponRunState, public std::enable_shared_from_this<Weapon> {
 public:
  SETTINGS_OF(Weapon, WeaponSettings);

  using BlockStatModifications = tarq::BlockStatModifications;
  using WeaponAnimationType = tarq::WeaponAnimationType;
  using WeaponButtonPressState = tarq::WeaponButtonPressState;
  using WeaponDropAction = tarq::WeaponDropAction;
  using WeaponGraphicType = tarq::WeaponGraphicType;
  using WeaponIKTargetType = tarq::WeaponIKTargetType;
  using WeaponObj = tarq::WeaponObj;
  using WeaponPositionType = tarq::WeaponPositionType;

  Weapon();
  ~Weapon();

  /// A deep copy of the settings, with fresh run-time state.
  [[nodiscard]] WeaponPtr Clone() const;
  /// Name, ID and Description.
  TextMap GetWeaponDetails(const EntityPtr& originator) const;

  // Models and graphics

  void CreateObjectPools();
  void ClearObjectPools();
  void DisableWeaponGraphics();
  /// These three fill an empty pool, add one object to it, or else draw a free one from it.
  ObjectHandle CreateWeaponReloadingObjects(bool createOne);
  ObjectHandle CreateWeaponParryEffectObjects(bool createOne);
  ObjectHandle CreateWeaponBlockEffectObjects(bool createOne);
  ObjectHandle CreateWeaponDropObject(bool createOne);
  void ClearWeaponDropObject();
  /// Forgets and answers the drop object if it has been dropped, so that clearing the pools leaves it alone. Unless it
  /// is taken back, it goes when its time in the world is up.
  ObjectHandle GiveUpDroppedObject();
  /// With the timer of its stay, so that the next drop can stop it.
  void TakeBackDroppedObject(ObjectHandle dropped, RoutineHandle stayTimer);
  Routine ActivateGraphic(EntityPtr originator, WeaponGraphicType graphicType);
  /// One handle for each graphic entry, absent where the entry has no object.
  ObjectList GetWeaponGraphics() const;
  RunnerList GetWeaponAnimationRunners();
  AnimatorList GetWeaponAnimators();
  void ActivateWeaponTrail(float duration, float delay, int graphicIteration, const AbilityPtr& activatedAbility);
  void InterruptAllWeaponTrails();

  // Animations

  void StartAndStopAnimationRunner(WeaponState toggleType, RunnerHandle animationRunner,
                                   WeaponAnimationType animationType);
  Routine StartAndStopAnimation(WeaponState toggleType, Handle<Animator> animator, WeaponAnimationType animationType);
  void ToggleCrosshairOverrideAnimation(const EntityPtr& originator, bool enabled);
  /// The override that replaces the clip, or null. Do not keep it across a wait.
  const AnimatorClipRunnerOverride* ConvertClipIntoOverrideClip(Handle<AnimationClip> animationClip) const;

  // Enabling, equipping and dropping

  /// With `runSetup`, the owner then sets its weapons up again. The controller's EnableWeapon swaps the two flags.
  Routine Enable(float delay, EntityPtr originator, bool runSetup, bool equipWeapon);
  void Disable(const EntityPtr& originator, bool runSetup);
  bool IsEnabled() const { return weaponEnabled; }
  bool IsCurrentlyEquippedBy(const EntityPtr& originator) const;
  /// Equips or unequips; any other state only keeps the owner busy and calls the three handlers. A quick toggle has
  /// neither clips nor a wait.
  Routine ToggleWeapon(EntityPtr originator, WeaponState weaponToggleType, bool quickToggle);
  /// Ends the block and undoes at once what equipping did to the owner, the models aside.
  void LetGo(const EntityPtr& originator);
  void AbilitiesToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType);
  void AbilityGroupToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType);
  void UIToggleHandler(const EntityPtr& originator, WeaponState weaponToggleType);
  /// The equip input as a text for the player; empty when there is none.
  std::string GetEquipKey() const;
  bool ButtonPressed(const EntityPtr& originator, WeaponButtonPressState state) const;
  bool EquipWeaponTriggered(const EntityPtr& originator);
  /// Answers the seconds that the drop takes, or 0 when the weapon cannot be dropped.
  float DropWeapon(const EntityPtr& originator);

  // Ammunition

  /// Fills the first clip from the reserve, unless that has been done.
  void SetWeaponAmmoClipCount();
  bool HasAmmo() const;
  /// Also stops a unit-by-unit reload that has put something in the clip.
  bool ReloadRequired();
  /// With `adjustAmmoOnly` the reserve changes, otherwise the clip where there is one.
  void AdjustWeaponAmmo(int value, const EntityPtr& originator, bool adjustAmmoOnly);
  void SetWeaponAmmo(int value, const EntityPtr& originator);
  bool IsReloading() const { return weaponIsReloading; }
  Routine ReloadWeaponAmmo(EntityPtr originator);
  void DisplayAmmoOnGUI(const EntityPtr& originator, bool enabled);

  // Parrying and blocking. `parriedEntity` and `blockedEntity` are the attacker; a zero hit point means none.

  /// Opens the parry window and closes it again.
  Routine ActivateWeaponParry(EntityPtr originator);
  bool IsWeaponParrying() const { return isWeaponParrying; }
  /// True when the hit is parried.
  bool ActivateParryHandler(const EntityPtr& originator, const EntityPtr& parriedEntity, AbilityType abilityType,
                            Vector3 abilityHitPoint, bool ignoreWeaponParry);
  /// `state` is Block or UnBlock. A refresh only plays the animations again.
  void ToggleWeaponBlock(const EntityPtr& originator, WeaponState state, bool refresh);
  /// Ends the block, if there is one, whatever stance the owner is in.
  void EndBlock(const EntityPtr& originator);
  bool IsWeaponBlocking() const { return isWeaponBlocking; }
  /// The seconds that the reaction takes when the block holds, -1 when it breaks.
  float ActivateBlockHandler(const EntityPtr& originator, const EntityPtr& blockedEntity, AbilityType abilityType,
                             Vector3 abilityHitPoint, bool interruptWeaponBlock, bool reduceWeaponBlockDurability);
  void ActivateMeleeAttackReflectedReaction(const EntityPtr& originator);

 private:
  struct OneOffGraphic {
    ObjectHandle object;
    float delay = 0.0F;
    float duration = 0.0F;
  };

  OneOffGraphic TakeGraphic(WeaponGraphicType type);
  ObjectHandle PrepareDropObject();
  /// The weapon that uses this drop object: this one, or the copy that an import has put in its place. Null once it has
  /// been let go of.
  WeaponPtr DropObjectKeeper(const EntityPtr& originator, const ObjectHandle& dropped);
  /// Pools the drop object once its time is up, or destroys it if its weapon has let go of it meanwhile.
  Routine EndDropObjectStay(EntityPtr originator, ObjectHandle dropped, float duration);
  /// Plays the state's clip and parameter on every target that its switches name.
  void Animate(const EntityPtr& originator, WeaponState state, WeaponAnimationType form, bool withClip = true);

  void SetDrawn(const EntityPtr& originator, bool drawn);

  bool UsesClip() const { return UseWeaponAmmo && useWeaponReload; }
  bool CanReload() const;
  void ReloadIfAutomatic(const EntityPtr& originator);
  void ResumeReloading(const EntityPtr& originator);
  Routine FillClip(EntityPtr originator);
  /// One unit or one whole clip. True when there is more to load.
  bool LoadOnce(const EntityPtr& originator);
  void RefreshAmmoDisplay(const EntityPtr& originator);

  float PlayBlockReaction(const EntityPtr& originator);
};

}  // namespace tarq
