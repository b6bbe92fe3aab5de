#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/abilities/ability_settings.h"
#include "toolkit/abilities/ability_state.h"
#include "toolkit/abilities/additional_starting_position.h"
#include "toolkit/entity/ammo_clip.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/references.h"
#include "toolkit/entity/text_map.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A projectile, ray or strike, from the input that triggers it to the effects it applies.
/// `originator` is the entity that uses it. Its routines run on the shared host unless they say otherwise.
class Tarq_Ability : public AbilitySettings, public AbilityState, public std::enable_shared_from_this<Tarq_Ability> {
 public:
  SETTINGS_OF(Tarq_Ability, AbilitySettings);

  using AbilityActivationCompleteEventType = tarq::AbilityActivationCompleteEventType;
  using AbilityAnimationState = tarq::AbilityAnimationState;
  using AbilityButtonPressState = tarq::AbilityButtonPressState;
  using AbillityButtonPressType = tarq::AbillityButtonPressType;
  using AbilityGraphicType = tarq::AbilityGraphicType;
  using AbilityInitiationDelayType = tarq::AbilityInitiationDelayType;
  using AbilityLandOrAir = tarq::AbilityLandOrAir;
  using AbilityMovementValidation = tarq::AbilityMovementValidation;
  using AbilityNoTargetRotateBehaviour = tarq::AbilityNoTargetRotateBehaviour;
  using AbilityStartPositionType = tarq::AbilityStartPositionType;
  using AbilityToggle = tarq::AbilityToggle;
  using AdditionalStartingPosition = tarq::AdditionalStartingPosition;
  using DurationType = tarq::DurationType;
  using NoTargetStillTravelPreviousType = tarq::NoTargetStillTravelPreviousType;
  using ProjectileToStartType = tarq::ProjectileToStartType;
  using TravelPhysics = tarq::TravelPhysics;

  Tarq_Ability();
  ~Tarq_Ability();

  // The definition

  /// A deep copy of the settings, with fresh run-time state.
  [[nodiscard]] AbilityPtr Clone() const;
  /// Rewrites the travel and targeting settings to the preset of a style of game.
  void ConvertToGameType(GameType gameType);
  /// Name, Description, Mana, Recast, StatCost, StatIntegrationType and StatCostName.
  TextMap GetAbilityDetails(const EntityPtr& originator);
  /// An entry point for the outside character framework, which needs no adjustment.
  void AdjustAbilityForBrevant2() {}

  // Activation

  /// Tests and starts one activation. True when it started and was not interrupted at once.
  bool Activate(const EntityPtr& originator, bool ignoreTriggerCheck, bool ignoreActivationPermittedCheck,
                bool ignoreComboCheck, bool ignoreHoldPreparation);
  bool CanActivate(const EntityPtr& originator, bool ignoreTriggerCheck, bool ignoreActivationPermittedChecks,
                   bool ignoreComboCheck);
  bool CorrectElevation(const EntityPtr& originator) const;
  bool RestrictedByHit(const EntityPtr& originator) const;
  Routine ActivateAbility(EntityPtr originator);
  /// Pays the costs and fires.
  Routine InitiateAbility(EntityPtr originator, int interruptionsBefore);
  void ActivateLinkedAbilities(const EntityPtr& originator);
  void InterruptAbilityActivation(const EntityPtr& originator, bool hitInterrupted);
  bool AbilityActivationInterrupted() const { return abilityActivationInterrupted; }
  /// Interrupted, or left without an originator.
  bool IsCutShort(const EntityPtr& originator) const;
  /// Also when interrupted since `interruptionsBefore` (activationInterruptions as the activation began), even if a
  /// newer activation has cleared the flag.
  bool IsCutShort(const EntityPtr& originator, int interruptionsBefore) const;
  void RaiseOriginatorsAbilityActivationEvent(const EntityPtr& originator);
  void RaiseOriginatorsAbilityActivationCompleteEvent(const EntityPtr& originator);
  void RaiseOriginatorsAbilityBeforeTargetEvent(const EntityPtr& originator, bool enabled);
  void RaiseOriginatorsDefyGravityEvent(const EntityPtr& originator, bool enable);

