/*
 * Tests what follows when a shot or a strike lands: damage and linked effects, delayed effects and
 * pulls, combos, hit stops, shakes, tints, spawned objects, slowed time and end graphics. A
 * typical test sets up the hero's ability through Begin with JSON settings, adds a target, fires,
 * and lets simulated time pass with RunFor, Step or RunUntil before it reads the state. Several
 * hit stop tests skip the flight and run ActivateHitStop directly between two fighters that carry
 * animators. Shots are pooled objects, so some tests fire until a finished shot's object is handed
 * out again, to show that work still pending from the first hit does not follow the object's next
 * flight. Checks are placed at moments that lie clearly between two expected events, so the delays
 * and durations in a test belong together and must be changed together.
 */
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "shot_test.h"
#include "toolkit/effects/camera_shake.h"
#include "toolkit/effects/color_switch.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/entity/global_element.h"

namespace tarq {
namespace {

// Extends the shot fixture with the steps that several tests here share: giving a fighter an
// animator to freeze, reusing a finished shot's object, and arming the hero a second time.
class ImpactTest : public ShotTest {
 public:
  // The entity is set up again only after the animator is in place with its speed, so that the
  // setup finds both. Tests keep the returned reference and read the live speed from it. Speeds
  // such as 0.7 or 1.2 show that a freeze gives back the fighter's own speed and not simply 1.
  static Animator& GiveAnimator(std::string_view name, float speed) {
    auto& animator = Named(name).AddComponent<Animator>();
    animator.speed = speed;
    EntityOf(name)->ReSetupEntity();
    return animator;
  }

  /// Whether a later shot, fired away from the target, takes the pooled object of `first` again.
  bool FireAwayUntilItFliesAgain(const ObjectHandle& first) {
    // Targets in the callers stand at positive z, so half a turn sends the later shots away from
    // them and the count of hits stays at one.
    hero().object().SetEulerAngles({0, 180, 0});
    // The wait of 0.1 s outlasts the recast of 0.05 s that the callers set. Twelve tries take
    // about 1.2 s at most, which matters to a caller whose delayed effect must not begin before
    // the object flies again.
    for (int shot = 0; shot < 12; ++shot) {
      RunFor(0.1);
      if (Fire() == first) return true;
    }
    return false;
  }

  /// A second ability for the hero, on G and hitting everything, with `json` on top; in its working list once this
  /// returns.
  AbilityPtr GiveASecondAbility(std::string name, std::string_view json) {
    AbilityPtr other = MakeAbility(std::move(name), 2, kDamage, R"({"key": "G", "affectLayer": -1})");
    Configure(*other, json);
    // The list is changed while the hero is off, and the enable that follows takes the new ability
    // up. Pushed onto a running hero, it would stand in Abilities without being in the working
    // list.
    hero().SetEnabled(false);
    hero().Abilities.push_back(other);
    hero().SetEnabled(true);
    RunFor(0.5);
    return other;
  }
};

// The strike does not travel: it appears 1.5 ahead of the hero and lasts 0.3 s. A target at z 2 is
// within its reach and one at z 9 is not. Tests that find it still out after more than 0.3 s show
// that something held its timer.
constexpr auto kStrike = R"({"abilityType": "Melee", "travelType": "NoTravel", "startingPositionForwardOffset": 1.5,
                             "duration": 0.3})";
// Half a second, for the victim from the moment of the hit.
constexpr auto kHitStop =
    R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.5, "hitStopOnImpactEntityHitDelay": 0})";

TEST_F(ImpactTest, AHitBringsLinkedAndGlobalEffectsAndThoseItWasPreparedFor) {
  // The amount is negated because AdjustHealth adds to health. Duplicates are allowed so that
  // several effects of this one kind all count in a single hit.
  const auto damage = [](float amount, std::string_view json = "{}") {
    EffectPtr effect = MakeEffect("AdjustHealth", -amount, json);
    effect->allowDuplicateEffectActivation = true;
    return effect;
  };
  // The amounts are powers of two, so each sum tells which effects took part. The base of 7 is 1 +
  // 2 from the shared element and 4 from the linked ability. Without a prepare time neither
  // prepared effect counts. Out of 2 s, 0.5 s brings only the LessThan effect (7 + 16 = 23), 1.5 s
  // only the other (7 + 8 = 15), and 1 s both (31), so the two comparisons overlap at that point.
  const struct {
    float prepareTime;
    float secondsPrepared;
    float damage;
  } rows[] = {{0, 1, 7}, {2, 0.5F, 7 + 16}, {2, 1, 7 + 8 + 16}, {2, 1.5F, 7 + 8}};

  for (const auto& row : rows) {
    // The link to 99 must add nothing: the expected sums leave no room for it.
    Begin(R"({"enableAbilityEffectLinks": true, "effectLinkAbilityIDs": [1, 2, 99]})");
    auto& shared = Resources::Create<Tarq_GlobalElement>("Shared");
    shared.ElementEffects = {damage(1), damage(2)};
    ability->effects = {damage(100), damage(8, R"({"specificPrepareTimeRequried": true})"),
                        damage(16, R"({"specificPrepareTimeRequried": true,
                                       "specificPrepareTimeArithmeticComparison": "LessThan"})")};
    // The shared element's effects stand in for this effect's own amount. Were the 100 applied as
    // well, the first row would lose 107 instead of 7.
    ability->effects.front()->globalEffect = shared;
    ability->prepareTime = row.prepareTime;
    hero().Abilities.push_back(MakeAbility("Linked", 2));
    hero().Abilities.back()->effects = {damage(4)};
    // Switching the hero off and on makes it take up its changed list, so that the link can find
    // the second ability.
    hero().SetEnabled(false);
    hero().SetEnabled(true);

    SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
    // The hit is applied directly, without a shot, because this call lets the test state the
    // seconds prepared.
    ability->ApplyAbilityEffectsToObject(target, EntityOf(hero()), nullptr, {}, false, false, row.secondsPrepared);
    RunFor(0.3);
    EXPECT_EQ(kFullHealth - HealthOf("Target"), row.damage);
  }
}

