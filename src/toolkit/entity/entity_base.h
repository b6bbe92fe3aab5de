#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/input_manager.h"
#include "toolkit/entity/references.h"
#include "toolkit/entity/tag_converter.h"
#include "toolkit/entity/text_map.h"
#include "toolkit/fwd.h"
#include "toolkit/state/ability_hit.h"

namespace tarq {

/// The facade through which the toolkit acts on any object, whatever components it has. Most operations are handed on
/// to the controller or the state component, which describe them; without that component they do nothing and answer an
/// empty value. A routine answered here does nothing until the caller starts it, usually on the shared host.
///
/// An operation that takes a `functionRequestTime` (a game time) is dropped when a later request has already taken
/// effect.
class Tarq_IEntityBase : public std::enable_shared_from_this<Tarq_IEntityBase> {
 public:
  virtual ~Tarq_IEntityBase();

  // The object and its components, any of which may be absent

  /// Finds the components again.
  virtual void ReSetupEntity();
  virtual ObjectHandle gameObject() const;
  /// The controller's camera, else the main one.
  virtual Handle<engine::Camera> Camera();
  /// Added on first use when there is none.
  virtual Handle<engine::AudioSource> AudioSource();
  virtual Handle<PhysicsBody> rigidBody() const;
  virtual Handle<Collider> collider() const;
  virtual Handle<CapsuleCollider> capsuleCollider() const;
  /// The same object as gameObject(), for reading and writing its placement.
  virtual ObjectHandle transform() const;
  virtual Handle<Animator> animator() const;
  virtual const Tarq_InputManager& inputManager() const;
  virtual Handle<Tarq_MovementController> tarqMovementController() const;
  /// These two are added beside the animator on first use.
  virtual RunnerHandle animationRunner();
  virtual Handle<Tarq_IKController> ikController();

  // What the entity is doing

  /// The controller's, then the state component's, as far as they are switched on.
  virtual std::vector<TagConverter> TagConversions() const;
  virtual bool isInTheAir() const;
  virtual bool inIdleMode() const;
  virtual bool isMoving() const;
  virtual TargetSelectType targetSelectType() const;
  virtual ObjectHandle target() const;
  virtual ObjectHandle softTarget() const;
  virtual ObjectHandle worldTargetObj() const;
  virtual Vector3 worldTargetPos() const;

  // Its values

  virtual float maxHealthValue() const;
  virtual float healthValue() const;
  virtual float meleeDamageMitigationPercentage() const;
  virtual float projectileDamageMitigationPercentage() const;
  virtual float maxManaValue() const;
  virtual float manaValue() const;
  virtual float manaRegenValue() const;
  virtual float maxBlockDurability() const;
  virtual float blockDurability() const;

  // What it owns and uses. The lists answered by reference are live: copy one before running anything that may change
  // it.

  virtual const WeaponList& AllWeapons() const;
  virtual const AbilityGroupList& AllAbilityGroups() const;
  virtual const AbilityList& CurrentAbilities() const;
  virtual WeaponPtr currentEquippedWeapon() const;
  virtual RunnerList GetCurrentEquippedWeaponAnimationRunners() const;
  virtual AnimatorList GetCurrentEquippedWeaponAnimators() const;
  virtual const KeyList& GetRecordedKeyInputHistory() const;
  /// Whether a key combination has fired since the last key was recorded.
  bool keyHistorySpent() const;
  void SpendKeyHistory();
  virtual AbilityPtr currentScrollAbility() const;
  virtual bool activatingAbility() const;
  virtual AbilityList activatingAbilities() const;
  virtual float timeOfLastAbilityActivation() const;
  virtual bool abilityActivationPermitted() const;
  virtual bool ignoringAbilityCollision() const;
  virtual bool abilityActivationHitRestricted() const;
  virtual KeyCode currentComboKey() const;
  virtual std::string currentComboButton() const;

  // Being pushed and carried

