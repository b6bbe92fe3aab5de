/*
 * Checks what the effects of the action table do to a fighter, and whether they are undone when
 * they end. One large table gives, for each effect name, a probe and its expected values before,
 * during and after; Check runs a row in a newly built scene. The tests after it cover what a
 * single effect cannot show: effects that overlap, that meet a fall, a stun or a hit stop, or that
 * find the entity already as they would make it. Probes look objects up when they are called,
 * because SetUpDuel replaces the scene and the fixture's pointers each time.
 */
#include "toolkit/effects/action_table.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/enum_names.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/camera_shake.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/hover.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

// Regeneration is 0 so that readings stand still between checks, and mana starts at 100, below its
// maximum of 500, so that it can rise as well as fall. Locked, Void and Spear are disabled to give
// the enabling effects something to do and the stepping ones something to skip. Bolt's cost of 10
// mana makes its activation visible.
constexpr std::string_view kVictimController = R"({
  "fullManaOnEnable": false, "manaTarq": 100, "manaRegenPerSecond": 0, "blockDurabilityRegenPerSecond": 0,
  "Abilities": [
    {"name": "Bolt", "abilityID": 1, "UseAmmo": true, "useReload": false, "manaCost": 10},
    {"name": "Locked", "abilityID": 2, "abilityEnabled": false},
    {"name": "Fire", "abilityID": 3, "scrollAbility": true},
    {"name": "Frost", "abilityID": 4, "scrollAbility": true},
    {"name": "Storm", "abilityID": 5, "scrollAbility": true},
    {"name": "Void", "abilityID": 6, "scrollAbility": true, "abilityEnabled": false}],
  "Weapons": [
    {"weaponName": "Sword", "weaponID": 1}, {"weaponName": "Bow", "weaponID": 2, "UseWeaponAmmo": true},
    {"weaponName": "Axe", "weaponID": 3}, {"weaponName": "Spear", "weaponID": 4, "weaponEnabled": false}],
  "AbilityGroups": [{"groupName": "Rage", "groupID": 1, "enableGroupViaPoints": true}]})";

// The tag, the stat and the animation are what the effects of the table take away, change or
// trigger. As there is one hit animation, a random choice has a known result.
constexpr std::string_view kVictimState = R"({
  "TarqTag": ["Old"], "EntityStatList": [{"statName": "Might", "statValue": 5}],
  "imageOnHealthReduction": "Flash", "imageOnHealthReductionDuration": 0,
  "HitAnimations": [{"hitAnimationName": "Flinch", "hitAnimationAnimatorParameter": "Hurt",
                     "hitAnimationAnimatorOnValue": "2"}]})";

/// What `probe` reads before the effect, while it is active, and once it has been removed.
struct Case {
  // The effect's name in enumEffects, by which the table test finds the row and FindAction the
  // action.
  std::string name;
  float potency;
  std::string property;
  std::string altProperty;
  std::function<double()> probe;
  // Booleans count as 0 and 1. A third value equal to the first means that the end undoes the
  // effect; one equal to the second means that the change stays.
  std::array<double, 3> expected;
  // Runs in the finished scene before the first reading, so what it sets up counts as the state
  // before the effect.
  std::function<void()> prepare = {};
  double tolerance = 0.01;
};

/// A victim at the origin that looks at its attacker, 10 m along z, who looks back.
class ActionTableTest : public ToolkitTest {
 protected:
  // Builds everything from nothing, so no effect or change from an earlier row can reach the next
  // one. Pointers taken before a call belong to the old scene and must not be used after it.
  void SetUpDuel() {
    Restart();
    AddGround();
    CreateAt("Camera", {0, 5, -10}).AddComponent<Camera>().object().SetTag("MainCamera");
    CreateAt("Flash", {}).AddComponent<RawImage>().SetEnabled(false);
    AddTarget("Attacker", {0, 0, 10}).object().SetEulerAngles({0, 180, 0});

    SceneObject& body = AddFigure("Victim");
    // Kept inactive while the parts are added, so that the controller and the state manager come
    // on together with their settings in place.
    body.SetActive(false);
    body.AddComponent<engine::MeshRenderer>();
    body.AddComponent<Animator>().stateMachine =
        engine::MakeStateMachine(R"({"parameters": [{"name": "Hurt"}], "states": [{"name": "Idle"}]})");
    controller = &Add<Tarq_Controller>(body, kVictimController);
    state = &Add<Tarq_StateManager>(body, kVictimState);
    body.SetActive(true);
    // Taken after the activation, since the entity is the common view through which the tests
    // reach both components.
    victim = EntityOf(*state);

    // Reset here because the fixture outlives its scenes: a row that ended with movement or
    // gravity off would otherwise pass that on. From then on the flags follow the events.
    moving = falling = true;
    state->onEnableMovement.Subscribe(*state, [this] { moving = true; });
    state->onDisableMovement.Subscribe(*state, [this] { moving = false; });
    state->onEnableGravity.Subscribe(*state, [this] { falling = true; });
    state->onDisableGravity.Subscribe(*state, [this] { falling = false; });
    Settle();
    // Counted after settling, so that lines logged while the scene starts are not taken for calls
    // made by an effect.
    infoLinesAtStart = infoLines().size();
  }