  // Enabling and cooling down

  /// For both, `originator` may be null.
  Routine Enable(float delay, EntityPtr originator);
  void Disable(const EntityPtr& originator);
  bool isEnabled() const { return abilityEnabled; }
  /// Enabled, not cooling down and not toggled on.
  bool isPrimed() const;
  Routine StartCooldown(EntityPtr originator);
  /// Goes on with what is left of the cooldown of the ability that this one takes the place of.
  void TakeOverCooldown(Tarq_Ability& replaced, const EntityPtr& originator);
  /// Ends the cooldown begun at `startedAt` once `wait` seconds have passed, unless a later one has begun.
  Routine EndCooldownAfter(EntityPtr originator, float startedAt, float wait);
  /// The cooldown in seconds, after the originator's adjustment.
  float GetAbilityRecast(const EntityPtr& originator);
  float GetRemainingCooldown(const EntityPtr& originator, bool returnPercentage);

  // Preparing and initiating

  float GetAbilityPrepareTime() const;
  /// Whether this activation prepares for as long as its trigger is held, past its prepare time if need be.
  bool PreparesWhileHeld(const EntityPtr& originator) const;
  float GetCurrentAbilitySecondsPrepared() const { return abilitySecondsPrepared; }
  /// In percent, after the stat modification.
  float GetAbilityInitiatingBaseSpeedAdjustment(const EntityPtr& originator);
  /// Scales a time by the ability's and the originator's initiation speeds.
  float ModifyTimeByInitiatingAdjustments(const EntityPtr& originator, float value);
  Routine StartPreparing(EntityPtr originator);
  Routine ActivatePreparingGUI(EntityPtr originator);
  Routine StartInitiating(EntityPtr originator);
  Routine WaitForInitiatingKey(EntityPtr originator);
  Routine ActivateInitiatingAesthetics(EntityPtr originator);
  /// Lasts until the initiating animation has got that far, can no longer get there, or the activation is cut short.
  Routine WaitForInitiatingProgress(EntityPtr originator, float percentage);
  /// Both switch one way now and the other way after `duration`.
  Routine ToggleOriginatorsMovement(EntityPtr originator, bool enable, bool freezePosition, bool disableComponents,
                                    float duration);
  Routine RaiseOriginatorsToggleMovementEvent(EntityPtr originator, bool enable, float duration);

  // Graphics, indicators and animations

  /// Takes a graphic from its pool and starts showing it; the graphic answered may still be waiting for its delay.
  ObjectHandle ActivateGraphic(const EntityPtr& originator, AbilityGraphicType graphicType, bool ignoreDelay,
                               int additionalStartPositionIteration);
  Routine EnableGraphic(ObjectHandle graphicObj, EntityPtr originator, AbilityGraphicType graphicType, bool ignoreDelay,
                        int additionalStartPositionIteration);
  void ToggleAbilityRangeIndicator(bool enabled, const EntityPtr& originator);
  void ToggleAbilityWorldTargetIndicator(bool enabled, const EntityPtr& originator);
  void ToggleAbilityMouseTargetIndicator(bool enabled, const EntityPtr& originator);
  /// The scale of an indicator that covers the collider and the splash.
  Vector3 effectRangeLocalScale() const;
  void StartAnimationRunner(AbilityAnimationState state, RunnerHandle animationRunner);
  void EndAnimationRunner(AbilityAnimationState state, RunnerHandle animationRunner, float delay);
  void StartAnimation(AbilityAnimationState state, Handle<Animator> animator);
  void EndAnimation(AbilityAnimationState state, Handle<Animator> animator);

  // Targeting

