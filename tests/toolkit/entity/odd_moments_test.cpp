/*
 * Calls the operations listed in kOperations on a fighter at awkward moments of its life, with
 * ordinary or senseless arguments, and checks that the fighter can carry on. For each operation
 * Sweep builds a new world with Furnish, picks the arguments and lets CallAt bring the fighter to
 * the moment and make the call. If the fighter is back in play and the operation may not stop it,
 * ExpectItStillFights then has it move and land a bolt. The settings in Furnish, the ids in
 * Ordinary and the checks in the table lean on each other, so a change to one touches the others.
 */
#include <fmt/core.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>

#include "engine/animation/ik_goal.h"
#include "engine/assets/resources.h"
#include "engine/core/color.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/destruction_listener.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/hud/icon_ui.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// Runs what it is given as its object is about to be destroyed.
class Mourner : public Script, public engine::DestructionListener {
 public:
  SETTINGS_OF(Mourner);

  void OnBeforeDestruction() override {
    if (mourn) mourn();
  }

  // Set by CallAt for the Destruction moment. It runs while the object is being torn down, so it
  // has to cope with a fighter on its way out; left empty, it is skipped.
  std::function<void()> mourn;
};

REGISTER_COMPONENT(Mourner);

// Ordered comparisons with it are false, so a check such as `x < 0` lets it through, and sums and
// products with it stay NaN. One such duration or position can spread to whatever is reckoned from
// it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/// What an operation is called with. The ordinary set names the fighter's spare ability, weapon and group (2, "Spare"),
/// a locked ability and weapon (3) and a scroll ability (5, "B"); the odd sets name nothing or what has gone.
struct Arguments {
  const char* name;
  // Stands for whatever number an operation takes: the id of an ability, weapon, group or icon,
  // and for the ammo operations the amount as well.
  int id;
  int lockedId;
  int scrollId;
  std::string text;
  std::string scrollName;
  // Serves as strength, distance, speed and duration alike, often several times in one call. The
  // ordinary 1 is short enough as a duration to run out before the fighter is tested; 1e30 is not,
  // which is what Stops::WhenOdd allows for.
  float amount;
  Vector3 place;
  ObjectHandle object;
  // The entity that belongs to `object` in each set, and null where the set has no object.
  EntityPtr other;
};

using Call = bool (*)(Tarq_IEntityBase&, const Arguments&);
using Check = bool (*)(const Tarq_IEntityBase&, const Arguments&);

// Runs an operation that comes as a routine. The handle is dropped because no entry waits for its
// routine or stops it; what the routine does later falls into the time that CallAt and Sweep let
// pass.
void Start(Routine routine) { Tarq_Utilities::RunOnHost(std::move(routine)); }

// Builds the record of a hit on `entity` as though `a.other` had struck it with an ability made
// from the arguments. Name and effects are taken from that ability, so the record agrees with
// itself, while originator, place and push may be null, NaN or huge.
AbilityHit HitBy(const Tarq_IEntityBase& entity, const Arguments& a) {
  AbilityHit hit;
  hit.ability = ToolkitTest::MakeAbility("Odd", a.id, a.amount);
  hit.abilityName = hit.ability->name;
  hit.effects = hit.ability->effects;
  hit.originator = a.other;
  hit.objectHit = entity.gameObject();
  hit.hitPoint = a.place;
  hit.pushAmount = a.amount;
  return hit;
}

/// Whether an operation may rightly keep its fighter from moving or attacking: at a huge duration, say.
enum class Stops { Never, WhenOdd, Always };

/// An operation of the facade. One that `mayStop` the fighter moving or attacking is only watched for crashes; one
/// with `holds` is checked, once its fighter is in play, to have taken effect when the call answered so (or always, for
/// a call that answers nothing). Deletions and the weapon in hand are not checked so: each entry empties the working
/// lists and draws the first enabled weapon.
struct Operation {
  const char* name;
  // Makes the call and answers whether it took effect. Entries made by the macros answer true once
  // the call returns; EnableWeapon and DisableWeapon are written out in the table because they
  // pass on the answer of the entity.
  Call call;
  Stops mayStop = Stops::Never;
  // Null means that there is nothing to check. Otherwise it gets the same arguments as the call,
  // and it is skipped for odd ones, so it may rely on their naming things that exist.
  Check holds = nullptr;
};

// clang-format off
#define OP(name, ...) {#name, [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { __VA_ARGS__; return true; }}
// The readings are joined by the comma operator, so one entry evaluates them from left to right
// and drops the values. What counts is that they come back without a crash, an exception or a
// logged error.
#define GET(name, ...) {#name, [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { (void)(__VA_ARGS__); return true; }}
#define STOPS(name, ...) {#name, [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { __VA_ARGS__; return true; }, Stops::Always}
// With ordinary arguments the fighter must fight on as after OP; with odd ones it is excused.
// StopMovementForDuration shows why: an amount of 1 is over before the check, one of 1e30 would
// outlast the test.
#define ODD_STOPS(name, ...) {#name, [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { __VA_ARGS__; return true; }, Stops::WhenOdd}
// Call and check are separate macro arguments, so a comma in either must stand inside parentheses;
// OP and GET take the rest of the line with whatever commas it has. The lambdas capture nothing,
// which lets them turn into the plain function pointers of Operation. The check sees the entity as
// const and so can only use its readings.
#define HOLDS(name, call, check) {#name, [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { call; return true; }, \
    Stops::Never, [](const Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { return check; }}