  // Reads the probe three times: before the hit, one second into the effect and shortly after its
  // removal. The row's name becomes part of each failure message.
  void Check(const Case& row) {
    SCOPED_TRACE(row.name);
    SetUpDuel();
    if (row.prepare) row.prepare();
    EXPECT_NEAR(row.probe(), row.expected[0], row.tolerance) << "before";

    // The duration of -1 keeps the effect on until it is removed by its ability identifier, 77.
    // The hit stop is turned off because it restrains movement itself and would blur the readings
    // of the movement effects.
    const EffectPtr effect = MakeEffect(row.name, row.potency,
                                        R"({"effectAbilityID": 77, "effectDuration": -1, "hitStopsMovement": false})");
    effect->miscellaneousProperty = row.property;
    effect->miscellaneousAltProperty = row.altProperty;
    Hit(victim, {effect}, EntityOf("Attacker"));
    RunFor(1);
    EXPECT_NEAR(row.probe(), row.expected[1], row.tolerance) << "while active";

    // Ends the effect by ability identifier, so an effect that prepare put on under another
    // identifier, such as the 9 of Curse, is left alone.
    state->RemoveAbilitiesEffects(77, true);
    RunFor(0.2);
    EXPECT_NEAR(row.probe(), row.expected[2], row.tolerance) << "after removal";
    // A row must also cause no reported problem, which catches an effect that gives the right
    // value but complains on the way.
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());
  }

  // Makes a probe that looks the object up by name at each call, so it can be made before the
  // scene exists and used in one scene after another. It keeps a view of the name and not a copy,
  // so the name has to outlive it, as a literal does.
  template <class T>
  static auto Has(std::string_view objectName = "Victim") {
    return [objectName] { return static_cast<bool>(Named(objectName).GetComponent<T>()); };
  }
  // Holds a reference to the pointer variable itself, not the pointer's present value: the table
  // is built while controller, state and victim are still null, and SetUpDuel fills them in later.
  // The owner must therefore be a variable that outlives the probe, such as a field of the
  // fixture. Because of std::invoke, the member may be a data member or a function without
  // arguments.
  template <class Owner, class Member>
  static auto Read(Owner& owner, Member member) {
    return [&owner, member] { return std::invoke(member, *owner); };
  }

  /// Puts an effect of the ability "Curse", with identifier 9, on the victim.
  void Curse() {
    // Its visible sign is the tag Cursed. As it lasts until it is removed, the tag can go only
    // because a dispel took it.
    const EffectPtr curse = MakeEffect("AddTarqTag", 0, R"({"miscellaneousProperty": "Cursed", "effectAbilityID": 9,
                                                            "effectDuration": -1, "hitStopsMovement": false})");
    // Started directly instead of through Hit so that the ability's name can be given, which the
    // dispel by name looks for.
    state->StartRoutine(
        state->ActivateEffects("Curse", {curse}, victim, AbilityType::Melee, false, nullptr, nullptr, {}));
    // Lets the routine put the tag on before Check takes its first reading.
    Step(2);
  }

  std::vector<Case> ValueCases() {
    const auto might = [this] { return victim->GetStatValue("Might", TarqIntegrationType::Tarq, BVStatType::Stat); };
    using C = Tarq_Controller;
    using S = Tarq_StateManager;
    // Health and mana keep their change after the removal, while block durability goes back to
    // 500. The property "true" on AdjustMaxHealth makes current health follow the maximum, which
    // is why that row reads health and not the maximum. SetStatValue adds its potency to what is
    // there, 5 + 10 = 15, and is not undone. The movement row first turns navigation on, through
    // which that effect works.
    return {
        {"AdjustHealth", -30, "", "", Read(state, &S::healthTarq), {500, 470, 470}},
        {"AdjustMana", 30, "", "", Read(controller, &C::manaTarq), {100, 130, 130}},
        {"AdjustMaxHealth", 50, "true", "", Read(state, &S::healthTarq), {500, 550, 500}},
        {"AdjustMaxMana", 50, "False", "", Read(controller, &C::maxMana), {500, 550, 500}},
        {"AdjustMaxBlockDurability", 50, "false", "", Read(controller, &C::maxBlockDurability), {500, 550, 500}},
        {"AdjustHealthRegen", 5, "", "", Read(state, &S::healthRegenPerSecond), {0, 5, 0}},
        {"AdjustManaRegen", 5, "", "", Read(controller, &C::manaRegenPerSecond), {0, 5, 0}},
        {"AdjustBlockDurability", -40, "", "", Read(controller, &C::blockDurabilityTarq), {500, 460, 500}},
        {"AdjustBlockDurabilityRegen", 5, "", "", Read(controller, &C::blockDurabilityRegenPerSecond), {0, 5, 0}},
        {"AdjustMitigateMeleeDamage", 25, "", "", Read(state, &S::GetMeleeDamageMitigationPercentage), {0, 25, 0}},
        {"AdjustMitigateProjectileDamage",
         25,
         "",
         "",
         Read(victim, &Tarq_IEntity::projectileDamageMitigationPercentage),
         {0, 25, 0}},
        {"AdjustStatValue", 3, "Might", "", might, {5, 8, 5}},
        {"SetStatValue", 10, "Might", "", might, {5, 15, 15}},
        {"AdjustMovementSpeed",
         2,
         "",
         "",
         Read(controller, &C::navSpeedAdjustment),
         {0, 2, 0},
         [this] { controller->navAIEnabled = true; }},
        {"DisplayHealthReductionImage", 0, "", "", [] { return ComponentOf<RawImage>("Flash").enabled(); }, {0, 1, 1}},
    };
  }

  std::vector<Case> AbilityCases() {
    // Returns a probe for one identifier. The victim is looked up through this when the probe
    // runs, so the same probe works in each new scene.
    const auto enabled = [this](int id) { return [this, id] { return victim->IsAbilityEnabled(id); }; };
    const auto scrollId = [this] { return victim->currentScrollAbility()->abilityID; };
    // Fetches the group again at each call, since the group of an earlier scene is gone.
    const auto group = [this] { return victim->FindAbilityGroup(1); };
    using C = Tarq_Controller;
    // Modifiers that are percentages of normal start at 100, chances and extra potency at 0. The
    // 7.9 given as ammunition counts as 7, so 100 becomes 107. Scrolling back from ability 3 goes
    // round the end to 5, because 6 is disabled. For the swap the potency is the identifier of the
    // new ability, 6, which becomes the current one although it was disabled. Triggering Bolt
    // shows as 100 - 10 = 90 mana, which also proves that it fired once.
    return {
        {"AdjustGlobalAbilityMissChance", 20, "", "", Read(controller, &C::globalAbilityMissChance), {0, 20, 0}},
        {"AdjustAbilityGlobalPrepareTime",
         20,
         "",
         "",
         Read(controller, &C::globalAbilityPrepareTimeAdjustment),
         {100, 120, 100}},
        {"AdjustAbilityGlobalCooldown",
         20,
         "",
         "",
         Read(controller, &C::globalAbilityCoolDownAdjustment),
         {100, 120, 100}},
        {"AdjustAbilityGlobalInitiationSpeed",
         20,
         "",
         "",
         Read(controller, &C::globalAbilityInitiationSpeedAdjustment),
         {100, 120, 100}},
        {"AdjustAbilityGlobalCritChance",
         20,
         "",
         "",
         Read(controller, &C::globalAbilityCritChanceAdjustment),
         {0, 20, 0}},
        {"AdjustAbilityGlobalCritPotency",
         20,
         "",
         "",
         Read(controller, &C::globalAbilityCritPotencyAdjustment),
         {0, 20, 0}},
        {"TempAbilityActivationIntervalAdjustment",
         9,
         "",
         "",
         Read(controller, &C::tempAbilityActivationIntervalAdjustment),
         {0, 9, 9},
         [this] { controller->timeOfLastAbilityActivation = Time::now(); }},
        {"AdjustAbilityAmmo", 7.9F, "1", "", [this] { return victim->FindAbility(1)->ammoCount; }, {100, 107, 107}},
        {"AdjustGroupEnablePoint", 30, "1", "", [group] { return group()->currentPointCount; }, {0, 30, 30}},
        {"ToggleAbilityGroup", 0, "1", "true", [group] { return group()->groupEnabled; }, {0, 1, 0}},
        {"TriggerAbility", 0, "1", "", Read(controller, &C::manaTarq), {100, 90, 90}},
        {"TriggerAbilityByName", 0, "Bolt", "", Read(controller, &C::manaTarq), {100, 90, 90}},
        {"EnableAbility", 0, "2", "", enabled(2), {0, 1, 0}},
        {"DisableAbility", 0, "1", "", enabled(1), {1, 0, 1}},
        {"EquipScrollAbilityByID", 0, "5", "", scrollId, {3, 5, 5}},
        {"EquipScrollAbilityByName", 0, "Frost", "", scrollId, {3, 4, 4}},
        {"EquipNextScrollAbility", 0, "false", "", scrollId, {3, 4, 4}},
        {"EquipPreviousScrollAbility", 0, "false", "", scrollId, {3, 5, 5}},
        {"DisableCurrentScrollAbility", 0, "true", "1", enabled(3), {1, 0, 0}},
        {"SwapCurrentScrollAbility", 6, "true", "1", scrollId, {3, 6, 6}},
        {"ToggleAbilityActivation", 0, "false", "", Read(controller, &C::canActivateAbilities), {1, 0, 1}},
        {"ToggleAI", 0, "true", "", Read(controller, &C::enableAI), {0, 1, 0}},
    };
  }

  std::vector<Case> WeaponCases() {
    const auto enabled = [this](int id) { return [this, id] { return victim->IsWeaponEnabled(id); }; };
    const auto equippedId = [this] { return victim->currentEquippedWeapon()->weaponID; };
    // Stepping back from weapon 1 goes round to 3, as 4 is disabled. The second property of an
    // enabling effect says whether to equip the weapon too; "false" keeps these rows to the
    // enabled state. Equipping is not undone at the removal, enabling and disabling are.
    return {
        {"AdjustWeaponAmmo", -8, "2", "", [this] { return victim->FindWeapon(2)->weaponAmmoCount; }, {100, 92, 92}},
        {"EquipWeaponByID", 0, "3", "true", equippedId, {1, 3, 3}},
        {"EquipWeaponByName", 0, "Bow", "true", equippedId, {1, 2, 2}},
        {"EquipNextWeapon", 0, "true", "", equippedId, {1, 2, 2}},
        {"EquipPreviousWeapon", 0, "true", "", equippedId, {1, 3, 3}},
        {"EnableWeapon", 0, "4", "false", enabled(4), {0, 1, 0}},
        {"EnableWeaponByName", 0, "Spear", "false", enabled(4), {0, 1, 0}},
        {"DisableWeapon", 0, "2", "", enabled(2), {1, 0, 1}},
        {"DisableWeaponByName", 0, "Bow", "", enabled(2), {1, 0, 1}},
    };
  }

  std::vector<Case> StateCases() {
    const auto tagged = [this](const std::string& tag) { return [this, tag] { return victim->HasTarqTag(tag); }; };
    const auto hurt = [this] { return victim->animator()->GetFloat("Hurt"); };
    const auto curse = [this] { Curse(); };
    using S = Tarq_StateManager;
    // The blanks and capitals in " TRUE " are on purpose: a switch's value is read without regard
    // to either. Hit animations leave their parameter at 2, as the removal does not reset it.
    // DestroyEntity shows as an inactive object that can still be found by name. A dispelled curse
    // does not come back when the dispel ends.
    return {
        {"ToggleEffectProtection", 0, " TRUE ", "", Read(state, &S::effectProtection), {0, 1, 0}},
        {"ToggleIgnoreAbilityCollision", 0, "true", "", Read(state, &S::ignoreAbilityCollision), {0, 1, 0}},
        {"TogglePreventMeleeEffects", 0, "true", "", Read(state, &S::IsPreventingMeleeEffects), {0, 1, 0}},
        {"TogglePreventProjectileEffects",
         0,
         "true",
         "",
         Read(state, &S::IsPreventingProjectileAndRayCastEffects),
         {0, 1, 0}},
        {"AddTarqTag", 0, "New", "", tagged("New"), {0, 1, 0}},
        {"RemoveTarqTag", 0, "Old", "", tagged("Old"), {1, 0, 1}},
        {"DispelAbilityIDEffects", 9, "true", "", tagged("Cursed"), {1, 0, 0}, curse},
        {"DispelAbilityNameEffects", 0, "Curse", "true", tagged("Cursed"), {1, 0, 0}, curse},
        {"HitAnimation", 0, "Flinch", "", hurt, {0, 2, 2}},
        {"RandomHitAnimation", 0, "", "", hurt, {0, 2, 2}},
        {"ToggleComponent", 0, "Tarq_Controller", "false", Read(controller, &Component::enabled), {1, 0, 1}},
        {"DestroyEntity", 0, "", "", [] { return Named("Victim").activeSelf(); }, {1, 0, 0}},
        {"ToggleVisibility", 0, "false", "", [] { return ComponentOf<Renderer>("Victim").enabled(); }, {1, 0, 1}},
    };
  }

  std::vector<Case> RestraintCases() {
    const auto isMoving = [this] { return moving; };
    // The entity has to be set up again after the body is added, or it would not know of it and
    // rigidBody() could not serve the gravity row.
    const auto addBody = [this] {
      Add<PhysicsBody>(Named("Victim"), R"({"freezeRotation": true})");
      victim->ReSetupEntity();
    };
    // The exact distance depends on the simulation, so the probe asks only whether the blast
    // carried the victim clearly away from the attacker, toward negative z.
    const auto thrownBack = [] { return Named("Victim").position().z < -0.5F; };
    using Halt = Tarq_DisableMovementComponents;
    // Effects that release the entity need a restraint to lift, so their rows put one on first;
    // their removal has to bring it back, hence 1, 0, 1. The rows that restrain start from a free
    // entity and read 0, 1, 0.
    return {
        {"RestrictMovement", 0, "", "", Has<Tarq_FreezePosition>(), {0, 1, 0}},
        {"EnableMovement", 0, "", "", Has<Tarq_FreezePosition>(), {1, 0, 1}, [this] { victim->RestrictMovement(); }},
        {"RestrictMovementComponents", 0, "", "", Has<Halt>(), {0, 1, 0}},
        {"EnableMovementComponents",
         0,
         "",
         "",
         Has<Halt>(),
         {1, 0, 1},
         [this] { victim->RestrictMovementComponents(); }},
        {"RestrictMovementRaiseEvent", 0, "", "", isMoving, {1, 0, 1}},
        {"EnableMovementRaiseEvent",
         0,
         "",
         "",
         isMoving,
         {0, 1, 0},
         [this] { victim->ToggleMovementRaiseEvent(Time::now(), false); }},
        {"ToggleGravity", 0, "false", "", [this] { return victim->rigidBody()->useGravity; }, {1, 0, 1}, addBody},
        {"ToggleGravityRaiseEvent", 0, "false", "", [this] { return falling; }, {1, 0, 1}},
        {"ToggleHover", 0.1F, "true", "", Has<Tarq_Hover>(), {0, 1, 0}},
        {"ExplosiveForce", 900, "10", "0", thrownBack, {0, 1, 1}, addBody},
    };
  }

  std::vector<Case> DisplacementCases() {
    // Allowance for pushes and pulls, which may end somewhat before or past the full distance.
    // Teleports land exactly and keep the default tolerance.
    constexpr double kStopsShortBy = 0.7;
    const auto x = [] { return Named("Victim").position().x; };
    const auto y = [] { return Named("Victim").position().y; };
    const auto z = [] { return Named("Victim").position().z; };
    const auto gap = [] { return Distance(Named("Victim").position(), Named("Attacker").position()); };
    // The teleports around a target use the controller's current target, so it must be set before
    // the hit.
    const auto aim = [this] { controller->SetTarget(Named("Attacker"), false, true, true); };
    // Facing along x makes the z part of the forward direction 0, so that turning to the attacker
    // raises it to 1.
    const auto turnAway = [] { Named("Victim").SetEulerAngles({0, 90, 0}); };
    // The victim looks along positive z, so a push moves it to -4 and a pull to 4. The attacker
    // stands at z = 10 and looks back, so behind it is 10 + 3 = 13 and in front of it 10 - 3 = 7,
    // and its side lies toward negative x. Where the side is random, the rows use a distance
    // without a sign. Displacements stay after the removal.
    return {
        {"Push", 4, "0.3", "0", z, {0, -4, -4}, {}, kStopsShortBy},
        {"PushSide", 4, "0.3", "0", x, {0, 4, 4}, {}, kStopsShortBy},
        {"PushRandomSide", 4, "0.3", "0", [x] { return std::abs(x()); }, {0, 4, 4}, {}, kStopsShortBy},
        {"PushOnAxis", -4, "0.3", "X", x, {0, -4, -4}, {}, kStopsShortBy},
        {"Lift", 4, "0.3", "", y, {0, 4, 4}, {}, kStopsShortBy},
        {"Pull", 4, "0.3", "0", z, {0, 4, 4}, {}, kStopsShortBy},
        {"GravitateToOriginator", 0.5F, "0", "0", gap, {10, 1.7, 1.7}, {}, kStopsShortBy},
        {"GravitateToProjectile", 0.5F, "0", "1", gap, {10, 1, 1}, {}, kStopsShortBy},
        {"LookAtOriginator", 0, "", "", [] { return Named("Victim").forward().z; }, {0, 1, 1}, turnAway},
        {"TeleportForward", 3, "", "", z, {0, 3, 3}},
        {"TeleportSide", 3, "", "", x, {0, 3, 3}},
        {"TeleportBehindCurrentTarget", 3, "false", "", z, {0, 13, 13}, aim},
        {"TeleportInfrontCurrentTarget", 3, "false", "", z, {0, 7, 7}, aim},
        {"TeleportSideCurrentTarget", 3, "false", "", x, {0, -3, -3}, aim},
        {"TeleportRandomSideCurrentTarget", 3, "false", "", gap, {10, 3, 3}, aim},
    };
  }

  std::vector<Case> FeedbackAndPackageCases() {
    // A renderer has no overrides until something tints it.
    const auto tinted = [] { return !ComponentOf<Renderer>("Victim").overrides().empty(); };
    // No outside package is installed, so each call to one only logs a line.
    const auto calls = [this] { return static_cast<double>(infoLines().size() - infoLinesAtStart); };
    // For the integration rows the count of log lines shows the calls made: 0, 1, 2 is one call at
    // the start and one to undo it, 0, 1, 1 is a call that is not undone, and 0, 0, 0 is an effect
    // that logs nothing without the package. The shakes, the tint and the slowed time outlast the
    // removal of the effect that began them.
    return {
        {"ShakeCamera", 1, "5", "2", Has<Tarq_CameraShake>("Camera"), {0, 1, 1}},
        {"ShakeObject", 0.1F, "0.001", "0", Has<Tarq_ObjectShake>(), {0, 1, 1}},
        {"SwitchColor", 5, "#FF0000", "false", tinted, {0, 1, 1}},
        {"BulletTime", 0.2F, "9", "0", [] { return Time::timeScale() < 1; }, {0, 1, 1}},
        {"AdjustBVStatValue", 1, "luck", "", calls, {0, 1, 2}},
        {"AdjustBVAttributeValue", 1, "luck", "", calls, {0, 1, 2}},
        {"AdjustBV2StatValue", 1, "luck", "false", calls, {0, 1, 2}},
        {"AdjustBV2AttributeValue", 1, "luck", "", calls, {0, 1, 2}},
        {"QuorrinDamage", 1, "", "", calls, {0, 1, 1}},
        {"AddBVStatusEffect", 1, "burn", "", calls, {0, 0, 0}},
        {"RemoveBVStatusEffect", 1, "burn", "", calls, {0, 0, 0}},
        {"BVAbilityCollisionTrigger", 1, "", "", calls, {0, 0, 0}},
    };
  }

  // Runs before the first scene exists. It may make probes and preparations but must not use
  // controller, state or victim itself.
  std::vector<Case> AllCases() {
    std::vector<Case> all;
    for (const std::vector<Case>& group : {ValueCases(), AbilityCases(), WeaponCases(), StateCases(), RestraintCases(),
                                           DisplacementCases(), FeedbackAndPackageCases()}) {
      all.insert(all.end(), group.begin(), group.end());
    }
    return all;
  }

  Tarq_Controller* controller = nullptr;
  Tarq_StateManager* state = nullptr;
  EntityPtr victim;
  // What the last movement event said, kept by the subscriptions of SetUpDuel; falling does the
  // same for gravity.
  bool moving = true;
  bool falling = true;
  std::size_t infoLinesAtStart = 0;
};