  /// How this activation travels: as `travelType` says, or forward for want of a target.
  TravelType activeTravelType() const {
    return noTargetStillTravelActivated == NoTargetStillTravelPreviousType::None ? travelType : TravelType::Forward;
  }
  /// What the Target and OnWorld anchors stand for in this activation.
  AimedAt aimedAt() const { return {target, worldTarget, worldTargetPosition}; }
  /// Whether there is something to aim at, as far as the ability needs it. Logs the refusal.
  bool TargetExists(const EntityPtr& originator);
  bool SetAbilityTargets(const EntityPtr& originator);
  bool OriginatorInRangeOfTarget(const EntityPtr& originator);
  bool OriginatorFacingTarget(const EntityPtr& originator);
  Routine EstablishTargets(EntityPtr originator, bool interruptCastOnIncorrectTarget, bool validateTarget);
  Routine WaitForNewOriginatorTarget(EntityPtr originator);
  void RotateOriginatorToTarget(const EntityPtr& originator);
  static ObjectHandle GetObjectWithNearestTag(Vector3 position, float range, const TextList& tags,
                                              ObjectHandle ignoreObject, bool randomiseSearch);
  static ObjectList GetAllObjectsWithNearestTag(Vector3 position, float range, const TextList& tags,
                                                ObjectHandle ignoreObject, bool randomiseSearch);
  void RandomiseTagTargets();

  // Starting and target points. `additionalStartPosition` is null for the main starting position.

  Vector3 GetStartingPosition(const EntityPtr& originator, AbilityStartPositionType type,
                              const AdditionalStartingPosition* additionalStartPosition);
  ObjectHandle GetStartingPositionObject(const EntityPtr& originator, AbilityStartPositionType type,
                                         const AdditionalStartingPosition* additionalStartPosition);
  /// The starting position, or the target point for an object that does not travel there.
  Vector3 CalculateProjectileStartPosition(const EntityPtr& originator,
                                           const AdditionalStartingPosition* additionalStartPosition);
  Vector3 GetTargetPosition(const EntityPtr& originator);
  Vector3 GetCrosshairRayCastPosition(const EntityPtr& originator);
  /// The point of the world under the pointer.
  Vector3 GetMousePosition(const EntityPtr& originator);
  Vector3 GetMissChancePositionOffset(const EntityPtr& originator);

  // Triggers

  bool ButtonPressed(const EntityPtr& originator, AbilityButtonPressState state,
                     AbillityButtonPressType pressType) const;
  bool EnableCollisionTriggerPressed(const EntityPtr& originator) const;
  bool Triggered(const EntityPtr& originator);
  bool ScrollAbilityTriggered(const EntityPtr& originator);
  bool ActivationForced(const EntityPtr& originator);
  /// Hands this ability's trigger to the abilities linked to it.
  void AbilityTriggerLinkSetup(const EntityPtr& originator);
  void SetKey(KeyCode newKey, const EntityPtr& originator);
  void SetKey(const std::string& newKeyButton, const EntityPtr& originator);
  /// The trigger as a text for the player.
  std::string GetKey() const;
  const KeyList& GetKeyInputCombo() const;
  /// Makes the next trigger test pass without input.
  void AutoCast(const EntityPtr& originator);

  // Combos and toggles

  bool IsComboBlocked(const EntityPtr& originator, bool ignoreComboLockResets, bool aiActivated);
  /// Marks this step as fired, and as having hit when `objHit` is an entity.
  void SetComboLock(ObjectHandle objHit);
  void ResetAllComboLocks(const EntityPtr& originator, bool bypassResetRestriction);
  /// A ray cast has no object that could stay, so it is never a toggle.
  bool IsAToggle() const { return abilityToggle != AbilityToggle::Off && abilityType != AbilityType::RayCast; }
  /// Toggled on, with at least one object still active.
  bool isToggled() const;
  void ToggleOn(const EntityPtr& originator, ObjectHandle abilityObj);
  /// True when this call switched the ability off.
  bool ToggleOff(const EntityPtr& originator, bool forceToggleOff);
  bool ToggleOffTriggered(const EntityPtr& originator);