// The shot strikes at z 4 and its effect comes 3 s later, with a range of 3. By then the same
// object may be flying the other way. A range measured from where the object is now would put the
// target out of reach, so both rows expect the one hit.
TEST_F(ImpactTest, ADelayedEffectMeasuresItsRangeFromTheShotThatHitEvenWhenItsObjectFliesAgain) {
  for (const bool fireAgain : {false, true}) {
    SCOPED_TRACE(fireAgain ? "fired again" : "not fired again");
    Begin(R"({"duration": 2, "abilityRecast": 0.05})");
    Configure(*ability->effects.front(), R"({"delay": 3, "enableEffectActivationRange": true,
      "effectActivationRange": 3, "useProjectileForActivationRange": false})");
    AddTarget("Target", {0, 0, 4});
    const ObjectHandle first = Fire();
    // The shot would last 2 s by itself, so being put away within 1 s means that it struck. The
    // same wait serves the pull tests below.
    ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 1));
    // The later shots fly the other way, far from the target.
    hero().object().SetEulerAngles({0, 180, 0});
    bool reused = false;
    // Without fireAgain the loop does not run and reused stays false. With it, twelve shots 0.2 s
    // apart take about 2.4 s, still inside the delay of 3 s, so the object is flying again when
    // the effect comes due.
    for (int shot = 0; fireAgain && shot < 12 && !reused; ++shot) {
      RunFor(0.2);
      reused = Fire() == first;
    }
    ASSERT_EQ(reused, fireAgain);
    RunFor(4);
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

// The pull starts 1.5 s after the hit, and finding the object again takes at most about 1.2 s, so
// the object is already on another flight when the pull picks its goal. The target starts at z 4.
// Drawn after the new flight it would go towards negative z, so staying beyond 2.5 shows that the
// place of the hit was kept.
TEST_F(ImpactTest, ADelayedPullGoesToWhereTheShotHitOnceItsObjectFliesAgain) {
  Begin(R"({"duration": 2, "abilityRecast": 0.05})");
  ability->effects.push_back(
      MakeEffect("GravitateToProjectile", 0.5F, R"({"effectID": 2, "delay": 1.5, "hitStopsMovement": false,
    "miscellaneousProperty": "0", "miscellaneousAltProperty": "1"})"));
  AddTarget("Target", {0, 0, 4});
  const ObjectHandle first = Fire();
  ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 1));
  ASSERT_TRUE(FireAwayUntilItFliesAgain(first));
  RunFor(2);
  ASSERT_EQ(HitsOn("Target"), 1);
  EXPECT_GT(Named("Target").position().z, 2.5F);
}

// The pull follows the shot while it flies.
TEST_F(ImpactTest, APullUnderWayEndsWhereTheShotEndedThoughItsObjectFliesAgain) {
  // The shot is not ended by its hit. It flies on past the target at z 3 until its 0.6 s are over,
  // about 6 units at speed 10, and the pull is under way meanwhile.
  Begin(R"({"duration": 0.6, "abilityRecast": 0.05, "impactDestroy": "DontDestroy", "travelSpeed": 10})");
  ability->effects.push_back(MakeEffect("GravitateToProjectile", 3, R"({"effectID": 2, "hitStopsMovement": false,
    "miscellaneousProperty": "0", "miscellaneousAltProperty": "0.5"})"));
  AddTarget("Target", {0, 0, 3});
  const ObjectHandle first = Fire();
  ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 1));
  // The end point has to be read before the next shots are fired, because the handle refers to the
  // pooled object, whose position changes with its next flight.
  const float endedAt = first->position().z;
  ASSERT_TRUE(FireAwayUntilItFliesAgain(first));
  RunFor(3);
  // One hit in all confirms that no later shot touched the target, so its position comes from the
  // first pull alone.
  ASSERT_EQ(HitsOn("Target"), 1);
  EXPECT_NEAR(Named("Target").position().z, endedAt, 1) << "it is not taken along by the object's next flight";
}