TEST_F(ActionTableTest, EveryEffectActsAndIsReversedWhereItShouldBe) {
  const std::vector<Case> cases = AllCases();
  // Starts at 1, so the value 0 is left out. The upper bound names an enumerator: values placed
  // after it are not visited until the bound is moved.
  for (int value = 1; value <= static_cast<int>(enumEffects::AdjustAbilityGlobalCritPotency); ++value) {
    const std::string_view name = engine::EnumName(static_cast<enumEffects>(value));
    const auto row = std::ranges::find(cases, name, &Case::name);
    // Makes an effect without a row a failure, so a new effect cannot go untested unnoticed; the
    // check below does the same for one without an action.
    ASSERT_NE(row, cases.end()) << name << " has no case";
    ASSERT_NE(FindAction(name), nullptr) << name;
    Check(*row);
  }
}

// The view is the player's: a shake put on anyone by the player's blow shakes it, as one put on the player does
// whoever dealt it, but not one that a computer fighter puts on another or on a thing, as with an impact's own shake.
// A fighter is the player or a computer fighter still while its controller is off, under a stun say.
TEST_F(ActionTableTest, AShakeEffectShakesTheViewForTheBlowsThatThePlayerDealsOrTakes) {
  enum class Side { Thing, Player, Computer };
  enum class Stunned { None, Struck, Striker };
  const struct {
    Side struck;
    Side by;
    bool shakes;
    // Whose controller is switched off before the blow. Rows that leave it out have nobody
    // stunned.
    Stunned stunned = Stunned::None;
  } rows[] = {
      {Side::Computer, Side::Player, true},
      {Side::Computer, Side::Thing, true},
      {Side::Computer, Side::Computer, false},
      {Side::Player, Side::Computer, true},
      {Side::Player, Side::Thing, true},
      {Side::Thing, Side::Player, true},
      {Side::Thing, Side::Computer, false},
      {Side::Player, Side::Computer, true, Stunned::Struck},
      {Side::Computer, Side::Computer, false, Stunned::Striker},
  };
  for (const auto& [struck, by, shakes, stunned] : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(struck) << " struck by " << static_cast<int>(by) << ", stunned "
                                    << static_cast<int>(stunned));
    SetUpDuel();
    // The victim's controller decides whether it counts as the player or as a computer fighter.
    // Where a thing is struck, the victim is merely a player standing by.
    controller->enableAI = struck == Side::Computer;
    // Stays null when a thing deals the blow, so a row with a stunned striker has to name a
    // fighter in its by field.
    Tarq_Controller* striker = nullptr;
    if (by != Side::Thing) {
      striker = &AddFighter("Striker", {3, 0, 10}, by == Side::Computer ? R"({"enableAI": true})" : "{}");
    }
    // Gives both controllers time to start before one is switched off, so that the row tests a
    // stunned fighter and not one that never came on.
    Settle();
    if (stunned == Stunned::Struck) controller->SetEnabled(false);
    if (stunned == Stunned::Striker) striker->SetEnabled(false);
    const EffectPtr shake = MakeEffect("ShakeCamera", 1, R"({"hitStopsMovement": false})");
    shake->miscellaneousProperty = "5";
    shake->miscellaneousAltProperty = "2";
    // The Attacker of the duel is a plain target without a controller, so it serves as the thing,
    // both as the one struck and as the one that strikes.
    Hit(struck == Side::Thing ? EntityOf("Attacker") : victim, {shake},
        EntityOf(by == Side::Thing ? "Attacker" : "Striker"));
    RunFor(0.5);
    EXPECT_EQ(static_cast<bool>(Named("Camera").GetComponent<Tarq_CameraShake>()), shakes);
  }
}