  // As a scroll ability

  bool IsAScrollAbility() const { return scrollAbility; }
  bool IsAnEnabledScrollAbility() const { return abilityEnabled && scrollAbility; }
  bool IsCurrentScrollAbilityFor(const EntityPtr& originator) const;
  /// Whether a set-up would take this scroll ability out, once it is enabled: none is out but perhaps this one, put
  /// away when it was disabled.
  bool WouldBeTakenOut(const EntityPtr& originator) const;
  bool ScrollQuickKeyPressed(const EntityPtr& originator) const;
  Routine InitialiseScrollAbility(EntityPtr originator, bool activateAesthetic);
  Routine DeinitializeScrollAbility(EntityPtr originator, bool activateAesthetic);
  ObjectHandle scrollAbilityAesthetic() const { return _scrollAbilityAesthetic; }
  /// Also remembers the graphic's animator and runner.
  void SetScrollAbilityAesthetic(ObjectHandle graphic);
  /// Of this ability's scroll graphic, else of that of the originator's current scroll ability.
  RunnerHandle GetCurrentScrollAbilityAnimationRunner(const EntityPtr& originator);
  Handle<Animator> GetCurrentScrollAbilityAnimator(const EntityPtr& originator);
  void DisplayIcon(Handle<RawImage> imageGUI, bool enabled);

  // Ammunition

  AmmoClip clip() { return {currentAmmoClipCount, ammoCount, clipSize}; }
  int GetAmmoCount() const;
  /// With `adjustAmmoOnly` the reserve changes, otherwise the clip where there is one.
  void AdjustAmmo(int value, const EntityPtr& originator, bool adjustAmmoOnly);
  Routine ReloadAmmo(EntityPtr originator);
  /// Puts back the rounds that a save holds in the clip. The need to reload follows from them, since the load ends
  /// the reload under way.
  void RestoreClip(int rounds);
  bool IsReloading() const { return isReloading; }
  /// `ammoGUIText` may be null.
  void DisplayAmmoOnGUI(Tarq_TextReference* ammoGUIText, bool enabled);

  // Pools. A creator fills its pool, or adds one object to it, and answers the last object made.

  void CreateObjectPools();
  /// Ends what is out, and destroys every pooled object once it is free.
  void ClearObjectPools();
  /// Hands back the graphics that are out without a time of their own, which only a later swap or activation of its
  /// entity would put away: the scroll graphics, and initiating graphics that stay.
  void HandBackLastingGraphics();
  ObjectHandle CreateReloadingObjects(bool createOne);
  ObjectHandle CreateScrollActivateObjects(bool createOne);
  ObjectHandle CreatePreparingObjects(bool createOne);
  ObjectHandle CreateProjectileToStartObjects(bool createOne);
  ObjectHandle CreateInitiatingObjects(bool createOne);
  ObjectHandle CreateInitiatingAdditionalObjects(bool createOne);
  ObjectHandle CreateAbilityObjects(bool createOne);
  ObjectHandle CreateAbilityEndObjects(bool createOne);
  ObjectHandle CreateSpawnedObjects(bool createOne);
  void CreateEffectObjects();
  std::string AbilityObjectName() const;
  std::string ProjectileToStartName() const;
  /// Of the component that moves a CustomScript object; empty when none is set.
  std::string CustomTravelTypeName() const;
  /// An object that was sent ahead, unless `createNew` is set; otherwise a free one from the pool.
  ObjectHandle GetAbilityObject(const EntityPtr& originator, Vector3 position, bool createNew);
  ObjectHandle GetProjectileToStartObject(Vector3 position);
  void DisableTravelScripts(ObjectHandle abilityObj);
  /// Hands an object back to the pool after `delay`; nothing is destroyed.
  Routine DestroyObject(ObjectHandle obj, float delay, bool pauseDelayOnHitStop, bool detachFromParentAfterDelay,
                        float detachDelay);
  /// Ends an ability object that is in flight.
  void DestroyAbility(ObjectHandle abilityObj);
  /// Forgets one object that was sent ahead, or all of them when `objectToRemove` is absent.
  void RemovePreActivatedProjectile(bool deleteObj, ObjectHandle objectToRemove);