  virtual bool blockPushEffects() const;
  virtual void SetBlockPushEffects(bool blocked);
  virtual bool blockSurroundingObjectStatus() const;
  virtual void SetBlockSurroundingObjectStatus(bool blocked);
  virtual ObjectHandle surroundingObjectLinkedProjectile() const;
  virtual void SetSurroundingObjectLinkedProjectile(ObjectHandle projectile);
  virtual bool surroundingObjectLinkIsKinematic() const;
  virtual void SetSurroundingObjectLinkIsKinematic(bool isKinematic);
  virtual BodyInterpolation surroundingObjectLinkInterpolateState() const;
  virtual void SetSurroundingObjectLinkInterpolateState(BodyInterpolation interpolation);
  virtual bool surroundingObjectLinkIsTrigger() const;
  virtual void SetSurroundingObjectLinkIsTrigger(bool isTrigger);

  // Its crosshair, indicators and displays. A text reference is the controller's own, and null without one.

  /// In viewport coordinates.
  virtual Vector3 crossHairPosition() const;
  /// Also true when no override is set up.
  virtual bool crosshairOverrideActive() const;
  virtual ObjectHandle abilityRangeIndicator() const;
  virtual ObjectHandle abilityMouseTargetIndicator() const;
  virtual ObjectHandle abilityWorldTargetIndicator() const;
  virtual Handle<RawImage> abilityImageGUI() const;
  virtual Tarq_TextReference* abilityAmmoGUI() const;
  virtual Handle<RawImage> weaponImageGUI() const;
  virtual Tarq_TextReference* weaponAmmoGUI() const;
  virtual Handle<Slider> preparingGUIBar() const;
  virtual Tarq_TextReference* preparingGUIText() const;
  /// A free floating text, if there is one.
  virtual ObjectHandle effectText() const;

  // Global elements, components, tags and logs

  virtual Routine AddGlobalElementAtRunTime(Handle<Tarq_GlobalElement> globalElement, bool equipWeapon,
                                            bool enableGameTypeModification, GameType gameTypeModification);
  /// The element is loaded from the resources by name.
  virtual Routine AddGlobalElementAtRunTime(std::string globalElementName, bool equipWeapon,
                                            bool enableGameTypeModification, GameType gameTypeModification);
  /// These four count a component only while it is enabled.
  virtual bool HasTarqStateManager() const;
  virtual ObjectHandle GetTarqStateManagerObject() const;
  virtual bool HasTarqController() const;
  virtual ObjectHandle GetTarqControllerObject() const;
  /// Tests the toolkit tags only, not the object's own.
  virtual bool HasTarqTag(const TextList& tagList) const;
  virtual bool HasTarqTag(const std::string& tag) const;
  virtual void AddToDiagnosticLog(const std::string& textLog);
  virtual bool LogInformationAbout(LoggingType loggingType) const;
  virtual void AddToAbilityLog(const std::string& text);
  virtual void AddToEffectLog(const std::string& text);
  virtual Routine ToggleIdleMode(bool enabled, bool instant);
  /// Whether the object is the entity or belongs to it.
  virtual bool OriginatorLinkedToGameObject(ObjectHandle objectToCheck) const;

  // Events