// A tag may be held more than once, and each copy that ends gives back only what it took.
// A fall switches the controller off before the fighter, and a stun may switch it off: a global modifier that an
// effect changed must come back to where it was, and one that the switched-off controller refused is not taken back.
TEST_F(ActionTableTest, GlobalModifiersComeBackThoughTheControllerWasOffAtAnEnd) {
  using C = Tarq_Controller;
  const std::pair<const char*, float C::*> rows[] = {
      {"AdjustGlobalAbilityMissChance", &C::globalAbilityMissChance},
      {"AdjustAbilityGlobalPrepareTime", &C::globalAbilityPrepareTimeAdjustment},
      {"AdjustAbilityGlobalInitiationSpeed", &C::globalAbilityInitiationSpeedAdjustment},
      {"AdjustAbilityGlobalCooldown", &C::globalAbilityCoolDownAdjustment}};
  for (const auto& [name, member] : rows) {
    SCOPED_TRACE(name);
    SetUpDuel();
    // Taken from the scene instead of being written down, as the modifiers start at different
    // values: 0 for the miss chance and 100 for the others.
    const float before = controller->*member;
    Hit(victim, {MakeEffect(name, 20, R"({"effectDuration": 1, "hitStopsMovement": false})")}, EntityOf("Attacker"));
    RunFor(0.5);
    EXPECT_NEAR(controller->*member, before + 20, 0.01) << "while active";
    // Far more than the 500 health, so the victim falls for certain while the effect has half a
    // second left.
    victim->AdjustHealth(-10000);
    RunFor(3);  // the effect ends while the fallen fighter waits to be switched off
    ASSERT_FALSE(Named("Victim").activeSelf());
    Named("Victim").SetActive(true);
    RunFor(1);
    // A leftover 20 here would mean that the end of the effect was lost because the controller was
    // off.
    EXPECT_NEAR(controller->*member, before, 0.01) << "after coming back";
  }

  SetUpDuel();
  const EffectPtr stun =
      MakeEffect("ToggleComponent", 0, R"({"effectID": 1, "effectDuration": 1, "hitStopsMovement": false})");
  // Switching the controller off through ToggleComponent is how these tests stun a fighter.
  stun->miscellaneousProperty = "Tarq_Controller";
  stun->miscellaneousAltProperty = "false";
  Hit(victim, {stun}, EntityOf("Attacker"));
  RunFor(0.3);
  ASSERT_FALSE(controller->enabled());
  Hit(victim,
      {MakeEffect("AdjustGlobalAbilityMissChance", 20,
                  R"({"effectID": 2, "effectDuration": 2, "hitStopsMovement": false})")},
      EntityOf("Attacker"));
  // Now 0.8 s into the stun of 1 s, so the controller is still off and has refused the 20.
  RunFor(0.5);
  EXPECT_NEAR(controller->globalAbilityMissChance, 0, 0.01) << "begun under the stun, which holds it";
  // Runs past both ends. Taking back what was refused would leave the miss chance at -20.
  RunFor(3);
  ASSERT_TRUE(controller->enabled());
  EXPECT_NEAR(controller->globalAbilityMissChance, 0, 0.01) << "after both ended";
}