// Each run of an entry gets a world of its own, so the order has no effect on the outcome and an
// entry may delete or destroy what it likes. An entry that needs a state sets it up itself:
// TeleportAroundTheTarget first picks the target, EnableMovement first restricts movement.
// HideWithEntity needs a live object and tests the handle before it dereferences it, since some
// odd sets hold an empty one. DeleteAbilityGroup deletes by name and checks by id, which works
// because "Spare" and 2 are the same group.
const Operation kOperations[] = {
    OP(ReSetupEntity, e.ReSetupEntity()),
    GET(Parts, e.gameObject(), e.Camera(), e.AudioSource(), e.rigidBody(), e.collider(), e.capsuleCollider(),
        e.transform(), e.animator(), e.inputManager(), e.tarqMovementController(), e.animationRunner(), e.ikController()),
    GET(Doing, e.TagConversions(), e.isInTheAir(), e.inIdleMode(), e.isMoving(), e.targetSelectType(), e.target(),
        e.softTarget(), e.worldTargetObj(), e.worldTargetPos()),
    GET(Values, e.maxHealthValue(), e.healthValue(), e.meleeDamageMitigationPercentage(),
        e.projectileDamageMitigationPercentage(), e.maxManaValue(), e.manaValue(), e.manaRegenValue(),
        e.maxBlockDurability(), e.blockDurability()),
    GET(Owned, e.AllWeapons(), e.AllAbilityGroups(), e.CurrentAbilities(), e.currentEquippedWeapon(),
        e.GetCurrentEquippedWeaponAnimationRunners(), e.GetCurrentEquippedWeaponAnimators(),
        e.GetRecordedKeyInputHistory(), e.keyHistorySpent(), e.currentScrollAbility(), e.activatingAbility(),
        e.activatingAbilities(), e.timeOfLastAbilityActivation(), e.abilityActivationPermitted(),
        e.ignoringAbilityCollision(), e.abilityActivationHitRestricted(), e.currentComboKey(), e.currentComboButton()),
    OP(SpendKeyHistory, e.SpendKeyHistory()),
    GET(Carried, e.blockPushEffects(), e.blockSurroundingObjectStatus(), e.surroundingObjectLinkedProjectile(),
        e.surroundingObjectLinkIsKinematic(), e.surroundingObjectLinkInterpolateState(),
        e.surroundingObjectLinkIsTrigger()),
    STOPS(SetBlockPushEffects, e.SetBlockPushEffects(true)),
    OP(SetBlockSurroundingObjectStatus, e.SetBlockSurroundingObjectStatus(true)),
    OP(SetSurroundingObjectLinkedProjectile, e.SetSurroundingObjectLinkedProjectile(a.object)),
    OP(SetSurroundingObjectLinkIsKinematic, e.SetSurroundingObjectLinkIsKinematic(true)),
    OP(SetSurroundingObjectLinkInterpolateState, e.SetSurroundingObjectLinkInterpolateState(BodyInterpolation::Extrapolate)),
    OP(SetSurroundingObjectLinkIsTrigger, e.SetSurroundingObjectLinkIsTrigger(true)),
    GET(Displays, e.crossHairPosition(), e.crosshairOverrideActive(), e.abilityRangeIndicator(),
        e.abilityMouseTargetIndicator(), e.abilityWorldTargetIndicator(), e.abilityImageGUI(), e.abilityAmmoGUI(),
        e.weaponImageGUI(), e.weaponAmmoGUI(), e.preparingGUIBar(), e.preparingGUIText(), e.effectText()),
    OP(AddGlobalElementAtRunTimeByName, Start(e.AddGlobalElementAtRunTime(a.text, true, true, GameType::FPS))),
    HOLDS(AddGlobalElementAtRunTime, Start(e.AddGlobalElementAtRunTime(Resources::FindByName<Tarq_GlobalElement>("Extras"), true, false, GameType::Action)), e.FindAbility(9) != nullptr),
    GET(Components, e.HasTarqStateManager(), e.GetTarqStateManagerObject(), e.HasTarqController(),
        e.GetTarqControllerObject(), e.HasTarqTag(TextList{a.text}), e.HasTarqTag(a.text),
        e.LogInformationAbout(LoggingType::Range), e.OriginatorLinkedToGameObject(a.object)),
    OP(Logs, e.AddToDiagnosticLog(a.text); e.AddToAbilityLog(a.text); e.AddToEffectLog(a.text)),
    OP(ToggleIdleMode, Start(e.ToggleIdleMode(true, false)); Start(e.ToggleIdleMode(false, true))),
    OP(RaiseEvents, e.RaiseAbilityActivationEvent(a.text, a.id); e.RaiseAbilityActivationCompleteEvent(a.text, a.id);
        e.RaiseAbilityBeforeTargetEvent(a.id, true); e.RaiseTargetSetEvent(a.object); e.RaiseSoftTargetSetEvent(a.object);
        e.RaiseScrollAbilitySetAndUnsetEvent(a.scrollId, a.scrollName, true)),
    OP(RaiseEffectEvents, const EffectPtr effect = ToolkitTest::MakeEffect("AdjustHealth", a.amount);
        e.RaiseEffectActivationEvent(effect, a.other, a.other); e.RaiseEffectDeactivationEvent(effect, a.other, nullptr)),
    STOPS(Disable, Start(e.Disable(a.amount))),
    OP(ShowGUI, e.ShowHealthGUI(true); e.ShowManaGUI(true); e.ShowStatsGUI(true); e.ShowAbilityGroupsGUI(true)),
    OP(DisplayTextGraphic, e.DisplayTextGraphic(a.text, a.amount, engine::Color(1, 0, 0, 1), a.other)),
    GET(FindGroupsAndIcons, e.FindAbilityGroup(a.id), e.FindAbilityGroup(a.text), e.FindIconUI(a.id), e.FindIconUI(a.text)),
    OP(AddIconUI, auto icon = std::make_shared<Tarq_IconUI>(); icon->iconID = a.id; icon->iconName = a.text;
        e.AddIconUI(icon); e.AddIconUI(nullptr); e.RemoveIconUI(nullptr)),
    OP(RemoveIconUI, e.RemoveIconUI(e.FindIconUI(a.id))),
    OP(DeleteIconUI, e.DeleteIconUI(a.text); e.DeleteIconUI(a.id)),
    GET(WeaponReadings, e.IsReloading(), e.EquippedWeaponHasAmmo(), e.EquippedWeaponReloadRequired(), e.FindWeapon(a.id),
        e.FindWeapon(a.text), e.FindIconsLinkedToWeapon(a.id), e.GetWeaponDetails(a.id), e.GetWeaponIcon(a.id),
        e.IsWeaponEnabled(a.id), e.IsWeaponEnabled(a.text), e.GetWeaponEquipKey(a.id), e.GetWeaponEquipKey(a.text)),
    OP(AdjustEquippedWeaponAmmo, e.AdjustEquippedWeaponAmmo(a.id, true); e.AdjustEquippedWeaponAmmo(a.id, false)),
    OP(DeleteWeaponByName, e.DeleteWeapon(a.text)),
    OP(DeleteWeapon, e.DeleteWeapon(a.id)),
    OP(SetIKTarget, e.SetIKTarget(IkGoal::LeftHand, a.object, a.amount, a.amount)),
    OP(RemoveIKTarget, e.RemoveIKTarget(IkGoal::RightHand)),
    OP(ToggleIK, Start(e.ToggleIK(a.amount, true, a.amount))),
    OP(EquipWeapon, e.EquipWeapon(a.id, false)),
    OP(EquipWeaponByName, e.EquipWeapon(a.text, true)),
    OP(UnEquipCurrentEquippedWeapon, Start(e.UnEquipCurrentEquippedWeapon(false))),
    OP(EquipNextWeapon, e.EquipNextWeapon(false)),
    OP(EquipPreviousWeapon, e.EquipPreviousWeapon(true)),
    OP(ActivateWeaponParry, e.ActivateWeaponParry()),
    OP(PreventWeaponParryForDuration, e.PreventWeaponParryForDuration(a.amount)),
    OP(ActivateCurrentEquippedWeaponParryHandler,
       e.ActivateCurrentEquippedWeaponParryHandler(a.other, AbilityType::Melee, a.place, false)),
    OP(ActivateWeaponBlock, e.ActivateWeaponBlock(a.amount, a.amount)),
    OP(StopWeaponBlocking, e.StopWeaponBlocking()),
    OP(PreventWeaponBlockingForDuration, e.PreventWeaponBlockingForDuration(a.amount)),
    OP(ActivateCurrentEquippedWeaponBlockHandler,
       e.ActivateCurrentEquippedWeaponBlockHandler(a.other, AbilityType::Projectile, a.place, true, true)),
    OP(ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction, e.ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction()),
    OP(DropCurrentWeapon, Start(e.DropCurrentWeapon(true))),
    OP(SetAbilityKey, e.SetAbilityKey(a.id, KeyCode::H); e.SetAbilityKey(a.id, a.text)),
    OP(TriggerAbility, e.TriggerAbility(a.id); e.TriggerAbility(a.text)),
    OP(ForceAbilityActivation, e.ForceAbilityActivation(a.id); e.ForceAbilityActivation(a.text)),
    OP(TriggerCurrentScrollAbility, e.TriggerCurrentScrollAbility()),
    GET(IsEffectActive, e.IsEffectActive(TextList{a.text, ""})),
    ODD_STOPS(AddEffectsToEntity, e.AddEffectsToEntity(HitBy(e, a))),
    OP(ApplyEffectsFromAbility, e.ApplyEffectsFromAbility(a.id, a.object, true); e.ApplyEffectsFromAbility(a.text, a.object)),
    OP(RemoveAbilitiesEffects, e.RemoveAbilitiesEffects(a.id, true); e.RemoveAbilitiesEffects(a.text, false)),
    GET(AbilityReadings, e.CanActivateAbilitiesFromTriggers(), e.IsAbilityEnabled(a.id), e.IsAbilityEnabled(a.text),
        e.IsAbilityPrimed(a.id), e.IsAbilityPrimed(a.text), e.GetAllAbilityNames(true), e.GetScrollAbilityActivationKey(),
        e.GetAbilityKey(a.id), e.GetAbilityKey(a.text), e.FindAbility(a.id), e.FindAbility(a.text),
        e.GetAbilityDetails(a.id), e.GetAbilityDetails(a.text), e.GetAbilityIcon(a.id),
        e.GetAbilityNextAvaliableComboID(a.id, true), e.GetAbilityNextAvaliableComboID(a.text, false),
        e.IsAbilityLastInComboChain(a.id), e.IsAbilityLastInComboChain(a.text), e.GetAbilityGlobalPrepareTimeAdjustment(),
        e.GetAbilityGlobalCooldownAdjustment(), e.GetAbilityRemainingCooldown(a.text, true),
        e.GetAbilityRemainingCooldown(a.id, false), e.CancelTriggered(), e.GetMissChancePositionOffset(),
        e.GetAbilitiesEffects(a.id), e.GetAbilitiesEffects(a.text)),
    GET(CanBeTargetedByObject, e.CanBeTargetedByObject(a.object)),
    OP(AddObjectAsPriorityTargeter, e.AddObjectAsPriorityTargeter(a.object)),
    OP(AddObjectToTargeterTracker, e.AddObjectToTargeterTracker(a.object)),
    OP(RemoveObjectFromTargeterTracker, e.RemoveObjectFromTargeterTracker(a.object)),
    OP(SetNewTarget, e.SetNewTarget(a.object)),
    OP(SelectNewTarget, e.SelectNewTarget(TargetType::Target, true); e.SelectNewTarget(TargetType::World, false)),
    OP(NewTargetSelected, e.NewTargetSelected(TargetType::Mouse)),
    OP(RemoveTargets, e.RemoveTarget(); e.RemoveSoftTarget()),
    OP(ToggleCrossHairOverrideBlock, e.ToggleCrossHairOverrideBlock(true)),
    OP(EnableOriginatorsAbilitiesAfterEvent, e.EnableOriginatorsAbilitiesAfterEvent(a.id, AbilityEvent::Collision)),
    ODD_STOPS(TemporarilyAdjustAbilityActivationInterval, e.TemporarilyAdjustAbilityActivationInterval(a.amount)),
    GET(controllerRestorations, e.controllerRestorations()),
    OP(AdjustMovementSpeed, e.AdjustMovementSpeed(a.amount)),
    OP(SetWeaponMovementSpeed, e.SetWeaponMovementSpeed(a.amount)),
    STOPS(TemporarilyDisableAbilityActivation, e.TemporarilyDisableAbilityActivation(a.amount)),
    STOPS(ActivatingAbilities, const AbilityPtr ability = e.FindAbility(a.id); e.AddToActivatingAbilities(ability);
       e.RemoveFromActivatingAbilities(ability); e.AddToActiveMeleeAbilities(ability, a.object);
       e.RemoveFromActiveMeleeAbilities(ability, a.id); (void)e.IsActivatingAbility(ability)),
    STOPS(AddToActivatingAbilities, e.AddToActivatingAbilities(e.FindAbility(a.id))),
    STOPS(AddToActiveMeleeAbilities, e.AddToActiveMeleeAbilities(e.FindAbility(a.id), a.object)),
    OP(InterruptAbilityActivation, e.InterruptAbilityActivation(); (void)e.AbilityActivationCurrentlyInterrupted()),
    OP(HitStopMovement, e.HitStopMovement()),
    OP(HitInterruptAbilityActivation, e.HitInterruptAbilityActivation()),
    ODD_STOPS(HitRestrictAbilityActivation, e.HitRestrictAbilityActivation(); e.HitRestrictAbilityActivation(a.amount)),
    OP(ToggledAbilityRestrictsAbilityActivation, e.ToggledAbilityRestrictsAbilityActivation(true);
       e.ToggledAbilityRestrictsAbilityActivation(false)),
    OP(SetCurrentCombo, e.SetCurrentComboKey(KeyCode::F); e.SetCurrentComboButton(a.text)),
    OP(SetupWeaponsAndScrollAbilities, e.SetupWeaponsAndScrollAbilities(a.id, true)),
    OP(SetupScrollAbilities, e.SetupScrollAbilities()),
    GET(CurrentScrollAbilityActivationButtonPressed, e.CurrentScrollAbilityActivationButtonPressed(true)),
    STOPS(UseGravity, e.UseGravity(false)),
    OP(DefyOriginatorGravity, Start(e.DefyOriginatorGravity(a.amount, a.amount, true))),
    OP(RaiseGravityEvents, e.RaiseEnableGravityEvent(); e.RaiseDisableGravityEvent()),
    OP(StopVelocity, e.StopVelocity()),
    ODD_STOPS(StopMovementForDuration, Start(e.StopMovementForDuration(a.amount, true, true, true))),
    STOPS(ToggleMovement, e.ToggleMovement(a.amount, false, true, true)),
    OP(LookAt, e.LookAt(a.place)),
    OP(TurnTo, e.TurnTo(a.place); e.TurnTo(a.object)),
    OP(MoveSelfByOffset, Start(e.MoveSelfByOffset(a.place, a.amount, a.amount, a.amount, a.amount, true))),
    OP(MoveSelfToObject, Start(e.MoveSelfToObject(a.object, a.amount, a.place, a.amount, a.amount, a.amount, 0))),
    OP(MoveSelfToPosition, Start(e.MoveSelfToPosition(a.place, a.place, a.amount, a.amount, a.amount, a.amount))),
    OP(StopMoveSelf, e.StopMoveSelf()),
    OP(ModifyGameSpeed, e.ModifyGameSpeed(a.amount, 0.5F, 0)),
    STOPS(ModifyAnimatorSpeed, e.ModifyAnimatorSpeed(a.amount, a.amount)),
    OP(SwitchEntitiesColor, e.SwitchEntitiesColor(engine::Color(a.amount, 0, 0, 1), a.amount, a.amount, true)),
    OP(ShakeEntity, e.ShakeEntity(a.amount, a.amount, a.amount)),
    OP(ShakeCamera, Start(e.ShakeCamera(a.amount, a.amount, a.amount, 0))),
    GET(GetStatValue, e.GetStatValue(a.text, TarqIntegrationType::Tarq, BVStatType::Stat)),
    STOPS(AdjustHealth, e.AdjustHealth(a.amount)),
    OP(AdjustMana, e.AdjustMana(a.amount)),
    OP(AdjustBlockDurability, e.AdjustBlockDurability(a.amount)),
    OP(RandomHitAnimationEffect, e.RandomHitAnimationEffect()),
    OP(HitAnimationEffect, e.HitAnimationEffect(a.text)),
    OP(AdjustStatValue, e.AdjustStatValue(a.text, a.amount, TarqIntegrationType::Tarq, BVStatType::Stat)),
    OP(SetStatValue, e.SetStatValue(a.text, a.amount, TarqIntegrationType::Tarq, BVStatType::Attribute)),
    STOPS(AdjustMaxHealth, e.AdjustMaxHealth(a.amount, true)),
    OP(AdjustMaxMana, e.AdjustMaxMana(a.amount, true)),
    OP(AdjustMaxBlockDurability, e.AdjustMaxBlockDurability(a.amount, true)),
    STOPS(AdjustRegeneration, e.AdjustHealthRegen(a.amount); e.AdjustManaRegen(a.amount); e.AdjustBlockDurabilityRegen(a.amount)),
    OP(AdjustMitigation, e.AdjustProjectileMitigationPercentage(a.amount); e.AdjustMeleeDamageMitigationPercentage(a.amount)),
    OP(TogglePreventEffects, e.TogglePreventMeleeEffects(true); e.TogglePreventProjectileAndRayCastEffects(true)),
    OP(AdjustAbilityAmmo, e.AdjustAbilityAmmo(a.id, a.id)),
    OP(AdjustWeaponAmmo, e.AdjustWeaponAmmo(a.id, a.id); e.SetWeaponAmmo(a.id, a.id)),
    OP(AdjustGlobalAbilityMissChance, e.AdjustGlobalAbilityMissChance(a.amount)),
    OP(AdjustAbilityGlobalPrepareTime, e.AdjustAbilityGlobalPrepareTime(a.amount)),
    OP(AdjustAbilityGlobalInitiationSpeedAdjustment, e.AdjustAbilityGlobalInitiationSpeedAdjustment(a.amount);
       (void)e.GetAbilityGlobalInitiationSpeedAdjustment()),
    STOPS(AdjustAbilityGlobalCooldown, e.AdjustAbilityGlobalCooldown(a.amount)),
    OP(AdjustAbilityGlobalCrit, e.AdjustAbilityGlobalCritChance(a.amount); e.AdjustAbilityGlobalCritPotency(a.amount);
       (void)e.GetAbilityGlobalCritChanceAdjustment(); (void)e.GetAbilityGlobalCritPotencyAdjustment()),
    HOLDS(AddTarqTag, e.AddTarqTag(a.text), e.HasTarqTag(a.text)),
    HOLDS(RemoveTarqTag, e.RemoveTarqTag(a.text), !e.HasTarqTag(a.text)),
    OP(ToggleEffectProtection, e.ToggleEffectProtection(true)),
    STOPS(ToggleAbilityActivation, e.ToggleAbilityActivation(false)),
    STOPS(DestroyEntity, e.DestroyEntity()),
    OP(ToggleIgnoreAbilityCollision, e.ToggleIgnoreAbilityCollision(true)),
    OP(ShowHealthReductionImage, e.ShowHealthReductionImage(true)),
    OP(Navigation, e.BlockAINavigation(true); e.ClearAINavigation(); e.AINavigationAlert(a.other)),
    STOPS(RestrictMovement, e.RestrictMovement()),
    OP(EnableMovement, e.RestrictMovement(); e.EnableMovement()),
    STOPS(RestrictMovementComponents, e.RestrictMovementComponents()),
    OP(EnableMovementComponents, e.RestrictMovementComponents(); e.EnableMovementComponents()),
    STOPS(ToggleMovementRaiseEvent, e.ToggleMovementRaiseEvent(a.amount, false)),
    STOPS(ToggleComponent, e.ToggleComponent(a.text, false); e.ToggleComponent("Tarq_Controller", false)),
    OP(ToggleAI, e.ToggleAI(true); e.ToggleAI(false)),
    HOLDS(EnableAbility, e.EnableAbility(a.lockedId), e.IsAbilityEnabled(a.lockedId)),
    OP(EnableAbilityByName, e.EnableAbility(a.text)),
    OP(EnableAbilityForDuration, e.EnableAbilityForDuration(a.lockedId, a.amount)),
    HOLDS(DisableAbility, e.DisableAbility(a.id), !e.IsAbilityEnabled(a.id)),
    OP(DisableAbilityByName, e.DisableAbility(a.text)),
    OP(ToggleAbilityEnableState, e.ToggleAbilityEnableState(a.id); e.ToggleAbilityEnableState(a.text)),
    OP(DeleteAbility, e.DeleteAbility(a.id)),
    OP(DeleteAbilityByName, e.DeleteAbility(a.text)),
    {"EnableWeapon", [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { return e.EnableWeapon(a.lockedId, true); }, Stops::Never,
     [](const Tarq_IEntityBase& e, const Arguments& a) { return e.IsWeaponEnabled(a.lockedId); }},
    OP(EnableWeaponByName, e.EnableWeapon(a.text, false)),
    {"DisableWeapon", [](Tarq_IEntityBase& e, [[maybe_unused]] const Arguments& a) { return e.DisableWeapon(a.id); }, Stops::Never,
     [](const Tarq_IEntityBase& e, const Arguments& a) { return !e.IsWeaponEnabled(a.id); }},
    OP(DisableWeaponByName, e.DisableWeapon(a.text)),
    OP(ToggleWeaponEnableState, e.ToggleWeaponEnableState(a.text); e.ToggleWeaponEnableState(a.lockedId)),
    GET(ScrollAbilityCount, e.ScrollAbilityCount()),
    HOLDS(EquipScrollAbilityByID, e.EquipScrollAbilityByID(a.scrollId), e.currentScrollAbility() == e.FindAbility(a.scrollId)),
    HOLDS(EquipScrollAbilityByName, e.EquipScrollAbilityByName(a.scrollName), e.currentScrollAbility() == e.FindAbility(a.scrollName)),
    OP(EquipNextScrollAbility, e.EquipNextScrollAbility(true)),
    OP(EquipPreviousScrollAbility, e.EquipPreviousScrollAbility(false)),
    OP(DisableCurrentScrollAbility, e.DisableCurrentScrollAbility(false, a.id)),
    OP(SwapCurrentScrollAbility, e.SwapCurrentScrollAbility(a.lockedId, true, a.id)),
    OP(AdjustAbilityGroupEnablePoint, e.AdjustAbilityGroupEnablePoint(a.id, a.amount)),
    HOLDS(ToggleAbilityGroup, e.ToggleAbilityGroup(a.text, true); e.ToggleAbilityGroup(a.id, false),
          !e.FindAbilityGroup(a.id)->groupEnabled),
    HOLDS(DeleteAbilityGroup, e.DeleteAbilityGroup(a.text), !e.FindAbilityGroup(a.id)),
    OP(Push, e.Push(a.amount, a.place, a.amount, a.amount, a.amount)),
    OP(PushSide, e.PushSide(a.amount, a.amount, a.amount)),
    OP(PushRandomSide, e.PushRandomSide(a.amount, a.amount, a.amount)),
    OP(PushOnAxis, e.PushOnAxis(a.amount, a.amount, a.text); e.PushOnAxis(a.amount, a.amount, "y")),
    OP(Lift, e.Lift(a.amount, a.amount)),
    OP(Pull, e.Pull(a.amount, a.place, a.amount, a.amount)),
    OP(GravitateToOriginator, e.GravitateToOriginator(a.other, a.amount, a.amount, a.amount, a.amount)),
    OP(GravitateToProjectile, e.GravitateToProjectile(a.object, a.amount, a.amount, a.amount, a.amount)),
    OP(LookAtOriginator, e.LookAtOriginator(a.other)),
    OP(ExplosionForce, e.ExplosionForce(a.amount, a.place, a.amount, a.amount)),
    OP(ToggleVisibility, e.ToggleVisibility(false); e.ToggleVisibility(true)),
    OP(ToggleVisibilityOff, e.ToggleVisibility(false)),
    OP(ShowWhatHidingSwitchedOff, (void)e.hidden(); if (const ObjectHandle part = a.object) Tarq_IEntityBase::ShowWhatHidingSwitchedOff(*part)),
    STOPS(ToggleHover, e.ToggleHover(true, a.amount)),
    OP(Teleports, e.TeleportForward(a.amount); e.TeleportSide(a.amount)),
    OP(TeleportAroundTheTarget, e.SetNewTarget(a.object); e.TeleportInfrontCurrentTarget(a.amount, true);
       e.TeleportBehindCurrentTarget(a.amount, false); e.TeleportSideCurrentTarget(a.amount, true);
       e.TeleportRandomSideCurrentTarget(a.amount, true)),
    OP(OutsidePackages, e.SetQuorrinMaxHealth(a.id); e.SetQuorrinCurrentHealth(a.id);
       e.ActivateQuorrinDamage(a.id, a.other, true); e.SetBV2StatValue(a.text, a.amount, BVStatType::Stat);
       e.AdjustBV2StatValue(a.text, a.amount, BVStatType::Attribute, true);
       Start(e.AllowBV2Rotation(a.amount, true, a.amount)); Start(e.SetBV2CharacterIsControllerable(a.amount, true, a.amount));
       e.SetBVStatValue(a.text, a.amount, BVStatType::Stat); e.AdjustBVStatValue(a.text, a.amount, BVStatType::Stat);
       e.AddBVStatusEffect(a.text); e.RemoveBVStatusEffect(a.text);
       e.MoveBV2ToDirection(a.place, Space::Self, a.id)),
    GET(OutsideReadings, e.GetQuorrinMaxHealth(), e.GetQuorrinCurrentHealth(), e.GetBV2MaxAttributeValue(a.text),
        e.GetBV2StatValue(a.text, BVStatType::Stat), e.GetBVMaxAttributeValue(a.text),
        e.GetBVStatValue(a.text, BVStatType::Attribute), e.HasBV2CharacterComponent(), e.GetBV2MotionAngularSpeed()),
    OP(EquippedWeaponTrail, e.ActivateEquippedWeaponTrail(a.amount, a.amount, a.id, e.FindAbility(a.id));
       e.InterruptEquippedWeaponTrails(); (void)e.IsWeaponBlocking()),
    GET(Requests, e.WantsDiagnostics(), e.LatestFunctionRequestTime(a.text)),
    OP(WithdrawFunctionRequest, e.WithdrawFunctionRequest(a.text, a.amount, a.amount)),
    OP(HideWithEntity, if (const ObjectHandle part = a.object) e.HideWithEntity(*part)),
};
// clang-format on

#undef OP
#undef GET
#undef STOPS
#undef ODD_STOPS
#undef HOLDS

/// The odd moments at which a fighter is called: whether it comes (back) into play after, and how.
enum class Moment {
  // The fighter is a copy that is not switched on until after the call, so what is set up on
  // entering play cannot be relied on.
  NeverInPlay,
  SwitchedOff,
  Fallen,
  ControllerOff,
  StateOff,
  // Here and in StateGone the component is destroyed, not just disabled. There is no way back into
  // a fight, so only exceptions, crashes and errors are looked for.
  ControllerGone,
  StateGone,
  // The call comes from inside the destruction of the object, by way of Mourner; in Destroyed it
  // comes a frame after it.
  Destruction,
  Destroyed,
  InPlay,
  Activating,
  Switching
};

class OddMoments : public ToolkitTest {
 public:
  // The moments that the ordinary sweep goes through; one left out here is not run there. The
  // order may differ from that of the enum, as names are looked up by value.
  static constexpr Moment kMoments[] = {Moment::InPlay,         Moment::NeverInPlay,   Moment::SwitchedOff,
                                        Moment::Fallen,         Moment::ControllerOff, Moment::StateOff,
                                        Moment::ControllerGone, Moment::StateGone,     Moment::Destruction,
                                        Moment::Destroyed,      Moment::Activating,    Moment::Switching};

  // The number of the enumerator is the index, so kNames has to follow the order of Moment: Fallen
  // is 2 and gives kNames[2], "fallen". The names also become test names through NameOfMoment, so
  // they must be made of letters and spaces and differ from each other.
  static const char* NameOf(Moment moment) {
    static constexpr const char* kNames[] = {"never in play", "switched off",    "fallen",     "controller off",
                                             "state off",     "controller gone", "state gone", "destruction",
                                             "destroyed",     "in play",         "activating", "switching weapons"};
    return kNames[static_cast<int>(moment)];
  }

  /// A fighter at the origin facing a target 5 m ahead, with a bolt (1) that it attacks with and the others that the
  /// ordinary arguments name. The odd arguments go to a computer fighter with a skeleton, the odd moments to the
  /// player's.
  void Furnish(bool computer) {
    AddGround();
    SceneObject::CreateTemplate("SwordModel");
    auto& extras = Resources::Create<Tarq_GlobalElement>("Extras");
    // Id 9 is not among the fighter's own abilities, 1 to 5. FindAbility(9) can therefore only
    // succeed once AddGlobalElementAtRunTime has brought in this element, which the table finds by
    // the name Extras.
    Configure(extras, R"({"ElementAbilities": [{"name": "Extra", "abilityID": 9}]})");
    // The settings carry what the table leans on. One name and one id, Spare and 2, fit an
    // ability, a weapon and a group. Locked starts disabled, so that enabling it makes a
    // difference, and the ability Spare takes 1 s to prepare, which leaves room for a call in the
    // middle. Bolt takes 20 of the target's 1000 health, so a hit shows and the target outlives
    // it. The sword's graphics name SwordModel, which is why that template is made first.
    Tarq_Controller& fighter = AddFighter("Hero", {}, R"({
        "targetSelectRaiseEvent": true, "softTargetSetRaiseEvent": true, "enableDiagnosticLogging": true,
        "enableWeaponBlock": true, "enableWeaponParry": true,
        "Abilities": [{"name": "Bolt", "abilityID": 1, "startingPositionOffset": [0, 1, 0],
                       "abilityActivationRaiseEvent": true, "abilityActivationCompleteRaiseEvent": true,
                       "effects": [{"effectName": "AdjustHealth", "potency": -20}]},
                      {"name": "Spare", "abilityID": 2, "key": "G", "prepareTime": 1},
                      {"name": "Locked", "abilityID": 3, "abilityEnabled": false},
                      {"name": "A", "abilityID": 4, "scrollAbility": true, "scrollSetUnsetRaiseEvent": true},
                      {"name": "B", "abilityID": 5, "scrollAbility": true, "scrollSetUnsetRaiseEvent": true}],
        "AbilityGroups": [{"groupID": 2, "groupName": "Spare"}],
        "Weapons": [{"weaponName": "Sword", "weaponID": 1,
                     "weaponGraphics": [{"weaponObjMainGraphic": "SwordModel", "weaponEnabledPositionOnObject": "Hero"}]},
                    {"weaponName": "Spare", "weaponID": 2}, {"weaponName": "Locked", "weaponID": 3, "weaponEnabled": false}]})",
                                          R"({"fullHealthOnEnable": true, "healthTarq": 100, "maxHealth": 100})");
    hero = ObjectHandle(&fighter.object());
    if (computer) {
      fighter.enableAI = true;
      engine::MakeHumanoid(fighter.object());
      // The skeleton and enableAI came after the fighter was added, so it is set up again to take
      // them in.
      Tarq_Utilities::GetStaticTarqEntity(hero)->ReSetupEntity();
    }
    target = ObjectHandle(&AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 1000})").object());
    Settle();
  }

  Arguments Ordinary() const {
    return {"ordinary", 2, 3, 5, "Spare", "B", 1, {1, 0, 1}, target, Tarq_Utilities::GetStaticTarqEntity(target)};
  }

  /// Names of nothing, numbers at their edges, and handles of what has gone, or of the fighter itself.
  std::vector<Arguments> OddSets() {
    SceneObject& gone = SceneObject::Create("Gone");
    Add<Tarq_StateManager>(gone);
    // The entity is fetched while the object still exists, because afterwards there is nothing
    // left to look it up by. The frame after Destroy lets the removal finish before the set is
    // used.
    const EntityPtr goneEntity = Tarq_Utilities::GetStaticTarqEntity(ObjectHandle(&gone));
    const ObjectHandle goneHandle(&gone);
    gone.Destroy();
    Step();
    // 1e30 fits in a float but its square does not: the squared length comes to about 3e60, past
    // the limit of some 3.4e38, and turns into infinity in float arithmetic. Normalising this
    // vector or comparing distances then has to cope with that.
    const Vector3 huge(1e30F, 1e30F, -1e30F);
    const ObjectHandle asleep(&AddTarget("Asleep", {0, 0, 3}).object());
    asleep->SetActive(false);
    // Sweep goes through these by index and has their number, four, written out, so a set added
    // here must be counted there. The smallest int among the ids has no positive counterpart, so
    // negating it overflows. Some values do name real things: the third set has the scroll ability
    // A by name, the last has its id 4 and the names of the fighter's components, so
    // ToggleComponent gets one that exists.
    return {
        {"no names and no number", -1, -1, -1, "", "", kNaN, {kNaN, kNaN, kNaN}, goneHandle, goneEntity},
        {"unknown names and huge numbers", 999999, 999999, 999999, "Missing", "Missing", 1e30F, huge, {}, nullptr},
        {"the fighter itself and endless numbers", std::numeric_limits<int>::min(), 0, 0, " ", "A", -kInf, -huge, hero,
         Tarq_Utilities::GetStaticTarqEntity(hero)},
        {"names of its parts and what is out of play",
         0,
         0,
         4,
         "Tarq_StateManager",
         "Tarq_Controller",
         0,
         {},
         asleep,
         Tarq_Utilities::GetStaticTarqEntity(asleep)},
    };
  }

  // Looked up at each use, as a moment or an operation can remove the component; the handle then
  // tests false. The hero itself must exist.
  Handle<Tarq_Controller> controller() const { return hero->GetComponent<Tarq_Controller>(); }
  Handle<Tarq_StateManager> state() const { return hero->GetComponent<Tarq_StateManager>(); }

  /// Calls the operation on the hero at the moment; answers whether the hero comes back into play after.
  bool CallAt(Moment moment, const Operation& operation, const Arguments& arguments, bool& answered) {
    // Fetched before the moment changes anything, since a destroyed hero can no longer be asked
    // for its entity. The call uses it only when the handle is empty. Otherwise the entity is
    // looked up anew, which matters in NeverInPlay, where the hero has become another object.
    const EntityPtr kept = Tarq_Utilities::GetStaticTarqEntity(hero);
    const auto call = [&] {
      // An exception becomes a failure under the current trace, and the sweep goes on. `answered`
      // then stays false, so the check of `holds` is passed over.
      try {
        answered = operation.call(hero ? *Tarq_Utilities::GetStaticTarqEntity(hero) : *kept, arguments);
      } catch (const std::exception& thrown) {
        ADD_FAILURE() << "the call threw: " << thrown.what();
      }
    };
    switch (moment) {
      case Moment::NeverInPlay: {
        hero->SetActive(false);
        const ObjectHandle original = hero;
        // The copy is made while the hero is switched off and takes its place before the original
        // is destroyed, so later uses of `hero` find the copy. It is switched on at the end of
        // this case, after half a second in which whatever the call started could run.
        hero = ObjectHandle(&hero->Instantiate());
        original->Destroy();
        call();
        RunFor(0.5);
        hero->SetActive(true);
        return true;
      }
      case Moment::SwitchedOff:
        hero->SetActive(false);
        call();
        RunFor(0.5);
        hero->SetActive(true);
        return true;
      case Moment::Fallen:
        state()->AdjustHealth(-1000);
        Step();
        call();
        // A fallen fighter has to leave play within ten seconds, by being destroyed or switched
        // off. If it does neither, the operation may have healed it, so its health decides whether
        // that is a failure.
        if (!RunUntil([&] { return !hero || !hero->activeSelf(); }, 10)) {
          // unless a refill got it up again
          EXPECT_GT(Tarq_Utilities::GetStaticTarqEntity(hero)->healthValue(), 0) << "it lies fallen in play";
          return true;
        }
        if (!hero) return false;
        // Furnish sets fullHealthOnEnable, so switching the fighter on is also what gives it
        // health to fight with.
        hero->SetActive(true);
        return true;
      case Moment::ControllerOff:
        controller()->SetEnabled(false);
        call();
        RunFor(0.5);
        if (controller()) controller()->SetEnabled(true);
        return true;
      case Moment::StateOff:
        state()->SetEnabled(false);  // which takes its object out of play too
        call();
        RunFor(0.5);
        if (state()) state()->SetEnabled(true);
        hero->SetActive(true);
        return true;
      case Moment::ControllerGone:
        // The frame that follows lets the removal go through, so the call meets a fighter without
        // the component and not one about to lose it.
        controller()->Destroy();
        Step();
        call();
        return false;
      case Moment::StateGone:
        state()->Destroy();
        Step();
        call();
        return false;
      case Moment::Activating:
        Tarq_Utilities::GetStaticTarqEntity(hero)->TriggerAbility(2);
        Step(3);
        // Without an ability under way this moment would be no different from InPlay, so it is
        // checked before the call.
        EXPECT_TRUE(Tarq_Utilities::GetStaticTarqEntity(hero)->activatingAbility());
        call();
        RunFor(0.5);
        return true;
      case Moment::Switching:
        Tarq_Utilities::GetStaticTarqEntity(hero)->EquipWeapon(2, false);
        Step(3);
        call();
        RunFor(0.5);
        return true;
      case Moment::InPlay:
        call();
        RunFor(0.5);
        return true;
      case Moment::Destroyed:
        hero->Destroy();
        Step();
        call();
        return false;
      case Moment::Destruction:
        // The lambda refers to locals of this function, so its copy in `mourn` may only run before
        // CallAt returns. The object must still be whole when the Mourner is added, hence the
        // order.
        Add<Mourner>(*hero).mourn = call;
        hero->Destroy();
        return false;
    }
    return false;
  }

  /// Whether the hero, put back where it started, still moves and its bolt still lands.
  void ExpectItStillFights() {
    ASSERT_TRUE(hero);
    Settle();
    // Asked again after settling, since a late effect of the operation may have removed the hero
    // or switched it off meanwhile. A failed ASSERT leaves this function only; Sweep still goes
    // through the log.
    ASSERT_TRUE(hero && hero->activeInHierarchy());
    // Pushes, pulls and teleports may have left the fighter elsewhere or turned away. The target
    // stands 5 m ahead of the origin, so from another place the bolt could miss although the
    // fighter is well.
    hero->SetPosition({});
    hero->SetRotation({});
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(hero);
    // The move covers 2 m and gets 0.6 s. More than 1 m is enough, so small differences in pace do
    // not matter, while a fighter that is held still fails.
    Start(entity->MoveSelfByOffset({2, 0, 0}, 0, 0, 0.3F, 0, false));
    RunFor(0.6);
    EXPECT_GT(hero->position().x, 1) << "it no longer moves";
    hero->SetPosition({});
    // Read just before the shot, because the operation may already have changed the target's
    // health. Only a drop is asked for, not the full 20, as some operations alter what an ability
    // does.
    const float before = HealthOf("Target");
    entity->TriggerAbility("Bolt");
    RunFor(2);
    EXPECT_LT(HealthOf("Target"), before) << "its bolt no longer lands";
  }

  void Sweep(Moment moment, const Operation& operation, bool odd) {
    for (std::size_t index = 0; index < (odd ? 4U : 1U); ++index) {
      // What an operation leaves behind, be it a slowed game, a deleted ability or a destroyed
      // fighter, must not reach the next run.
      Restart();
      Furnish(odd);
      // Made after Furnish, since the sets hold handles to objects of this very world, and before
      // CallAt, while the hero is still whole. In NeverInPlay the set that names the fighter
      // itself therefore points at the destroyed original by the time of the call, not at the
      // copy.
      const Arguments arguments = odd ? OddSets()[index] : Ordinary();
      SCOPED_TRACE(fmt::format("{} {} with {}", operation.name, NameOf(moment), arguments.name));
      bool answered = false;
      const bool back = CallAt(moment, operation, arguments, answered);
      // Gives late effects time to show and short ones time to end. In play, an amount of 1 used
      // as a duration is over by now: 0.5 s passed in CallAt and 1 s passes here.
      RunFor(1);
      const bool mayStop = operation.mayStop == Stops::Always || (odd && operation.mayStop == Stops::WhenOdd);
      if (back && !mayStop) {
        ExpectItStillFights();
        // The check comes after the fight, so it also shows that the effect lasted.
        // ToggleAbilityGroup's check dereferences the group it looks up, which an odd id would not
        // find, hence `!odd`.
        if (operation.holds && answered && !odd) {
          EXPECT_TRUE(operation.holds(*Tarq_Utilities::GetStaticTarqEntity(hero), arguments))
              << "the call did not hold";
        }
      }
      // Odd arguments are warned about; an error is a call that went wrong.
      for (const std::string& problem : TakeProblems()) {
        // Looked at after every run, also when the hero is gone for good, so a call on a destroyed
        // fighter is still judged by the log.
        EXPECT_FALSE(problem.starts_with("error")) << problem;
      }
    }
  }

  // Set by Furnish for each run and pointed at the copy in NeverInPlay. It tests false once the
  // fighter is destroyed, which CallAt and ExpectItStillFights rely on.
  ObjectHandle hero;
  ObjectHandle target;
};