  // Firing. `offsets` are those of the starting position that the object is fired from.

  void InitiateRayCast(const EntityPtr& originator);
  /// Fires one object from each starting position.
  Routine InitiateProjectile(EntityPtr originator);
  Routine WaitForAdditionalStart(EntityPtr originator, AdditionalStartingPosition start);
  Routine CreateProjectile(EntityPtr originator, ObjectHandle startingPositionObject, bool activateWeaponTrail,
                           int weaponTrailGraphicIteration, Vector3 position, Offsets offsets, Vector3 eulerRotation);
  Routine ActivateAbilityColliders(EntityPtr originator, ObjectHandle abilityObj);
  Routine ToggleObjectColliders(ObjectHandle obj, bool enabled, float delay, bool setAsTrigger);
  void ActivateTravelScript(ObjectHandle abilityObj, const EntityPtr& originator, ObjectHandle startingPositionObject,
                            const Offsets& offsets);
  void ActivateProjectileScript(ObjectHandle abilityObj, const EntityPtr& originator);
  int GetActiveCount(const EntityPtr& originator) const;
  ObjectHandle GetLongestActive(const EntityPtr& originator) const;
  void DestroyLongestActive(const EntityPtr& originator);
  Routine SendProjectileToStartPosition(EntityPtr originator, ObjectHandle startPositionObject, Offsets offsets,
                                        float delay);
  void SendObjectToTarget(ObjectHandle destination, ObjectHandle obj, Vector3 targetOffset, float seconds,
                          bool collidersOn);

  // Impact

  /// `projectile` is absent for a ray and for effects applied directly.
  void ApplyAbilityEffectsToObject(ObjectHandle obj, const EntityPtr& originator, ObjectHandle projectile,
                                   Vector3 hitPoint, bool addedBySplash, bool isEffectLink, float secondsPrepared);
  Routine ActivateHitStop(EntityPtr originator, EntityPtr entityHit);
  /// What follows the end of an ability object. `collidedObject` is absent when it hit nothing.
  void DisableProjectile(ObjectHandle abilityObj, const EntityPtr& originator, ObjectHandle collidedObject);
  ObjectHandle ActivateGraphicAtPosition(AbilityPositionGraphicType graphicType, Vector3 position, Quaternion rotation);
  bool MeleeAttackInterrupted(const EntityPtr& originator) const;
  const EffectList& GetAllEffects() const { return effects; }

  // Carrying surrounding objects

  ObjectList GetSurroundingObjects(const EntityPtr& originator);
  ObjectList GetSurroundingTags(const EntityPtr& originator);
  ObjectHandle GetSurroundingTarget(const EntityPtr& originator);
  bool CanBeUsedAsSurroundingTarget(const EntityPtr& originator, ObjectHandle candidate);
  Routine ConvertToSurroundingObject(ObjectHandle objectToConvert, ObjectHandle projectileParent, EntityPtr originator);
  void RevertFromSurroundingObject(ObjectHandle objectToRevert, ObjectHandle projectileParent,
                                   const EntityPtr& originator);
  /// The same for a carrier that may have outlived its ability; `deactivate` is the ability's destroySurroundingObject.
  static void RevertFromCarrier(const ObjectHandle& objectToRevert, const ObjectHandle& projectileParent,
                                bool deactivate);
  /// Frees a copy of a carried entity, which comes marked and held as its original is, by a carrier that does not
  /// carry it.
  static void PutDownCopyOfCarried(const ObjectHandle& copy);
};

}  // namespace tarq