// A fall switches the controller off until the fighter gets up or is switched off, and a stun switches it off until it
// ends: whichever lets go first leaves the controller off for the other.
TEST_F(ActionTableTest, AStunAndAFallEachKeepTheControllerOffUntilTheirOwnEnd) {
  struct Row {
    const char* name;
    bool stunnedBeforeTheFall;
    float stunDuration;
    bool getsUp;
    // Whether the controller should be on one second after the getting up. It is not read for the
    // row in which the fighter stays down, as that one is switched off instead.
    bool onOnceUp;
  };
  const Row rows[] = {
      {"a stun that ends while fallen, then a getting up", true, 1, true, true},
      {"a stun that ends while fallen, then the switching off", true, 1, false, false},
      {"a getting up while a stun from before the fall runs", true, 6, true, false},
      {"a getting up while a stun begun on the fallen runs", false, 6, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUpDuel();
    // Keeps the fallen fighter in the scene for 5 s, long enough for the short stun to end and for
    // the checks at about 2 s to find it still active.
    state->disableDelay = 5;
    const EffectPtr stun = MakeEffect("ToggleComponent", 0, R"({"effectID": 1, "hitStopsMovement": false})");
    stun->effectDuration = row.stunDuration;
    stun->miscellaneousProperty = "Tarq_Controller";
    stun->miscellaneousAltProperty = "false";
    if (row.stunnedBeforeTheFall) {
      Hit(victim, {stun}, EntityOf("Attacker"));
      RunFor(0.3);
    }
    victim->AdjustHealth(-10000);
    RunFor(0.2);
    ASSERT_TRUE(state->entityZeroHealthReached);
    if (!row.stunnedBeforeTheFall) {
      Hit(victim, {stun}, EntityOf("Attacker"));
      RunFor(0.3);
    }
    // About 2 s have now passed in each row. A stun of 1 s is over by then, and the fall alone
    // must still keep the controller off.
    RunFor(1.5);
    ASSERT_TRUE(Named("Victim").activeSelf());
    EXPECT_FALSE(controller->enabled()) << "while fallen";

    if (row.getsUp) {
      // Raising the health above 0 is what gets the fighter up.
      victim->AdjustHealth(300);
      RunFor(1);
      ASSERT_FALSE(state->entityZeroHealthReached);
      // At about 3 s: the short stun is long over, so the controller is on; a stun of 6 s still
      // has about half its time left, so it is off.
      EXPECT_EQ(controller->enabled(), row.onOnceUp) << "once up";
      RunFor(5);
      EXPECT_TRUE(controller->enabled()) << "once the stun is over too";
    } else {
      // Past the 5 s delay after the fall, so the fighter has been switched off and must find its
      // controller on when it is sent in again.
      RunFor(5);
      ASSERT_FALSE(Named("Victim").activeSelf());
      Named("Victim").SetActive(true);
      RunFor(0.5);
      EXPECT_TRUE(controller->enabled()) << "sent in again";
    }
  }
}

// A fall bars abilities and ability hits, as a silence and a phase do: the getting up lifts the bars of those that
// ended while the fighter was down, and leaves those that still run to their own end. So does a controller that a
// stun or the fall switched off as it comes back on.
TEST_F(ActionTableTest, AGettingUpLeavesASilenceOrAPhaseThatStillRuns) {
  struct Row {
    const char* name;
    const char* property;
    std::function<bool()> probe;
    // The value that the probe gives while the effect holds; the opposite is the normal state.
    // This lets one loop serve a switch that turns something off and one that turns something on.
    bool held;
  };
  const Row rows[] = {
      {"ToggleAbilityActivation", "false", [this] { return controller->canActivateAbilities; }, false},
      {"ToggleIgnoreAbilityCollision", "true", [this] { return state->ignoreAbilityCollision; }, true},
  };
  for (const Row& row : rows) {
    // The fall lasts from 0.3 s to 1.8 s. An effect of 1 s ends within it and one of 6 s runs on
    // well after it.
    for (const float duration : {1.0F, 6.0F}) {
      SCOPED_TRACE(testing::Message() << row.name << " for " << duration << " s");
      SetUpDuel();
      state->disableDelay = 5;
      const EffectPtr effect = MakeEffect(row.name, 0, R"({"effectID": 1, "hitStopsMovement": false})");
      effect->effectDuration = duration;
      effect->miscellaneousProperty = row.property;
      Hit(victim, {effect}, EntityOf("Attacker"));
      RunFor(0.3);
      ASSERT_EQ(row.probe(), row.held);
      victim->AdjustHealth(-10000);
      RunFor(1.5);
      ASSERT_TRUE(state->entityZeroHealthReached);
      victim->AdjustHealth(300);
      RunFor(1.5);  // past the pause that equipping a weapon puts on abilities as the controller comes back on
      ASSERT_FALSE(state->entityZeroHealthReached);
      // About 3.3 s have passed. The long effect must still hold its value, while the short one,
      // which ended during the fall, must have left nothing behind.
      EXPECT_EQ(row.probe(), duration > 3 ? row.held : !row.held) << "once up";
      RunFor(5);
      EXPECT_EQ(row.probe(), !row.held) << "once the effect is over";
    }
  }

  SetUpDuel();
  const EffectPtr stun = MakeEffect("ToggleComponent", 0, R"({"effectID": 1, "effectDuration": 1,
      "hitStopsMovement": false, "miscellaneousProperty": "Tarq_Controller", "miscellaneousAltProperty": "false"})");
  const EffectPtr silence = MakeEffect("ToggleAbilityActivation", 0, R"({"effectID": 2, "effectDuration": 6,
      "hitStopsMovement": false, "miscellaneousProperty": "false"})");
  Hit(victim, {stun, silence}, EntityOf("Attacker"));
  // The stun ended at 1 s and the silence runs until 6 s, so the controller that comes back on
  // must not lift the bar.
  RunFor(3);
  ASSERT_TRUE(controller->enabled());
  EXPECT_FALSE(controller->canActivateAbilities) << "the silence outlives the stun";
  RunFor(4);
  EXPECT_TRUE(controller->canActivateAbilities) << "once the silence is over too";
}