TEST_F(ImpactTest, ADelayedPullThatBeginsAfterTheShotEndedIsNotTakenAlongByItsNextFlight) {
  Begin(R"({"duration": 2, "abilityRecast": 0.05})");
  ability->effects.push_back(MakeEffect("GravitateToProjectile", 3, R"({"effectID": 2, "delay": 0.3,
    "hitStopsMovement": false, "miscellaneousProperty": "0", "miscellaneousAltProperty": "0.2"})"));
  AddTarget("Target", {0, 0, 4});
  const ObjectHandle first = Fire();
  ASSERT_TRUE(RunUntil([&] { return !first->activeSelf(); }, 1));
  RunFor(0.5);
  ASSERT_TRUE(FireAwayUntilItFliesAgain(first));
  RunFor(3);
  ASSERT_EQ(HitsOn("Target"), 1);
  EXPECT_GT(Named("Target").position().z, 2.5F);
}

TEST_F(ImpactTest, AFighterStruckOnAHitBoxMayStrikeBackAsThoughStruckOnItsBody) {
  Begin(R"({"duration": 3})");
  Tarq_StateManager& heroState = ComponentOf<Tarq_StateManager>("Hero");
  // Only one foe may target the hero at a time, so a second one needs a reason of its own to be
  // let in.
  Configure(heroState, R"({"TargeterLimitations": [{"targeterTags": ["Foe"], "maxNumberOfTargeters": 1}]})");
  SceneObject& struck = AddTarget("Struck", {0, 0, 5}).object();
  struck.SetTag("Foe");
  AddChest(struck);
  Fire();
  RunFor(2);
  ASSERT_EQ(HitsOn("Struck"), 1);

  // Other takes the single place for foes. By the limit alone Struck would now be refused, and
  // only the hit it took earlier opens the way for it.
  SceneObject& other = AddTarget("Other", {4, 0, 0}).object();
  other.SetTag("Foe");
  heroState.AddObjectToTargeterTracker(other);
  EXPECT_TRUE(heroState.CanBeTargetedByObject(struck)) << "it struck the hero's foe, so it may answer";
}

// The strike reaches the target at z 2 and misses the one at z 9. As a hit is required for the
// combo, comboLocked has to equal whether the strike landed.
TEST_F(ImpactTest, AHitKeepsTheComboThatAMissResets) {
  for (const bool hit : {true, false}) {
    Begin(kStrike);
    Configure(*ability, R"({"abilityCombo": true, "comboHitRequired": true})");
    AddTarget("Target", {0, 0, hit ? 2.0F : 9.0F});
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    EXPECT_EQ(ability->comboLocked, hit);
  }
}

TEST_F(ImpactTest, AnInterruptionEndsAStrike) {
  Begin(kStrike);
  Fire();
  ability->InterruptAbilityActivation(EntityOf(hero()), true);
  // One frame is far less than the strike's 0.3 s, so an empty list can only come from the
  // interruption and not from the strike running out.
  Step(1);
  EXPECT_TRUE(Out().empty());
}

TEST_F(ImpactTest, AStrikeThatIsNotStoppedByHitsOutlastsAnInterruption) {
  Begin(kStrike);
  // With this switched off the interruption leaves the strike's object out, and it ends by its own
  // duration, within the 0.4 s allowed below.
  ability->hitsStopMeleeAttack = false;
  Fire();
  ability->InterruptAbilityActivation(EntityOf(hero()), true);
  Step(1);
  EXPECT_EQ(Out().size(), 1U);
  EXPECT_TRUE(RunUntilNoneIsOut(0.4));
}

TEST_F(ImpactTest, AStrikeFromThreePlacesIsUnderWayUntilItsLastObjectEndsOrAnInterruption) {
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted);
    Begin(kStrike);
    // The starting delays add up: the objects appear at about 0, 0.1 and 0.2 s and last 0.3 s
    // each, so they end at about 0.3, 0.4 and 0.5 s. At 0.25 s all three are out, and at 0.45 s
    // only the last one is.
    Configure(*ability, R"({"additionalStartingPositions": [{"startingDelay": 0.1}, {"startingDelay": 0.1}]})");
    Fire();
    RunFor(0.25);
    ASSERT_EQ(Out().size(), 3U);
    if (interrupted) {
      ability->InterruptAbilityActivation(EntityOf(hero()), false);
      Step();
      EXPECT_TRUE(Out().empty());
      EXPECT_FALSE(hero().IsActivatingAbility(ability));
      continue;
    }
    RunFor(0.2);
    ASSERT_EQ(Out().size(), 1U);
    // The two checks differ on purpose. The list of running activations is already empty, yet
    // IsActivatingAbility keeps answering yes while an object of the strike is still out.
    EXPECT_TRUE(hero().activatingAbilities.empty()) << "the activation is over";
    EXPECT_TRUE(hero().IsActivatingAbility(ability));
    ASSERT_TRUE(RunUntilNoneIsOut());
    EXPECT_FALSE(hero().IsActivatingAbility(ability));
  }
}

