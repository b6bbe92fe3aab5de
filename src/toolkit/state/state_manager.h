#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/physics/contact.h"
#include "engine/physics/particle_hit.h"
#include "engine/scene/component.h"
#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"
#include "toolkit/state/ability_hit.h"
#include "toolkit/state/active_effect.h"
#include "toolkit/state/entity_stat.h"
#include "toolkit/state/health_gui.h"
#include "toolkit/state/hit_animation.h"
#include "toolkit/state/state_manager_settings.h"
#include "toolkit/state/targeter_limitation.h"

namespace tarq {

/// What a state component holds while it runs. None of it is saved or copied.
struct StateManagerState {
  std::vector<OriginatorEffects> ActiveEffects;  // in the order of each originator's first effect
  ObjectHandle meTransform;
  ObjectList EffectTextOnScreenPool;
  bool entityZeroHealthReached = false;
  int effectLogLinesAdded = 0;

  bool preventMeleeEffects = false;
  bool preventProjectileAndRayCastEffects = false;
  float mitigateMeleeDamagePercentage = 0.0F;
  float mitigateProjectileAndRaycastDamagePercentage = 0.0F;
};

/// Makes an object something that can be hit: it holds health, stats and active effects, and reacts to hits.
class Tarq_StateManager : public Script,
                          public StateManagerSettings,
                          public StateManagerState,
                          public engine::ContactListener,
                          public engine::ParticleHitListener {
 public:
  SETTINGS_OF(Tarq_StateManager, StateManagerSettings);

  using ActiveEffect = tarq::ActiveEffect;
  using EntityStat = tarq::EntityStat;
  using HealthGUI = tarq::HealthGUI;
  using HitAnimation = tarq::HitAnimation;
  using TargeterLimitation = tarq::TargeterLimitation;

  enum class StateManagerAnimationState { ZeroHealth = 1 };

  /// Told the effect, its target and its originator.
  using OnEffectActivation = Event<const EffectPtr&, const EntityPtr&, const EntityPtr&>;
  using OnDisableMovement = Event<>;
  using OnEnableMovement = Event<>;

  Tarq_StateManager();
  ~Tarq_StateManager() override;

  // Life cycle

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void InitialiseComponent(bool skipFullHealthRestore);
  /// Starts afresh after the settings were overwritten.
  void Reload();
  void CreatePools();
  /// The entity's facade, looked up on first use.
  const EntityPtr& meEntity();
  void SetMeEntity(EntityPtr entity);
  /// While a fall holds the controller off, to switch it on again when the entity gets up or is switched off, an
  /// effect that switches it on leaves that to the fall, and one that switches it off takes it from the fall, so that
  /// it stays off past a getting up until that effect ends. True when the effect is to leave the controller alone.
  bool LeaveControllerToTheFall(const Handle<Component>& controller, bool enabled);

  // Events

  OnEffectActivation onEffectActivation;
  OnEffectActivation onEffectDeActivation;
  OnDisableMovement onDisableMovement;
  OnEnableMovement onEnableMovement;
  OnDisableMovement onDisableGravity;
  OnEnableMovement onEnableGravity;

  void RaiseEffectActivationEvent(const EffectPtr& effect, const EntityPtr& target, const EntityPtr& originator);
  void RaiseEffectDeactivationEvent(const EffectPtr& effect, const EntityPtr& target, const EntityPtr& originator);
  void RaiseEnableMovementEvent();
  void RaiseDisableMovementEvent();
  void RaiseEnableGravityEvent();
  void RaiseDisableGravityEvent();
  /// False from a "gravity off" event until the next "gravity on", so that one who starts listening in between, such as
  /// a scripted fall added after the event, knows where things stand.
  bool gravityAllowed() const { return gravityAllowed_; }
  /// The same for the movement events.
  bool movementAllowed() const { return movementAllowed_; }

  // Health, read and written wherever healthIntergrationType says it is held

  float currentMaxHealth();
  void SetCurrentMaxHealth(float value);
  float currentHealth();
  void SetCurrentHealth(float value);
  /// Between a switching off and the first frame of the next life, the effects of the last one still lower the maxima
  /// that they lowered: a refill then is made again once the watcher has reversed them.
  void RestoreHealth();
  /// As for health, for the controller's refills of mana and of block durability as it is switched on.
  void RefillManaOnceLastLifeReversed();
  void RefillBlockDurabilityOnceLastLifeReversed();
  /// The health that making good a refill made before the last life's effects are reversed leaves of `health`, given
  /// the maximum once they are; `health` itself when there is no such refill.
  float HealthOnceLastLifeReversed(float health, float maximum) const;
  /// Whether the controller's refill of mana is still to be made again once the last life's effects are reversed.
  bool refillsManaOnceReversed() const { return refillManaOnceReversed_; }
  bool refillsBlockDurabilityOnceReversed() const { return refillBlockDurabilityOnceReversed_; }
  /// Not clamped: the next regeneration tick does that.
  void AdjustHealth(float amount);
  void AdjustMaxHealth(float amount, bool restoreFullHealth);
  void AdjustHealthRegen(float amount);
  /// One tick of regeneration.
  void RegenHealth();
  /// The health step of a frame.
  void HealthManager();

  // Zero health

  Routine ZeroHealthManager();
  /// Takes back the model swap of an entity at zero health. A recovery or a revival keeps the fallen model; only a load
  /// into a state in which the entity stood does this.
  void UndoModelSwap();
  void StartAnimation(StateManagerAnimationState state, Handle<Animator> animator);
  void EndAnimation(StateManagerAnimationState state, Handle<Animator> animator);
  void StartAndStopAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner);
  void StartAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner);
  void EndAnimationRunner(StateManagerAnimationState state, RunnerHandle animationRunner);

  // Stats and tags

  float GetStatValue(const std::string& statName, TarqIntegrationType integrationType, BVStatType bvStatType);
  void SetStatValue(const std::string& statName, float value, TarqIntegrationType integrationType,
                    BVStatType bvStatType);
  void AdjustStatValue(const std::string& statName, float amount, TarqIntegrationType integrationType,
                       BVStatType bvStatType);
  void AddTarqTag(const std::string& tagName);
  void RemoveTarqTag(const std::string& tagName);
  /// TarqTag after the entity's tag conversions.
  TextList GetTarqTags();

  // Protection

  float GetMeleeDamageMitigationPercentage() const;
  float GetProjectileAndRayCastDamageMitigationPercentage() const;
  void AdjustMeleeDamageMitigationPercentage(float amount);
  void AdjustProjectileAndRayCastDamageMitigationPercentage(float amount);
  bool IsPreventingMeleeEffects() const;
  bool IsPreventingProjectileAndRayCastEffects() const;
  void TogglePreventMeleeEffects(bool enabled);
  void TogglePreventProjectileAndRayCastEffects(bool enabled);
  void ToggleEffectProtection(bool enabled);
  void ToggleIgnoreAbilityCollision(bool enabled);

  // Receiving hits

  /// Takes a hit: parry, block, push, hit animation and effects. Runs on the shared host.
  Routine AddEffects(AbilityHit hit);
  /// Copies, tests and starts each effect in turn. Runs on this component.
  Routine ActivateEffects(std::string abilityName, EffectList effects, EntityPtr afflictingOriginator,
                          AbilityType abilityType, bool wasCriticalHit, ObjectHandle projectile, ObjectHandle objectHit,
                          Vector3 abilityHitPoint);
  bool EffectCanBeAdded(const std::string& abilityName, const EffectPtr& effect, const EntityPtr& originator,
                        ObjectHandle objectHit, bool wasCriticalHit);
  void HitStopMovement();

  // Contacts, which matter only while an ability object carries the entity

  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;
  void OnParticleHit(SceneObject& other) override;
  /// Hands the contact to the carrier, which counts this entity's touches apart from its own.
  void ForwardContact(ObjectHandle collidedObject, CollisionType collisionType, Vector3 hitPoint);
  /// Whether it hands the contacts of its object's colliders to a carrier.
  bool ForwardsContacts() const;

  // Active effects

  int CountDuplicateActiveEffect(const EffectPtr& effect, const EntityPtr& originator) const;
  bool IsEffectActive(const std::string& abilityName, const EffectPtr& effect,
                      const EntityPtr& castingOriginator) const;
  /// Whether one of the abilities named has an effect active here.
  bool IsEffectActive(const TextList& effectList) const;
  /// Whether an effect still to be reversed on the entity of that object set the flag that its action names to
  /// `held`, as a silence holds ability activation off: whatever else would lift that flag leaves it to the effect.
  static bool FlagHeldByAnEffect(const SceneObject& entityObject, std::string_view action, bool held);
  /// For an action on a value that stops at 0: lowers by `amount` in all what the effects still to be reversed on the
  /// entity of that object will give back to it.
  static void OweLessToTheEntityOf(const SceneObject& entityObject, std::string_view action, float amount);
  /// For a switch whose end has given back what it took: the first effect still to be reversed on the entity of that
  /// object that took it back after the taking `order` and answers to `switchesBack` forgets what it took.
  static void ForgetASwitchBackSince(const SceneObject& entityObject, std::uint64_t order,
                                     const std::function<bool(const Effect& other)>& switchesBack);
  /// These three only dispel; the watcher removes and reverses the effects in the next frame.
  void RemoveAbilitiesEffects(int abilityID, bool bypassDispelRestriction);
  void RemoveAbilitiesEffects(const std::string& abilityName, bool bypassDispelRestriction);
  void RemoveAllActiveEffects();
  void ActiveEffectsWatcher();
  void RemoveActiveEffect(ActiveEffectPtr activeEffect, EntityPtr castingOriginator);
  /// Removes and reverses at once the effects whose action reaches the entity of that object.
  void RemoveActiveEffectsActingOn(const SceneObject& entityObject);
  void ClearActiveEffectHistory();

  // Targeters

  bool CanBeTargetedByObject(ObjectHandle targeter);
  void AddObjectToTargeterTracker(ObjectHandle targeter);
  void RemoveObjectFromTargeterTracker(ObjectHandle targeter);
  void AddObjectAsPriorityTargeter(ObjectHandle targeter);
  void ResetAllCurrentTargeters();

  // Hit animations

  /// At zero health, or brought there in this very frame: a flinch would cut its fall short, which would then start
  /// again from the top.
  bool Fallen();
  void ActivateHitAnimation(bool prioritiseAirAnimations);
  void ActivateHitAnimation(const std::string& hitAnimationName, bool playRandomAnimationIfNotFound,
                            bool prioritiseAirAnimations);
  void ActivateRandomHitAnimationEffect();
  void ActivateHitAnimationEffect(const std::string& hitAnimationName);

  // Displays, floating texts and the effect log

  /// `enabled` says whether the entity is selected; displays that do not depend on that are shown either way.
  void ShowHealthGUI(bool enabled);
  void ShowStatsGUI(bool enabled);
  void UpdateHealthGUI();
  void UpdateEntityStatsGUI();
  void ShowHealthReductionImage(bool bypassRestriction);
  ObjectHandle CreateEffectTextObjects(bool createOne);
  /// A free floating text, if there is one.
  ObjectHandle GetEffectTextObject();
  Routine DisplayTextGraphic(std::string text, float duration, Color color, EntityPtr castingOriginator);
  Routine AddToEffectLog(std::string text);

 private:
  /// A movement stop whose release is still to come.
  struct PendingStop {
    float requestTime;
    bool freezePosition;
    bool disableComponents;

    bool operator==(const PendingStop&) const = default;
  };

  void LeaveZeroHealth();
  /// `ShowHealthGUI(false)` and `ShowStatsGUI(false)`, as at every enable, but a shared display that another selected
  /// entity shows is left to it.
  void HideDisplaysShownOnRequest();
  void SwapModel();
  void ApplyImpact(const AbilityHit& hit);
  void ReactToHit(const AbilityHit& hit);
  /// What the effects here did to other entities, their originators, is undone when they end.
  void RemoveActiveEffectsOnOriginators();

  // Disabling and reloading stop this component's routines, so what those would have undone is remembered.
  Routine StopMovementFor(float duration, bool freezePosition, bool disableComponents);
  void DisableEntity();
  /// A recovery before the switching off comes due calls it off.
  void CallOffDisableEntity();
  void MakeCutOffReleases();
  Routine ReleaseCutOffStop(PendingStop stop);

  EntityPtr meEntity_;
  std::vector<PendingStop> unreleasedStops_;
  Handle<Component> switchedOffController_;
  RoutineHandle disabling_;
  // Made as a copy of an entity whose fall held its controller off.
  bool madeWithTheFallsControllerOff_ = false;
  int falls_ = 0;  // so far, so that only the latest fall's routine sets its parameter back
  static void Announce(bool& allowed, bool now, Event<>& event);
  bool gravityAllowed_ = true;
  bool movementAllowed_ = true;
  // From the switching off to the watcher's first run after it.
  bool lastLifeToReverse_ = false;
  bool refillHealthOnceReversed_ = false;
  float refilledToMaximum_ = 0;  // the maximum at that refill
  bool refillManaOnceReversed_ = false;
  bool refillBlockDurabilityOnceReversed_ = false;
};

}  // namespace tarq