// A rate stops at 0, so a drain takes only what there is, and a boost that ends under a drain cannot take back all that
// it gave: whichever ends first, the rate comes back to where the drain alone would leave it. A repeated drain gives
// back one pass's amount, and what the boost could not take back comes first off what the drain keeps.
TEST_F(ActionTableTest, ARateThatABoostAndADrainShareComesBackToWhereTheDrainAloneWouldLeaveIt) {
  const struct {
    const char* name;
    // Returns a reference, so the test can set the rate and read it through the same entry.
    std::function<float&()> rate;
  } rates[] = {
      {"AdjustHealthRegen", [this]() -> float& { return state->healthRegenPerSecond; }},
      {"AdjustManaRegen", [this]() -> float& { return controller->manaRegenPerSecond; }},
      {"AdjustBlockDurabilityRegen", [this]() -> float& { return controller->blockDurabilityRegenPerSecond; }},
  };
  const struct {
    const char* name;
    float boostFor;
    float drainFor;
    bool repeated;
    // The rate once both effects are over. Boost first: 5 + 3 = 8, the drain takes those 8, the
    // boost cannot take back its 3, and the drain returns 8 - 3 = 5. Drain first: it returns 8 and
    // the boost then takes 3, which leaves 5. A repeated drain of 3 alone would bring 5 to 2 and
    // then to 0, and return one pass, which leaves 3.
    float after;
  } cases[] = {
      {"the boost ends first", 2, 4, false, 5},
      {"the drain ends first", 4, 2, false, 5},
      {"a repeated drain outlasts the boost", 3, 5, true, 3},
  };
  for (const auto& [name, rate] : rates) {
    for (const auto& [order, boostFor, drainFor, repeated, after] : cases) {
      SCOPED_TRACE(testing::Message() << name << ", " << order);
      SetUpDuel();
      rate() = 5;
      const auto effect = [action = name](int id, float potency, float duration) {
        EffectPtr made = MakeEffect(action, potency, R"({"hitStopsMovement": false})");
        made->effectID = id;
        made->effectDuration = duration;
        return made;
      };
      Hit(victim, {effect(1, 3, boostFor)}, EntityOf("Attacker"));
      RunFor(0.5);
      ASSERT_EQ(rate(), 8);
      EffectPtr drain = effect(2, repeated ? -3 : -10, drainFor);
      drain->repeatEffect = repeated;
      drain->repeatDuration = 2;
      drain->repeatInterval = 1;
      Hit(victim, {drain}, EntityOf("Attacker"));
      RunFor(0.5);
      // The drain of 10 meets a rate of 8 and stops at 0; the first pass of the repeated one
      // brings 8 to 5.
      ASSERT_EQ(rate(), repeated ? 5 : 0);
      RunFor(6);
      // Makes sure that both effects have ended, since a rate read earlier would not be the final
      // one.
      ASSERT_TRUE(state->ActiveEffects.empty());
      EXPECT_EQ(rate(), after);
    }
  }
}