TEST_F(ImpactTest, AHitStopFreezesTheAttackerThenTheVictimAndHoldsTheStrike) {
  Begin(kStrike);
  // The attacker freezes at the hit for 0.8 s, and the victim joins after 0.3 s for the 0.5 s that
  // remain. So at 0.2 s only the attacker stands still, at 0.7 s both do, and at 0.95 s both have
  // their own speeds back. The strike lasts only 0.3 s, so finding it out at 0.7 s shows that the
  // hit stop holds its timer too.
  Configure(*ability, R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.8, "impactDestroy": "DontDestroy",
                          "hitStopOnImpactEntityHitDelay": 0.3})");
  AddTarget("Target", {0, 0, 2});
  const Animator& attacker = GiveAnimator("Hero", 1);
  const Animator& victim = GiveAnimator("Target", 0.7F);
  Fire();

  RunFor(0.2);
  EXPECT_EQ(attacker.speed, 0);
  EXPECT_EQ(victim.speed, 0.7F);
  RunFor(0.5);
  EXPECT_EQ(attacker.speed, 0);
  EXPECT_EQ(victim.speed, 0);
  EXPECT_EQ(Out().size(), 1U);
  RunFor(0.25);
  EXPECT_EQ(attacker.speed, 1);
  EXPECT_EQ(victim.speed, 0.7F);
  EXPECT_TRUE(RunUntilNoneIsOut(0.5));
}

TEST_F(ImpactTest, AHitStopWaitsForItsDelay) {
  Begin(kStrike);
  // The freeze runs from about 0.4 s to 0.7 s after the hit, and the two looks at 0.2 s and 0.6 s
  // fall before and inside it. The strike's duration is raised to 1 s so that it is still out when
  // the delay is over.
  Configure(*ability, R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.3, "impactDestroy": "DontDestroy",
                          "hitStopOnImpactDelay": 0.4, "hitStopOnImpactEntityHitDelay": 0, "duration": 1})");
  AddTarget("Target", {0, 0, 2});
  const Animator& attacker = GiveAnimator("Hero", 1);
  Fire();
  RunFor(0.2);
  EXPECT_EQ(attacker.speed, 1);
  EXPECT_FALSE(ability->hitStopCurrentlyActive);
  RunFor(0.4);
  EXPECT_EQ(attacker.speed, 0);
  EXPECT_TRUE(ability->hitStopCurrentlyActive);
}

TEST_F(ImpactTest, OnlyAMeleeHitStopFreezesTheAttacker) {
  AddTarget("Attacker");
  AddTarget("Victim");
  const Animator& attacker = GiveAnimator("Attacker", 1.2F);
  const Animator& victim = GiveAnimator("Victim", 0.7F);
  // Both rows use the same two fighters. The 1.1 s that each row runs outlasts the freeze of 0.5
  // s, so the second row starts from restored speeds.
  for (const auto& [type, attackerFrozen] : {std::pair{AbilityType::Projectile, false}, {AbilityType::Melee, true}}) {
    SCOPED_TRACE(attackerFrozen);
    const AbilityPtr blow = MakeAbility("Blow", 1, 0, kHitStop);
    blow->abilityType = type;
    Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Attacker"), EntityOf("Victim")));
    RunFor(0.1);
    EXPECT_EQ(attacker.speed, attackerFrozen ? 0 : 1.2F);
    EXPECT_EQ(victim.speed, 0);
    RunFor(1);
    EXPECT_EQ(attacker.speed, 1.2F);
    EXPECT_EQ(victim.speed, 0.7F);
  }
}

// The attacker is held for the longer of the duration and the victim's delay, and the victim for
// the duration less that delay, but not below zero. With 0.1 and 0.2 that gives 0.2 s and 0 s;
// with 0.5 and 0.1 it gives 0.5 s and 0.4 s.
TEST_F(ImpactTest, AMeleeHitStopHoldsTheAttackerForTheLongerWaitAndTheVictimForWhatIsLeft) {
  const struct {
    float duration;
    float entityHitDelay;
    double attackerFrozen;
    double victimFrozen;
  } rows[] = {{0.1F, 0.2F, 0.2, 0}, {0.5F, 0.1F, 0.5, 0.4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.duration << " " << row.entityHitDelay);
    Restart();
    AddTarget("Attacker");
    AddTarget("Victim");
    const Animator& attacker = GiveAnimator("Attacker", 1);
    const Animator& victim = GiveAnimator("Victim", 1);
    const AbilityPtr blow = MakeAbility("Blow", 1, 0, R"({"abilityType": "Melee", "enableHitStopOnImpact": true})");
    blow->hitStopOnImpactDuration = row.duration;
    blow->hitStopOnImpactEntityHitDelay = row.entityHitDelay;

    Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Attacker"), EntityOf("Victim")));
    // The attacker may be frozen within the call itself, before any frame has passed, so that
    // state is counted first. The victim's count starts at zero because both rows delay its
    // freeze.
    int attackerFrames = attacker.speed == 0 ? 1 : 0;
    int victimFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      attackerFrames += attacker.speed == 0 ? 1 : 0;
      victimFrames += victim.speed == 0 ? 1 : 0;
    }
    // Waits end on whole frames, so the measured time may differ from the setting by about a
    // frame; one and a half is allowed.
    EXPECT_NEAR(attackerFrames * kFrame, row.attackerFrozen, 1.5 * kFrame);
    EXPECT_NEAR(victimFrames * kFrame, row.victimFrozen, 1.5 * kFrame);
    EXPECT_EQ(attacker.speed, 1);
    EXPECT_EQ(victim.speed, 1);
  }
}