/// A moment's name as a test's: "never in play" becomes NeverInPlay.
std::string NameOfMoment(const testing::TestParamInfo<Moment>& info) {
  std::string name;
  // GoogleTest does not accept spaces in the name of a parameter, so they are dropped and the next
  // letter is made a capital to keep the words apart.
  bool capital = true;
  for (const char letter : std::string_view(OddMoments::NameOf(info.param))) {
    if (letter != ' ') name += capital ? static_cast<char>(std::toupper(letter)) : letter;
    // Runs for the space as well, which is left out above but marks the letter after it: in "state
    // off" the o becomes O, which gives StateOff. A letter clears the mark again.
    capital = letter == ' ';
  }
  return name;
}

class EveryOperation : public OddMoments, public testing::WithParamInterface<Moment> {};

TEST_P(EveryOperation, CalledAtTheMomentLeavesTheFighterToFightOnAndWhatItAnswersHolds) {
  // All operations run inside one test, so the trace that Sweep sets is what tells which of them
  // failed.
  for (const Operation& operation : kOperations) Sweep(GetParam(), operation, false);
}

INSTANTIATE_TEST_SUITE_P(Moments, EveryOperation, testing::ValuesIn(OddMoments::kMoments), NameOfMoment);

// A suite of its own, because parameters are given to a whole suite: this one can run fewer
// moments without taking the others from EveryOperation.
class EveryOperationWithOddArguments : public EveryOperation {};

TEST_P(EveryOperationWithOddArguments, LeavesTheFighterToFightOn) {
  for (const Operation& operation : kOperations) Sweep(GetParam(), operation, true);
}

// Four moments with four sets make 16 runs for each operation, each in a new world, against 12 in
// the ordinary suite.
INSTANTIATE_TEST_SUITE_P(Moments, EveryOperationWithOddArguments,
                         testing::Values(Moment::InPlay, Moment::NeverInPlay, Moment::SwitchedOff, Moment::Activating),
                         NameOfMoment);

}  // namespace
}  // namespace tarq