TEST_F(ActionTableTest, RemovingATagGivesBackOnlyWhatWasTaken) {
  SetUpDuel();
  const auto removal = [](const char* tag) {
    // Duplicates are allowed so that several removals can be under way on the victim at once.
    EffectPtr effect = MakeEffect("RemoveTarqTag", 0,
                                  R"({"effectDuration": 0.5, "allowDuplicateEffectActivation": true,
                                      "hitStopsMovement": false})");
    effect->miscellaneousProperty = tag;
    return effect;
  };
  // The victim holds one Old and no Marked, so one of the five removals takes something. If the
  // others gave back a tag as well, the final list would hold a second Old or a Marked.
  for (const char* tag : {"Marked", "Old", "Marked", "Old", "Marked"})
    Hit(victim, {removal(tag)}, EntityOf("Attacker"));
  RunFor(0.2);
  ASSERT_THAT(state->TarqTag, testing::IsEmpty());
  RunFor(1);
  EXPECT_THAT(state->TarqTag, testing::ElementsAre("Old"));
}

// A removal that took the tag an addition gave owes nothing once the addition has ended: the tag is gone for good.
TEST_F(ActionTableTest, ATagAddedThenRemovedIsNotGivenBackAfterItsAdditionEnds) {
  SetUpDuel();
  const auto tagEffect = [](const char* name, int id, float duration) {
    EffectPtr effect = MakeEffect(name, 0, R"({"hitStopsMovement": false, "miscellaneousProperty": "Marked"})");
    effect->effectID = id;
    effect->effectDuration = duration;
    return effect;
  };
  // The addition runs from 0 to 1 s, the removal from 0.3 to 3.3 s. When the addition ends its tag
  // is already gone, and when the removal ends the tag has no owner left to go back to.
  Hit(victim, {tagEffect("AddTarqTag", 1, 1)}, EntityOf("Attacker"));
  RunFor(0.3);
  Hit(victim, {tagEffect("RemoveTarqTag", 2, 3)}, EntityOf("Attacker"));
  RunFor(0.2);
  ASSERT_THAT(state->TarqTag, testing::ElementsAre("Old"));
  RunFor(5);
  EXPECT_THAT(state->TarqTag, testing::ElementsAre("Old"));
}

// Hovers that overlap bob about the height that the entity had before the first, and leave it there.
TEST_F(ActionTableTest, OverlappingHoversPutTheEntityBackAtItsHeight) {
  SetUpDuel();
  const auto hover = [](int id, float duration) {
    EffectPtr effect = MakeEffect("ToggleHover", 1, R"({"hitStopsMovement": false, "miscellaneousProperty": "true"})");
    effect->effectID = id;
    effect->effectDuration = duration;
    return effect;
  };
  // The height at rest, measured before the first hover has lifted anything.
  const float height = Named("Victim").position().y;
  Hit(victim, {hover(1, 2)}, EntityOf("Attacker"));
  RunFor(1.2);
  // The second hover starts at 1.2 s, while the first, which ends at 2 s, is still moving the
  // entity. Taking the height of that moment as its own base would leave the entity off its place
  // at 4.2 s.
  Hit(victim, {hover(2, 3)}, EntityOf("Attacker"));
  RunFor(6);
  ASSERT_FALSE(Named("Victim").GetComponent<Tarq_Hover>());
  EXPECT_NEAR(Named("Victim").position().y, height, 0.05);
}

// Each pass stops the entity for a moment as well; the end of that stop must not let go of a restraint that the same
// pass put on for longer.
TEST_F(ActionTableTest, ARestraintOutlastsTheHitStopOfItsOwnPass) {
  using Halt = Tarq_DisableMovementComponents;
  const std::pair<const char*, std::function<bool()>> rows[] = {
      {"RestrictMovement", Has<Tarq_FreezePosition>()},
      {"RestrictMovementComponents", Has<Halt>()},
      {"RestrictMovementRaiseEvent", [this] { return !moving; }},
  };
  for (const auto& [name, held] : rows) {
    SCOPED_TRACE(name);
    SetUpDuel();
    // Makes the hit stop freeze the position as well, so it uses the same means as the restraint
    // under test and could undo it by mistake.
    state->hitStopMovementFreezePosition = true;
    // Unlike most effects here, this one leaves the hit stop on, as the test is about how the two
    // meet.
    Hit(victim, {MakeEffect(name, 0, R"({"effectDuration": 3})")}, EntityOf("Attacker"));
    RunFor(0.5);
    ASSERT_TRUE(held()) << "during the hit stop";
    RunFor(1.5);
    EXPECT_TRUE(held()) << "after the hit stop, while the effect lasts";
    // At 3.5 s the effect of 3 s is over, so the restraint must not have become permanent either.
    RunFor(1.5);
    EXPECT_FALSE(held()) << "once the effect is over";
  }
}