TEST_F(ImpactTest, ASecondHitDuringAHitStopNeitherExtendsNorRestartsIt) {
  AddTarget("Attacker");
  AddTarget("Victim");
  const Animator& victim = GiveAnimator("Victim", 1);
  const AbilityPtr blow = MakeAbility("Blow", 1, 0, kHitStop);
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Attacker"), EntityOf("Victim")));
  // The second hit comes at 0.3 s of a freeze of 0.5 s. At 0.55 s the victim already moves, so the
  // first end still holds. The active flag lasts slightly longer but is clear by 0.65 s, well
  // before the 0.8 s at which a full second hit stop would have ended.
  RunFor(0.3);
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Attacker"), EntityOf("Victim")));
  RunFor(0.25);
  EXPECT_EQ(victim.speed, 1) << "back at the end of the first";
  EXPECT_TRUE(blow->hitStopCurrentlyActive);
  RunFor(0.1);
  EXPECT_FALSE(blow->hitStopCurrentlyActive);
  RunFor(1);
  EXPECT_EQ(victim.speed, 1);
}

TEST_F(ImpactTest, AHitStopOfANewerStrikeHoldsItsTimersUntilItsOwnEnd) {
  Begin(kStrike);
  Configure(*ability, R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 1, "impactDestroy": "DontDestroy",
                          "hitStopOnImpactEntityHitDelay": 0})");
  AddTarget("Target", {0, 0, 2});
  const Animator& victim = GiveAnimator("Target", 1);
  // The freeze of an earlier strike, still on as the next one begins.
  const double start = Time::now();
  // This freeze would end 1 s after start. The strike fired about 0.4 s later brings its own
  // second of freeze, up to about 1.4 s. The look at 1.2 s lies between the two ends, where only
  // the newer hit stop can still be holding the victim.
  Tarq_Utilities::RunOnHost(ability->ActivateHitStop(EntityOf(hero()), EntityOf("Target")));
  RunFor(0.4);
  Fire();
  const double struck = Time::now();
  // Firing takes some time of its own. This bound keeps the strike inside the first freeze and
  // makes sure that its end lies past the look at 1.2 s.
  ASSERT_LT(struck - start, 0.7);
  ASSERT_TRUE(RunUntil([&] { return Time::now() - start > 1.2; }));
  EXPECT_EQ(victim.speed, 0) << "still held by the newer strike";
  EXPECT_TRUE(ability->hitStopCurrentlyActive);
  ASSERT_TRUE(RunUntil([&] { return !ability->hitStopCurrentlyActive; }));
  EXPECT_GT(Time::now() - struck, 1);
  EXPECT_EQ(victim.speed, 1);
}

TEST_F(ImpactTest, OverlappingHitStopsLeaveNobodyFrozen) {
  AddTarget("First");
  AddTarget("Second");
  const Animator& first = GiveAnimator("First", 1.2F);
  const Animator& second = GiveAnimator("Second", 0.7F);

  // The second is frozen as a victim when its own shot lands, and is then struck again.
  const std::pair<const char*, const char*> hits[] = {{"First", "Second"}, {"Second", "First"}, {"First", "Second"}};
  for (const auto& [attacker, victim] : hits) {
    Tarq_Utilities::RunOnHost(
        MakeAbility("Bolt", 1, 0, kHitStop)->ActivateHitStop(EntityOf(attacker), EntityOf(victim)));
    RunFor(0.1);
  }
  EXPECT_EQ(second.speed, 0);
  RunFor(1);
  EXPECT_EQ(first.speed, 1.2F);
  EXPECT_EQ(second.speed, 0.7F);
}