  virtual void RaiseAbilityActivationEvent(const std::string& abilityName, int abilityID);
  virtual void RaiseAbilityActivationCompleteEvent(const std::string& abilityName, int abilityID);
  virtual void RaiseAbilityBeforeTargetEvent(int abilityID, bool enabled);
  virtual void RaiseTargetSetEvent(ObjectHandle target);
  virtual void RaiseSoftTargetSetEvent(ObjectHandle softTarget);
  virtual void RaiseEffectActivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                          const EntityPtr& originator);
  virtual void RaiseEffectDeactivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                            const EntityPtr& originator);
  virtual void RaiseScrollAbilitySetAndUnsetEvent(int scrollAbilityID, const std::string& scrollAbilityName, bool set);

  // Disabling, displays, ability groups and icons

  /// Switches the entity off after `delay`.
  virtual Routine Disable(float delay);
  virtual void ShowHealthGUI(bool enabled);
  virtual void ShowManaGUI(bool enabled);
  virtual void ShowStatsGUI(bool enabled);
  virtual void ShowAbilityGroupsGUI(bool enabled);
  virtual void DisplayTextGraphic(const std::string& text, float duration, Color color, const EntityPtr& originator);
  virtual AbilityGroupPtr FindAbilityGroup(int abilityGroupID) const;
  virtual AbilityGroupPtr FindAbilityGroup(const std::string& abilityGroupName) const;
  virtual IconPtr FindIconUI(int iconID) const;
  virtual IconPtr FindIconUI(const std::string& iconName) const;
  virtual void AddIconUI(const IconPtr& icon);
  virtual void RemoveIconUI(const IconPtr& icon);
  virtual void DeleteIconUI(const std::string& iconName);
  virtual void DeleteIconUI(int iconID);

  // Weapons

  virtual bool IsReloading() const;
  /// With `adjustAmmoOnly` the reserve changes, otherwise the clip.
  virtual void AdjustEquippedWeaponAmmo(int value, bool adjustAmmoOnly);
  virtual bool EquippedWeaponHasAmmo();
  virtual bool EquippedWeaponReloadRequired();
  virtual WeaponPtr FindWeapon(int weaponID) const;
  virtual WeaponPtr FindWeapon(const std::string& weaponName) const;
  virtual IdList FindIconsLinkedToWeapon(int weaponID) const;
  virtual TextMap GetWeaponDetails(int weaponID) const;
  virtual Handle<Texture> GetWeaponIcon(int weaponID) const;
  virtual bool IsWeaponEnabled(int weaponID) const;
  virtual bool IsWeaponEnabled(const std::string& weaponName) const;
  virtual std::string GetWeaponEquipKey(int weaponID) const;
  virtual std::string GetWeaponEquipKey(const std::string& weaponName) const;
  virtual void DeleteWeapon(const std::string& weaponName);
  virtual void DeleteWeapon(int weaponID);

  // Hand IK

  /// `transitionSpeed` is the seconds to full weight.
  virtual void SetIKTarget(IkGoal ikGoal, ObjectHandle target, float weight, float transitionSpeed);
  virtual void RemoveIKTarget(IkGoal ikGoal);
  virtual Routine ToggleIK(float functionRequestTime, bool enabled, float delay);

  // Equipping, parrying and blocking

  virtual void EquipWeapon(int weaponID, bool quickToggle);
  virtual void EquipWeapon(const std::string& weaponName, bool quickToggle);
  virtual Routine UnEquipCurrentEquippedWeapon(bool quickToggle);
  virtual void EquipNextWeapon(bool quickToggle);
  virtual void EquipPreviousWeapon(bool quickToggle);
  virtual void ActivateWeaponParry();
  virtual void PreventWeaponParryForDuration(float duration);
  /// `blockedEntity` is the attacker. True when the hit is parried.
  virtual bool ActivateCurrentEquippedWeaponParryHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                         Vector3 abilityHitPoint, bool ignoreWeaponParry);
  /// Blocks by itself for `duration`, then cannot block for `cooldown`.
  virtual void ActivateWeaponBlock(float duration, float cooldown);
  virtual void StopWeaponBlocking();
  virtual void PreventWeaponBlockingForDuration(float duration);
  /// True when the hit is blocked.
  virtual bool ActivateCurrentEquippedWeaponBlockHandler(const EntityPtr& blockedEntity, AbilityType abilityType,
                                                         Vector3 abilityHitPoint, bool interruptWeaponBlock,
                                                         bool reduceWeaponBlockDurability);
  virtual void ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction();
  virtual Routine DropCurrentWeapon(bool skipNextWeaponEquip);

  // Abilities and effects

  virtual void SetAbilityKey(int abilityID, KeyCode key);
  virtual void SetAbilityKey(int abilityID, const std::string& keyButton);
  virtual void TriggerAbility(int abilityID);
  virtual void TriggerAbility(const std::string& abilityName);
  virtual void ForceAbilityActivation(int abilityID);
  virtual void ForceAbilityActivation(const std::string& abilityName);
  virtual void TriggerCurrentScrollAbility();
  /// Whether one of the abilities named has an effect active on the entity.
  virtual bool IsEffectActive(const TextList& effectList) const;
  /// Starts the hit on the shared host.
  virtual void AddEffectsToEntity(AbilityHit hit);
  virtual void ApplyEffectsFromAbility(int abilityID, ObjectHandle effectTarget, bool addedBySplash);
  virtual void ApplyEffectsFromAbility(const std::string& abilityName, ObjectHandle effectTarget);
  virtual void RemoveAbilitiesEffects(int abilityID, bool bypassDispelRestriction);
  virtual void RemoveAbilitiesEffects(const std::string& abilityName, bool bypassDispelRestriction);
  virtual bool CanActivateAbilitiesFromTriggers() const;
  virtual bool IsAbilityEnabled(int abilityID) const;
  virtual bool IsAbilityEnabled(const std::string& abilityName) const;
  virtual bool IsAbilityPrimed(int abilityID) const;
  virtual bool IsAbilityPrimed(const std::string& abilityName) const;
  virtual TextList GetAllAbilityNames(bool enabledOnly) const;
  virtual std::string GetScrollAbilityActivationKey() const;
  virtual std::string GetAbilityKey(int abilityID) const;
  virtual std::string GetAbilityKey(const std::string& abilityName) const;
  virtual AbilityPtr FindAbility(int abilityID) const;
  virtual AbilityPtr FindAbility(const std::string& abilityName) const;
  virtual TextMap GetAbilityDetails(int abilityID) const;
  virtual TextMap GetAbilityDetails(const std::string& abilityName) const;
  virtual Handle<Texture> GetAbilityIcon(int abilityID) const;
  virtual int GetAbilityNextAvaliableComboID(int abilityID, bool aiActivated) const;
  virtual int GetAbilityNextAvaliableComboID(const std::string& abilityName, bool aiActivated) const;
  virtual bool IsAbilityLastInComboChain(int abilityID) const;
  virtual bool IsAbilityLastInComboChain(const std::string& abilityName) const;
  virtual float GetAbilityGlobalPrepareTimeAdjustment() const;
  virtual float GetAbilityGlobalCooldownAdjustment() const;
  virtual float GetAbilityRemainingCooldown(const std::string& abilityName, bool returnPercentage) const;
  virtual float GetAbilityRemainingCooldown(int abilityID, bool returnPercentage) const;
  virtual bool CancelTriggered() const;
  virtual Vector3 GetMissChancePositionOffset() const;

  // Targeting

  virtual bool CanBeTargetedByObject(ObjectHandle targeter) const;
  virtual void AddObjectAsPriorityTargeter(ObjectHandle targeter);
  virtual void AddObjectToTargeterTracker(ObjectHandle targeter);
  virtual void RemoveObjectFromTargeterTracker(ObjectHandle targeter);
  virtual void SetNewTarget(ObjectHandle target);
  virtual void SelectNewTarget(TargetType type, bool softTargetOverride);
  virtual bool NewTargetSelected(TargetType type);
  virtual void RemoveTarget();
  virtual void RemoveSoftTarget();
  virtual void ToggleCrossHairOverrideBlock(bool blocked);

  // Activation

  virtual void EnableOriginatorsAbilitiesAfterEvent(int abilityID, AbilityEvent abilityEvent);
  virtual void TemporarilyAdjustAbilityActivationInterval(float intervalAdjustment);
  /// The loads that have overwritten the controller's settings so far; 0 without a controller.
  int controllerRestorations() const;
  /// Adds to the speed of both navigation and the movement controller.
  virtual void AdjustMovementSpeed(float speedAdjustment);
  /// Replaces the weapon's contribution to both.
  virtual void SetWeaponMovementSpeed(float speedAdjustment);
  virtual void TemporarilyDisableAbilityActivation(float duration);
  virtual void AddToActivatingAbilities(const AbilityPtr& ability);
  virtual void RemoveFromActivatingAbilities(const AbilityPtr& ability);
  virtual void AddToActiveMeleeAbilities(const AbilityPtr& ability, ObjectHandle abilityObject);
  virtual void RemoveFromActiveMeleeAbilities(const AbilityPtr& ability, int abilityObjDisabledCountToRemove);
  virtual void InterruptAbilityActivation();
  virtual bool AbilityActivationCurrentlyInterrupted();
  /// Stops the entity for as long as its state component says.
  virtual void HitStopMovement();
  virtual void HitInterruptAbilityActivation();
  virtual void HitRestrictAbilityActivation();
  virtual void HitRestrictAbilityActivation(float duration);
  virtual void ToggledAbilityRestrictsAbilityActivation(bool enabled);
  virtual void SetCurrentComboKey(KeyCode key);
  virtual void SetCurrentComboButton(const std::string& button);
  virtual void SetupWeaponsAndScrollAbilities(int equipWeaponID, bool quickToggle);
  /// The scroll abilities' part of that set-up alone, which leaves the weapon in hand as it is.
  void SetupScrollAbilities();
  /// Went down in this frame with `onPress`, otherwise is held.
  virtual bool CurrentScrollAbilityActivationButtonPressed(bool onPress);

  // Movement, gravity and speed

  virtual void UseGravity(bool enabled);
  virtual Routine DefyOriginatorGravity(float duration, float delay, bool raiseEvent);
  /// Gives back at once what the latest defiance under way took; its end then leaves gravity alone.
  virtual void EndGravityDefiance();
  virtual void RaiseEnableGravityEvent();
  virtual void RaiseDisableGravityEvent();
  virtual void StopVelocity();
  virtual Routine StopMovementForDuration(float duration, bool raiseEvent, bool freezePosition, bool disableComponents);
  virtual void ToggleMovement(float functionRequestTime, bool enabled, bool freezePosition, bool disableComponents);
  virtual void LookAt(Vector3 position);
  /// Unlike LookAt, these turn about the vertical axis only.
  virtual void TurnTo(Vector3 position);
  virtual void TurnTo(ObjectHandle target);
  virtual Routine MoveSelfByOffset(Vector3 offset, float forwardOffset, float rightOffset, float duration, float delay,
                                   bool manuallyDetectEnvironmentCollision);
  virtual Routine MoveSelfToObject(ObjectHandle destinationObject, float stopDistance, Vector3 offset,
                                   float forwardOffset, float rightOffset, float duration, float delay);
  virtual Routine MoveSelfToPosition(Vector3 destinationPosition, Vector3 offset, float forwardOffset,
                                     float rightOffset, float duration, float delay);
  virtual void StopMoveSelf();
  virtual void ModifyGameSpeed(float speedFactor, float duration, float delay);
  virtual void ModifyAnimatorSpeed(float functionRequestTime, float speedFactor);
  virtual void SwitchEntitiesColor(Color color, float duration, float delay, bool useEmission);
  virtual void ShakeEntity(float amount, float decay, float delay);
  virtual Routine ShakeCamera(float duration, float amount, float speed, float delay);

  // Health, mana, stats and the modifiers of all abilities

  virtual float GetStatValue(const std::string& statName, TarqIntegrationType integrationType,
                             BVStatType bvStatType) const;
  virtual void AdjustHealth(float potency);
  virtual void AdjustMana(float potency);
  virtual void AdjustBlockDurability(float potency);
  virtual void RandomHitAnimationEffect();
  virtual void HitAnimationEffect(const std::string& hitAnimationName);
  virtual void AdjustStatValue(const std::string& statName, float amount, TarqIntegrationType integrationType,
                               BVStatType bvStatType);
  virtual void AdjustMaxHealth(float amount, bool restoreHealth);
  virtual void AdjustMaxMana(float amount, bool restoreMana);
  virtual void AdjustMaxBlockDurability(float amount, bool restoreBlockDurability);
  virtual void AdjustHealthRegen(float amount);
  virtual void AdjustManaRegen(float amount);
  virtual void AdjustBlockDurabilityRegen(float amount);
  virtual void AdjustProjectileMitigationPercentage(float potency);
  virtual void AdjustMeleeDamageMitigationPercentage(float potency);
  virtual void TogglePreventMeleeEffects(bool enabled);
  virtual void TogglePreventProjectileAndRayCastEffects(bool enabled);
  virtual void AdjustAbilityAmmo(int abilityID, int value);
  virtual void AdjustWeaponAmmo(int weaponID, int value);
  virtual void SetWeaponAmmo(int weaponID, int value);
  virtual void AdjustGlobalAbilityMissChance(float value);
  virtual void AdjustAbilityGlobalPrepareTime(float value);
  virtual float GetAbilityGlobalInitiationSpeedAdjustment() const;
  virtual void AdjustAbilityGlobalInitiationSpeedAdjustment(float value);
  virtual void AdjustAbilityGlobalCooldown(float value);
  virtual float GetAbilityGlobalCritChanceAdjustment() const;
  virtual void AdjustAbilityGlobalCritChance(float value);
  virtual float GetAbilityGlobalCritPotencyAdjustment() const;
  virtual void AdjustAbilityGlobalCritPotency(float value);

  // Tags, protection and switches

  virtual void AddTarqTag(const std::string& tagName);
  virtual void RemoveTarqTag(const std::string& tagName);
  virtual void ToggleEffectProtection(bool enabled);
  virtual void ToggleAbilityActivation(bool enabled);
  /// Deactivates the object; nothing is destroyed.
  virtual void DestroyEntity();
  virtual void ToggleIgnoreAbilityCollision(bool enabled);
  virtual void ShowHealthReductionImage(bool bypassRestriction);
  virtual void BlockAINavigation(bool enabled);
  virtual void ClearAINavigation();
  /// RestrictMovement pins the position; RestrictMovementComponents halts what moves the entity.
  virtual void RestrictMovement();
  virtual void EnableMovement();
  virtual void RestrictMovementComponents();
  virtual void EnableMovementComponents();
  virtual void ToggleMovementRaiseEvent(float functionRequestTime, bool enabled);
  /// `componentName` is the name of its type.
  virtual void ToggleComponent(const std::string& componentName, bool enabled);
  virtual void ToggleAI(bool enabled);

  // Enabling, deleting and equipping

  virtual void EnableAbility(const std::string& abilityName);
  virtual void EnableAbility(int abilityID);
  virtual void EnableAbilityForDuration(int abilityID, float duration);
  virtual void DisableAbility(const std::string& abilityName);
  virtual void DisableAbility(int abilityID);
  virtual void ToggleAbilityEnableState(const std::string& abilityName);
  virtual void ToggleAbilityEnableState(int abilityID);
  virtual void DeleteAbility(const std::string& abilityName);
  virtual void DeleteAbility(int abilityID);
  virtual bool EnableWeapon(int weaponID, bool equipWeapon);
  virtual bool EnableWeapon(const std::string& weaponName, bool equipWeapon);
  virtual bool DisableWeapon(int weaponID);
  virtual bool DisableWeapon(const std::string& weaponName);
  virtual void ToggleWeaponEnableState(const std::string& weaponName);
  virtual void ToggleWeaponEnableState(int weaponID);
  virtual int ScrollAbilityCount() const;
  virtual void EquipScrollAbilityByID(int abilityID);
  virtual void EquipScrollAbilityByName(const std::string& abilityName);
  virtual void EquipNextScrollAbility(bool activateAesthetic);
  virtual void EquipPreviousScrollAbility(bool activateAesthetic);
  virtual void DisableCurrentScrollAbility(bool minNumberOfEnabledConstraint, int minNumberOfEnabledToDisable);
  virtual void SwapCurrentScrollAbility(int newScrollAbilityID, bool minNumberOfEnabledConstraint,
                                        int minNumberOfEnabledToDisable);
  virtual void AdjustAbilityGroupEnablePoint(int groupID, float adjustmentPoint);
  virtual void ToggleAbilityGroup(int groupID, bool enabled);
  virtual void ToggleAbilityGroup(const std::string& groupName, bool enabled);
  virtual void DeleteAbilityGroup(const std::string& groupName);
  virtual void DeleteAbilityGroup(int groupID);

  // Physical effects. Distances are in metres, durations in seconds.

  virtual void Push(float distance, Vector3 hitPoint, float duration, float liftDistance, float delay);
  virtual void PushSide(float rightDistance, float duration, float liftDistance);
  virtual void PushRandomSide(float distance, float duration, float liftDistance);
  virtual void PushOnAxis(float distance, float duration, const std::string& axis);
  virtual void Lift(float distance, float duration);
  virtual void Pull(float distance, Vector3 hitPoint, float duration, float liftDistance);
  virtual void GravitateToOriginator(const EntityPtr& originator, float duration, float stopDistance,
                                     float forwardOffset, float rightOffset);
  virtual void GravitateToProjectile(ObjectHandle projectile, float duration, float stopDistance, float forwardOffset,
                                     float rightOffset);
  virtual void LookAtOriginator(const EntityPtr& originator);
  virtual void ExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                              float upwardsModifier);
  virtual void ToggleVisibility(bool enabled);
  /// Hidden by ToggleVisibility, and not shown since.
  bool hidden() const { return entityHidden; }
  /// Switches on again the renderers below `graphic` that a hiding switched off, and has the hiders forget them: a
  /// graphic handed back to its pool shows at its next use, and a later showing leaves it alone wherever it hangs.
  static void ShowWhatHidingSwitchedOff(const SceneObject& graphic);
  /// While the entity is hidden, hides a graphic just hung on it, which would otherwise give it away, and records it
  /// so that showing the entity shows the graphic too. Does nothing for a graphic that does not hang on the entity.
  void HideWithEntity(const SceneObject& graphic);
  virtual void ToggleHover(bool enabled, float hoverDistance);
  virtual void TeleportForward(float distance);
  virtual void TeleportSide(float distance);
  /// With `auxiliarySoftTarget`, the soft target stands in for a missing target.
  virtual void TeleportInfrontCurrentTarget(float distanceInfront, bool auxiliarySoftTarget);
  virtual void TeleportBehindCurrentTarget(float distanceBehind, bool auxiliarySoftTarget);
  virtual void TeleportSideCurrentTarget(float rightDistance, bool auxiliarySoftTarget);
  virtual void TeleportRandomSideCurrentTarget(float distance, bool auxiliarySoftTarget);

  // Entry points for outside packages. None is installed: most log that, and answer a neutral value.

  virtual int GetQuorrinMaxHealth() const;
  virtual void SetQuorrinMaxHealth(int amount);
  virtual int GetQuorrinCurrentHealth() const;
  virtual void SetQuorrinCurrentHealth(int amount);
  virtual void ActivateQuorrinDamage(int amount, const EntityPtr& attackingEntity, bool targetTypePlayer);
  virtual float GetBV2MaxAttributeValue(const std::string& attributeID) const;
  virtual float GetBV2StatValue(const std::string& statID, BVStatType bvStatType) const;
  virtual void SetBV2StatValue(const std::string& statID, float value, BVStatType bvStatType);
  virtual void AdjustBV2StatValue(const std::string& statID, float value, BVStatType bvStatType, bool modifier);
  virtual Routine AllowBV2Rotation(float functionRequestTime, bool enabled, float delay);
  virtual Routine SetBV2CharacterIsControllerable(float functionRequestTime, bool isControllerable, float delay);
  virtual float GetBVMaxAttributeValue(const std::string& attributeID) const;
  virtual float GetBVStatValue(const std::string& statID, BVStatType bvStatType) const;
  virtual void SetBVStatValue(const std::string& statID, float value, BVStatType bvStatType);
  virtual void AdjustBVStatValue(const std::string& statID, float value, BVStatType bvStatType);
  virtual void AddBVStatusEffect(const std::string& statusEffectID);
  virtual void RemoveBVStatusEffect(const std::string& statusEffectID);

  // Operations that cannot be overridden

  void SetStatValue(const std::string& statName, float value, TarqIntegrationType integrationType,
                    BVStatType bvStatType);
  void ActivateEquippedWeaponTrail(float duration, float delay, int graphicIteration,
                                   const AbilityPtr& activatedAbility);
  void InterruptEquippedWeaponTrails();
  bool IsWeaponBlocking() const;
  bool IsActivatingAbility(const AbilityPtr& ability) const;
  const EffectList& GetAbilitiesEffects(int abilityID) const;
  const EffectList& GetAbilitiesEffects(const std::string& abilityName) const;
  void AINavigationAlert(const EntityPtr& entityToBeAwareOf);
  bool HasBV2CharacterComponent() const;
  float GetBV2MotionAngularSpeed() const;
  void MoveBV2ToDirection(Vector3 velocity, Space space, int priority);
  /// Whether a diagnostic line would go anywhere. Ask before building a text in code that runs every frame.
  bool WantsDiagnostics() const;
  /// The time of the latest request of that name that has taken effect; the lowest float when none has.
  float LatestFunctionRequestTime(std::string_view request) const;
  /// Takes back the request of that name made at `madeAt` while it is still the latest, so that `earlier` counts as
  /// the latest time again. Says whether it did.
  bool WithdrawFunctionRequest(std::string_view request, float madeAt, float earlier);

 protected:
  Tarq_IEntityBase();

  void SetupEntity(ObjectHandle obj, const EntityPtr& entity);
  /// Forgets the parts found at set-up that lie within `object`.
  void LeaveOutPartsWithin(const SceneObject& object);

  void AddToFunctionRequestTimeTracker(std::string_view request, float latestTime);
  /// True unless a later request of that name has taken effect.
  bool IsLatestFunctionRequestTime(std::string_view request, float timeToCheck) const;
  /// Records the request if it is the latest, and says whether it was.
  bool AcceptRequest(std::string_view request, float requestTime);

  /// Pins the entity to its position.
  void FreezeMovement(float functionRequestTime, bool freezeMovement);
  /// Halts the components that move the entity.
  void StopMovement(float functionRequestTime, bool stopMovement);
  void RaiseEnableMovementEvent();
  void RaiseDisableMovementEvent();

  /// A renderer that hiding switched off. Switching a particle emitter on again starts it afresh, so showing puts back
  /// how far it had got: a finished burst must not fire anew, nor a timed effect play its whole length again. An object
  /// switched off and on in between (back to its pool and sent in again) has begun a new life, whose round starts
  /// afresh.
  struct HiddenRenderer {
    Handle<Renderer> renderer;
    std::optional<double> emitterPlayTime;  // seconds; set for an emitter that was still giving off particles
    std::uint32_t activations = 0;          // its object's, at hiding
  };
  /// Switches off the renderers below `part` and records those that were on.
  void HideBelow(const SceneObject& part);
  static HiddenRenderer RecordHidden(const Handle<Renderer>& renderer);
  static void ShowAgain(const HiddenRenderer& hidden);

  // Found at set-up
  ObjectHandle _entityTransform;
  ObjectHandle _entityGameObj;
  Handle<PhysicsBody> _entityRigidbody;
  Handle<Collider> _entityCollider;
  Handle<CapsuleCollider> _entityCapsuleCollider;
  Handle<Tarq_Controller> _entityTarq;
  Handle<Tarq_StateManager> _entitySM;
  Handle<Animator> _ani;
  Handle<Tarq_MovementController> _tarqMovementController;
  Tarq_InputManager _entityInputManager;
  std::weak_ptr<Tarq_IEntity> _entity;  // this facade, as others are given it

  // Found on first use
  Handle<engine::Camera> _mainCamera;
  Handle<engine::AudioSource> _audioSource;
  RunnerHandle _aniRunner;
  Handle<Tarq_IKController> _ikController;

  std::vector<std::pair<std::string, float>> functionRequestTimeTracker;  // the latest request of each name
  // Counted rather than timed, because game time stands still within a frame: a stop ends the moves asked for before
  // it, and none asked for after it in the same frame.
  std::uint64_t selfMovesAsked = 0;      // moves of the entity itself asked for so far
  std::uint64_t selfMovesStoppedAt = 0;  // the count at the latest stop
  bool gravityDefied = false;            // by the latest defiance, which has not ended
  bool gravityEventOwed = false;         // that defiance raised the gravity events
  // The renderers that hiding switched off, which showing switches on again even when they have left the entity since
  // (a model swapped out at zero health, a weapon put back in its pool); those of a graphic made for a pool are
  // switched on and forgotten when it is handed back.
  std::vector<HiddenRenderer> hiddenRenderers;
  bool entityHidden = false;  // hidden, and not shown since
};

}  // namespace tarq