// A switch to what the entity already is takes nothing from it, and its end must not switch it the other way for good.
TEST_F(ActionTableTest, ASwitchToWhatTheEntityAlreadyIsLeavesItSoAtItsEnd) {
  const struct {
    const char* name;
    const char* property;
    // Brings the entity into the state that the effect asks for, in rows where the new scene does
    // not start that way or lacks a part that the effect needs.
    std::function<void()> prepare;
    std::function<bool()> probe;
  } rows[] = {
      {"ToggleAI", "true", [this] { controller->enableAI = true; }, [this] { return controller->enableAI; }},
      {"ToggleEffectProtection", "false", [] {}, [this] { return state->effectProtection; }},
      {"ToggleVisibility", "true", [] {}, [] { return ComponentOf<Renderer>("Victim").enabled(); }},
      {"ToggleGravity", "true",
       [this] {
         Add<PhysicsBody>(Named("Victim"), R"({"freezeRotation": true})");
         victim->ReSetupEntity();
       },
       [this] { return victim->rigidBody()->useGravity; }},
      {"TogglePreventMeleeEffects", "false", [] {}, [this] { return state->IsPreventingMeleeEffects(); }},
      {"TogglePreventProjectileEffects", "false", [] {},
       [this] { return state->IsPreventingProjectileAndRayCastEffects(); }},
      {"ToggleAbilityActivation", "true", [] {}, [this] { return controller->canActivateAbilities; }},
      {"ToggleIgnoreAbilityCollision", "false", [] {}, [this] { return state->ignoreAbilityCollision; }},
      {"ToggleComponent", "Tarq_Controller", [] {}, [this] { return controller->enabled(); }},
      {"ToggleHover", "false", [] {}, Has<Tarq_Hover>()},
      {"EnableAbility", "1", [] {}, [this] { return victim->IsAbilityEnabled(1); }},
      {"DisableAbility", "2", [] {}, [this] { return victim->IsAbilityEnabled(2); }},
      {"EnableWeapon", "1", [] {}, [this] { return victim->IsWeaponEnabled(1); }},
      {"EnableWeaponByName", "Sword", [] {}, [this] { return victim->IsWeaponEnabled(1); }},
      {"DisableWeapon", "4", [] {}, [this] { return victim->IsWeaponEnabled(4); }},
      {"DisableWeaponByName", "Spear", [] {}, [this] { return victim->IsWeaponEnabled(4); }},
      {"ToggleAbilityGroup", "1",
       [this] {
         victim->ToggleAbilityGroup(1, true);
         // Lets the enabling take effect, so that the group is on before the reading that serves
         // as the reference.
         RunFor(1);
       },
       [this] { return victim->FindAbilityGroup(1)->groupEnabled; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUpDuel();
    row.prepare();
    // Read after the preparation; both later readings are compared with it.
    const bool before = row.probe();
    const EffectPtr effect = MakeEffect(row.name, 0, R"({"effectDuration": 1, "hitStopsMovement": false})");
    effect->miscellaneousProperty = row.property;
    effect->miscellaneousAltProperty = "true";  // the component is switched on, the weapon equipped
    Hit(victim, {effect}, EntityOf("Attacker"));
    RunFor(0.5);
    ASSERT_EQ(row.probe(), before) << "while active";
    RunFor(1.5);
    ASSERT_TRUE(state->ActiveEffects.empty());
    // An end that simply set the opposite of the property would flip the value here, for example
    // by switching off an AI that was on before the effect.
    EXPECT_EQ(row.probe(), before) << "after its end";
  }
}

// A release that finds the entity free takes nothing from it, and its end must not hold it for good, also when the
// pass's own hit stop held it for a moment just before.
TEST_F(ActionTableTest, AReleaseThatFindsTheEntityFreeLeavesItFreeAtItsEnd) {
  using Halt = Tarq_DisableMovementComponents;
  const struct {
    const char* name;
    const char* property;
    // True while the entity is restrained in the way that the row's effect would lift. It has to
    // be false at both checks.
    std::function<bool()> held;
  } rows[] = {
      {"EnableMovement", "", Has<Tarq_FreezePosition>()},
      {"EnableMovementComponents", "", Has<Halt>()},
      {"EnableMovementRaiseEvent", "", [this] { return !moving; }},
      {"ToggleGravityRaiseEvent", "true", [this] { return !falling; }},
  };
  for (const auto& [name, property, held] : rows) {
    // With a hit stop, the release does find a restraint, but a passing one from its own pass.
    // Treating that as something to put back would hold the entity for good.
    for (const bool hitStop : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (hitStop ? " with a hit stop" : ""));
      SetUpDuel();
      state->hitStopMovementFreezePosition = true;
      const EffectPtr release = MakeEffect(name, 0, R"({"effectDuration": 1})");
      release->hitStopsMovement = hitStop;
      release->miscellaneousProperty = property;
      Hit(victim, {release}, EntityOf("Attacker"));
      RunFor(0.5);
      ASSERT_FALSE(held()) << "while it lasts";
      RunFor(2);
      ASSERT_TRUE(state->ActiveEffects.empty());
      EXPECT_FALSE(held()) << "once it is over";
    }
  }
}

// A switch that a later one turns back has it given back at its own end, and the later one, which took it from the
// first, gives nothing back at its end, or the entity would be left as neither found it.
TEST_F(ActionTableTest, ASwitchTurnedBackByALaterOneThatOutlastsItLeavesTheEntityAsItWas) {
  struct Switching {
    const char* name;
    const char* property;
    // Empty where the effect needs no second property. For ToggleComponent and ToggleAbilityGroup
    // it carries the wanted state, for weapons whether to equip.
    const char* altProperty = "";
  };
  const struct {
    Switching first;
    Switching back;
    // Gives the state that both switches act on, whether they are the same effect with opposite
    // values or a pair such as EnableAbility and DisableAbility.
    std::function<bool()> probe;
  } rows[] = {
      {{"ToggleVisibility", "false"},
       {"ToggleVisibility", "true"},
       [] { return ComponentOf<Renderer>("Victim").enabled(); }},
      {{"ToggleAI", "true"}, {"ToggleAI", "false"}, [this] { return controller->enableAI; }},
      {{"TogglePreventMeleeEffects", "true"},
       {"TogglePreventMeleeEffects", "false"},
       [this] { return state->IsPreventingMeleeEffects(); }},
      {{"ToggleAbilityActivation", "false"},
       {"ToggleAbilityActivation", "true"},
       [this] { return controller->canActivateAbilities; }},
      {{"ToggleComponent", "Tarq_Controller", "false"},
       {"ToggleComponent", "Tarq_Controller", "true"},
       [this] { return controller->enabled(); }},
      {{"ToggleAbilityGroup", "1", "true"},
       {"ToggleAbilityGroup", "1", "false"},
       [this] { return victim->FindAbilityGroup(1)->groupEnabled; }},
      {{"ToggleHover", "true"}, {"ToggleHover", "false"}, Has<Tarq_Hover>()},
      {{"EnableAbility", "2"}, {"DisableAbility", "2"}, [this] { return victim->IsAbilityEnabled(2); }},
      {{"DisableWeapon", "2"}, {"EnableWeapon", "2", "false"}, [this] { return victim->IsWeaponEnabled(2); }},
      {{"EnableWeaponByName", "Spear", "false"},
       {"DisableWeaponByName", "Spear"},
       [this] { return victim->IsWeaponEnabled(4); }},
  };
  for (const auto& [first, back, probe] : rows) {
    SCOPED_TRACE(first.name);
    SetUpDuel();
    const bool before = probe();
    // Separate identifiers and durations let the two switches run side by side and end apart from
    // each other.
    const auto effect = [](const Switching& switching, int id, float duration) {
      EffectPtr made = MakeEffect(switching.name, 0, R"({"hitStopsMovement": false})");
      made->effectID = id;
      made->effectDuration = duration;
      made->miscellaneousProperty = switching.property;
      made->miscellaneousAltProperty = switching.altProperty;
      return made;
    };
    // The first switch runs from 0 to 1 s and the one that turns it back from 0.5 to 3.5 s.
    Hit(victim, {effect(first, 1, 1)}, EntityOf("Attacker"));
    RunFor(0.5);
    // Without this the row would prove nothing, as a switch without effect would satisfy the later
    // checks too.
    ASSERT_NE(probe(), before) << "the first switch";
    Hit(victim, {effect(back, 2, 3)}, EntityOf("Attacker"));
    RunFor(0.5);
    ASSERT_EQ(probe(), before) << "the switch back";
    RunFor(1);
    EXPECT_EQ(probe(), before) << "once the first has ended";
    RunFor(3);
    ASSERT_TRUE(state->ActiveEffects.empty());
    // If the later switch gave back what it found, the value of the first would return at 3.5 s
    // with nothing left to end it.
    EXPECT_EQ(probe(), before) << "once both have ended";
  }
}

TEST_F(ActionTableTest, BlanksAroundANameDoNotCountButLetterCaseDoes) {
  // Made while state is still null, which is fine because Read follows the variable and each Check
  // fills it before the probe runs.
  const auto health = Read(state, &Tarq_StateManager::healthTarq);
  Check({" AdjustHealth ", -30, "", "", health, {500, 470, 470}});
  // The name in the wrong case matches no action, so health stays at 500 throughout, and as Check
  // asks for no reported problems, the mismatch must pass in silence.
  Check({"adjusthealth", -30, "", "", health, {500, 500, 500}});
}

}  // namespace
}  // namespace tarq