TEST_F(ImpactTest, AHitPushesShakesTintsAndSpawnsAsItsSettingsSay) {
  Begin(R"({"pushEntityOnImpact": true, "pushEntityOnImpactAmount": 4, "pushEntityOnImpactDelay": 0.5,
            "shakeEntityOnImpact": true, "shakeCameraOnImpact": true, "shakeCameraOnImpactSpeed": 7,
            "switchColorOnImpact": true, "switchColorOnImpactDuration": 3, "switchColorOnImpactDelay": 0.25,
            "spawnObject": true, "spawnObjectOnCollide": true, "spawningObject": "Graphic"})",
        R"([{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
  const SceneObject& target = AddTarget("Target", {0, 0, 4}).object();
  Fire();
  ASSERT_TRUE(RunUntilNoneIsOut());
  // A few frames are given for the reactions to put their components on the target and the camera
  // before these are looked up.
  Step(3);
  EXPECT_THAT(Scene::Find("Graphic")->position(), IsNear({0, 0, 4}));
  EXPECT_TRUE(target.GetComponent<Tarq_ObjectShake>());
  EXPECT_EQ(ComponentOf<Tarq_CameraShake>("Camera").shakeSpeed, 7);
  EXPECT_EQ(ComponentOf<Tarq_ColorSwitch>("Target").switchDuration, 3);
  EXPECT_EQ(ComponentOf<Tarq_ColorSwitch>("Target").switchDelay, 0.25F);

  // The push waits 0.5 s. Shortly after 0.3 s the target is still near z 4, and 1.5 s later it has
  // gone beyond 5.5.
  RunFor(0.3);
  EXPECT_LT(target.position().z, 4.5F);
  RunFor(1.5);
  EXPECT_GT(target.position().z, 5.5F);
}

// The camera is the player's view: it shakes for the player's own blows and for those that the player takes, not for
// blows between computer fighters, nor for a computer fighter's swing.
TEST_F(ImpactTest, TheCameraShakesOnlyForTheBlowsThatThePlayerDealsOrTakes) {
  // Thing is a plain target, while Player and Computer are fighters that differ in enableAI alone.
  enum class Struck { Thing, Player, Computer };
  const struct {
    const char* settings;
    bool byComputer;
    Struck struck;
    bool shakes;
    bool strikerOffInFlight = false;  // a stun, say, while the shot flies
  } rows[] = {
      {R"({"shakeCameraOnImpact": true})", false, Struck::Thing, true},
      {R"({"shakeCameraOnImpact": true})", true, Struck::Thing, false},
      {R"({"shakeCameraOnImpact": true})", true, Struck::Player, true},
      {R"({"shakeCameraOnImpact": true})", true, Struck::Computer, false},
      {R"({"shakeCameraOnInitiation": true})", false, Struck::Computer, true},
      {R"({"shakeCameraOnInitiation": true})", true, Struck::Player, false},
      {R"({"shakeCameraOnImpact": true})", true, Struck::Player, true, true},
      {R"({"shakeCameraOnImpact": true})", true, Struck::Computer, false, true},
      {R"({"shakeCameraOnImpact": true})", false, Struck::Computer, true, true},
  };
  for (const auto& [settings, byComputer, struck, shakes, strikerOffInFlight] : rows) {
    SCOPED_TRACE(testing::Message() << settings << (byComputer ? " by the computer" : " by the player") << " on "
                                    << static_cast<int>(struck) << (strikerOffInFlight ? ", striker off" : ""));
    Begin(settings, R"([{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    hero().enableAI = byComputer;
    if (struck == Struck::Thing) {
      AddTarget("Target", {0, 0, 4});
    } else {
      AddFighter("Target", {0, 0, 4}, struck == Struck::Computer ? R"({"enableAI": true})" : "{}");
    }
    Settle();
    Fire();
    // Two frames after firing the shot is still on its way to z 4, so the hero is already off when
    // it lands.
    if (strikerOffInFlight) {
      Step(2);
      hero().SetEnabled(false);
    }
    ASSERT_TRUE(RunUntilNoneIsOut());
    Step(3);
    EXPECT_EQ(HitsOn("Target"), 1);
    // The scene's camera comes without a shake component, so finding one means that a shake was
    // asked for.
    EXPECT_EQ(Named("Camera").GetComponent<Tarq_CameraShake>() != nullptr, shakes);
  }
}

// The shot lingers where it struck, and a crate appears where the thing struck stands: inside the shot, and inside a
// second such shot beside it, whose crate the first then touches in turn.
TEST_F(ImpactTest, WhatAHitSpawnsSpawnsNothingMoreWhenALingeringShotTouchesIt) {
  // The shot appears 5 ahead, right where the target stands, and stays there after the hit, so it
  // overlaps the crate that its own hit puts down.
  constexpr auto kTrap = R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy",
    "startingPositionForwardOffset": 5, "spawnObject": true, "spawnObjectOnCollide": true, "spawningObject": "Crate"})";
  for (const bool twoTraps : {false, true}) {
    SCOPED_TRACE(twoTraps ? "another ability's shot beside it" : "its own shot alone");
    Begin(kTrap, R"([{"name": "Crate", "active": false, "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}])");
    const AbilityPtr other = twoTraps ? GiveASecondAbility("Trap", kTrap) : nullptr;
    AddTarget("Target", {0, 0, 5});
    Fire();
    if (twoTraps) {
      // Fire covers only the hero's first ability, so the second trap is activated by hand.
      EXPECT_TRUE(other->Activate(EntityOf(hero()), true, true, true, true));
    }
    RunFor(1);
    // One crate for each trap is the limit. If a crate set off another spawn, the pool would show
    // more active members after this second.
    EXPECT_EQ(ActiveCount(ability->spawnPool), 1);
    if (twoTraps) {
      EXPECT_EQ(ActiveCount(other->spawnPool), 1);
    }
    EXPECT_EQ(HitsOn("Target"), twoTraps ? 2 : 1);
  }
}

// A crate that a hit spawned is a thing like any other for a shot that ends where it strikes: only one that goes on
// could strike spawns again and again.
TEST_F(ImpactTest, WhatAHitSpawnedLetsALaterShotOfAnotherAbilitySpawnWhereItStrikes) {
  Begin(R"({"spawnObject": true, "spawnObjectOnCollide": true, "spawningObject": "Crate"})",
        R"([{"name": "Crate", "active": false, "components": [{"type": "BoxCollider", "size": [1, 3, 1]}]},
            {"name": "Mark", "active": false}])");
  const AbilityPtr other =
      GiveASecondAbility("Marker", R"({"spawnObject": true, "spawnObjectOnCollide": true, "spawningObject": "Mark"})");
  AddTarget("Target", {0, 0, 5});
  Fire();
  ASSERT_TRUE(RunUntilNoneIsOut());
  ASSERT_EQ(ActiveCount(ability->spawnPool), 1);
  // The target is moved far to the side, so that the crate left at z 5 is what the second
  // ability's shot meets.
  Named("Target").SetPosition({40, 0, 0});
  RunFor(0.2);

  EXPECT_TRUE(other->Activate(EntityOf(hero()), true, true, true, true));
  RunFor(1);
  EXPECT_EQ(ActiveCount(other->spawnPool), 1) << "on the crate that the first shot left";
}

// A spawned fighter that fell is switched off and stays free in the pool; handed out again it must not stand at no
// health, as fighters that are not refilled by their own enable would.
TEST_F(ImpactTest, AFallenSpawnHandedOutAgainComesBackWhole) {
  Begin();
  SceneObject& minionTemplate = SceneObject::CreateTemplate("Minion");
  // With fullHealthOnEnable off, being switched on does not refill the fighter, so the refill has
  // to come from handing it out. After its fall it switches itself off 0.5 s later, which returns
  // it to the free members.
  Add<Tarq_StateManager>(minionTemplate, R"({"fullHealthOnEnable": false, "disableDelay": 0.5})");
  Configure(*ability, R"({"spawnObject": true, "spawningObject": "Minion"})");
  const ObjectHandle minion =
      ability->ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, {3, 0, 0}, {});
  ASSERT_TRUE(minion);
  RunFor(1);
  auto& state = *minion->GetComponent<Tarq_StateManager>();
  state.AdjustHealth(-100000);
  ASSERT_TRUE(RunUntil([&] { return !minion->activeSelf(); }, 6));

  // The pick is random among the free members: draw until the fallen one comes out.
  ObjectHandle again;
  // Fighters drawn earlier stay switched on and so are not free, which leaves fewer others to draw
  // from with each try.
  for (int draw = 0; draw < 16 && again != minion; ++draw) {
    again = ability->ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, {-10, 0, 0}, {});
  }
  ASSERT_EQ(again, minion);
  RunFor(3);
  EXPECT_TRUE(minion->activeSelf());
  EXPECT_EQ(state.currentHealth(), state.currentMaxHealth());
  EXPECT_FALSE(state.entityZeroHealthReached);
}

TEST_F(ImpactTest, AHitMakesAGlowingTargetGlowInTheTintWhenToldTo) {
  for (const bool useEmission : {false, true}) {
    SCOPED_TRACE(useEmission);
    Begin(R"({"switchColorOnImpact": true, "switchColorOnImpactDelay": 0, "switchColorOnImpactDuration": 2})");
    ability->switchColorOnImpactUseEmission = useEmission;
    SceneObject& target = AddTarget("Target", {0, 0, 4}).object();
    auto& skin = target.AddComponent<engine::MeshRenderer>();
    // The material is given an emission because the setting matters only for something that glows.
    // The tint then has to go into either the emission or the colour override of the renderer, and
    // not into both.
    Material& glowing = Resources::Create<Material>("Glowing");
    glowing.emission = Color::Grey();
    skin.materials = {glowing};
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    Step(2);
    EXPECT_EQ(skin.overrides().Find(engine::kEmissionProperty) != nullptr, useEmission);
    EXPECT_EQ(skin.overrides().Find(engine::kColorProperty) != nullptr, !useEmission);
  }
}

TEST_F(ImpactTest, AHitThatBringsNoEffectStillPushes) {
  Begin(R"({"pushEntityOnImpact": true, "pushEntityOnImpactAmount": 4})");
  // A direct hit is no splash, so the effect is held back and no hit is counted, while the push
  // must still move the target from z 4 past 5.5.
  ability->effects.front()->requireSplashToActivate = true;
  const SceneObject& target = AddTarget("Target", {0, 0, 4}).object();
  Fire();
  RunFor(1.5);
  EXPECT_EQ(HitsOn("Target"), 0);
  EXPECT_GT(target.position().z, 5.5F);
}

TEST_F(ImpactTest, AHitLiftsAndShakesByItsOwnAmountsAfterItsOwnDelay) {
  // The push amount of 0 leaves only the lift, seen as a gain in height. The shake starts after
  // 0.5 s, so at 0.3 s the target is up but not tilted, and at 0.6 s its up direction has moved.
  Begin(R"({"pushEntityOnImpact": true, "pushEntityOnImpactAmount": 0, "pushEntityOnImpactLiftForce": 2,
            "pushEntityOnImpactDelay": 0, "shakeEntityOnImpact": true, "shakeEntityOnImpactShakeAmount": 0.04,
            "shakeEntityOnImpactShakeDecay": 0.0005, "shakeEntityOnImpactShakeDelay": 0.5})");
  const SceneObject& target = AddTarget("Target", {0, 0, 4}).object();
  const Vector3 upright = target.up();
  Fire();
  ASSERT_TRUE(RunUntilNoneIsOut());
  RunFor(0.3);
  EXPECT_GT(target.position().y, 0.8F);
  EXPECT_THAT(target.up(), IsNear(upright));
  RunFor(0.3);
  EXPECT_EQ(ComponentOf<Tarq_ObjectShake>("Target").shakeAmount, 0.04F);
  EXPECT_EQ(ComponentOf<Tarq_ObjectShake>("Target").shakeDecay, 0.0005F);
  EXPECT_THAT(target.up(), testing::Not(IsNear(upright, 0.001F)));
}

TEST_F(ImpactTest, AHitSlowsTimeByItsFactorAndEasesBackOverItsDuration) {
  Begin(R"({"modifyGameSpeedOnImpact": true, "modifyGameSpeedOnImpactDelay": 0,
            "modifyGameSpeedOnImpactSpeedFactor": 0.3, "modifyGameSpeedOnImpactDuration": 2})");
  AddTarget("Target", {0, 0, 4});
  Fire();
  ASSERT_TRUE(RunUntilNoneIsOut());
  Step(2);
  EXPECT_NEAR(Time::timeScale(), 0.3F, 0.05F);
  RunFor(1);
  // The scale rises by 1 / 2 in each second: 0.3 + 0.5 = 0.8 after one second. Half a second later
  // it would be 1.05 and is held at 1, so normal speed is back before the full 2 s are over.
  EXPECT_NEAR(Time::timeScale(), 0.8F, 0.05F);  // a half of the way back in each second
  RunFor(0.5);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ImpactTest, GlobalReactionsNeedTheirTagAndTheEndGraphicMaySpareEntities) {
  for (const bool entity : {true, false}) {
    Begin(R"({"modifyGameSpeedOnImpact": true, "modifyGameSpeedOnImpactDelay": 0, "globalImpactRequiredTag": ["Boss"],
              "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic",
              "abilityEndActivateOnEnvironmentOnly": true})");
    if (entity) AddTarget("Target", {0, 0, 4}, R"({"TarqTag": ["Boss"]})");
    // The wall stands behind the target, so the shot reaches it only in the row without one. The
    // tagged target slows time but gets no end graphic; the wall gets the graphic and leaves time
    // alone.
    AddWall({0, 0, 6});
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    Step(3);
    EXPECT_EQ(Time::timeScale() < 1, entity);
    EXPECT_EQ(ActiveCount(ability->abEndPool), entity ? 0 : 1);
  }
}

TEST_F(ImpactTest, TheEndGraphicGoesBackAfterItsDurationUnlessThatIsMinusOne) {
  const struct {
    float duration;
    int shownAtTheEnd;
    int shownLater;
  } rows[] = {{0, 0, 0}, {0.5F, 1, 0}, {-1, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.duration);
    Begin(R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
    ability->abEndAestheticDuration = row.duration;
    AddWall({0, 0, 4});
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    EXPECT_EQ(ActiveCount(ability->abEndPool), row.shownAtTheEnd);
    RunFor(1);
    EXPECT_EQ(ActiveCount(ability->abEndPool), row.shownLater);
  }
}

// The end graphic of a shot that goes down with its scene would go with it at once, taken out of a pool that outlives
// the scene, and the pick of a free member would shift the random numbers with which the next scene starts.
TEST_F(ImpactTest, AShotThatGoesDownWithItsSceneShowsNoEndGraphic) {
  Begin(R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  // At this distance the shot is still in flight when the scene is replaced.
  AddTarget("Target", {0, 0, 40});
  ASSERT_TRUE(Fire());
  // The handles are copied before the scene goes, so that the last check can ask each one whether
  // its object still exists.
  const ObjectList pool = ability->abEndPool;
  // This is a copy of the generator. If loading draws no random number, the copy and the world's
  // own generator give the same next value.
  engine::RandomGenerator before = World::Current().random();
  Scene::LoadNow(engine::Json::Parse(R"({"objects": []})", "scene"), "Empty", "Empty.json");
  EXPECT_EQ(World::Current().random().Next(), before.Next());
  EXPECT_TRUE(std::ranges::all_of(pool, [](const ObjectHandle& graphic) { return bool(graphic); }));
}

}  // namespace
}  // namespace tarq
