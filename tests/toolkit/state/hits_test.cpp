/*
 * Follows effects from the moment a hit lands until they are undone: screening, critical chance,
 * push and lift, delays, duplicate limits, dispels, and the struck entity being switched off or
 * destroyed. Hits arrive in two ways. Land gives a list of effects to the target, while Blow
 * builds an AbilityHit whose cost in health DamageOf measures. Tagging effects leave their tag in
 * the target's TarqTag for as long as they run, so that list shows what is active and in which
 * order it came.
 */
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class HitsTest : public ToolkitTest {
 protected:
  // The tag is written after the JSON is applied, so it wins over any miscellaneousProperty given
  // there. With no duration in the JSON such an effect runs for 2 seconds, which is why tests wait
  // 2.1 between rounds.
  static EffectPtr Tagging(const std::string& tag, std::string_view json = "{}") {
    EffectPtr effect = MakeEffect("AddTarqTag", 0, json);
    effect->miscellaneousProperty = tag;
    return effect;
  }
  void Land(const EffectList& effects, std::string_view originator = "Attacker") {
    Hit(EntityOf(target), effects, EntityOf(originator));
    // One step for each effect lets a list without delays become active as a whole before the
    // caller looks.
    Step(static_cast<int>(effects.size()));
  }
  AbilityHit Blow(AbilityType type) const {
    AbilityHit hit;
    hit.ability = MakeAbility("Blow", 1, 20);
    hit.effects = hit.ability->effects;
    // Tests send the same hit repeatedly; without this a second one could be refused as a
    // duplicate and do no damage.
    hit.effects.front()->allowDuplicateEffectActivation = true;
    hit.originator = EntityOf(attacker);
    hit.abilityType = type;
    hit.objectHit = target.object();
    return hit;
  }
  float DamageOf(const AbilityHit& hit) {
    // Starting from full health makes the result the cost of this hit alone, whatever earlier ones
    // took. Push tests call this merely to deliver the hit and ignore the result.
    target.RestoreHealth();
    EntityOf(target)->AddEffectsToEntity(hit);
    Step();
    return target.maxHealth - target.currentHealth();
  }

  Tarq_StateManager& target = AddTarget("Target");
  // Standing at x = -5, the attacker makes a push away from it point towards positive x. The Luck
  // of 80 feeds the critical chance test, and the log is read by the dispel test.
  Tarq_Controller& attacker = AddFighter("Attacker", {-5, 0, 0}, R"({"enableDiagnosticLogging": true})",
                                         R"({"EntityStatList": [{"statName": "Luck", "statValue": 80}]})");
};

TEST_F(HitsTest, ProtectionAndPreventionScreenHits) {
  const AbilityHit shot = Blow(AbilityType::Projectile);
  const AbilityHit strike = Blow(AbilityType::Melee);
  target.TogglePreventMeleeEffects(true);
  EXPECT_EQ(DamageOf(shot), 20);
  EXPECT_EQ(DamageOf(strike), 0);

  target.TogglePreventMeleeEffects(false);
  target.TogglePreventProjectileAndRayCastEffects(true);
  // The sum is zero only if neither hit does damage, so this switch stops the melee blow as well
  // as the shot.
  EXPECT_EQ(DamageOf(shot) + DamageOf(strike), 0);

  target.TogglePreventProjectileAndRayCastEffects(false);
  EXPECT_EQ(DamageOf(strike), 20);
  target.ToggleEffectProtection(true);
  EXPECT_EQ(DamageOf(shot) + DamageOf(strike), 0);
}

TEST_F(HitsTest, TheCriticalChanceAddsUpFromBaseStatAndGlobalAdjustment) {
  const AbilityHit hit = Blow(AbilityType::Melee);
  // The damage effect now depends on the critical roll, so each hit costs either 0 or the full 20.
  hit.effects.front()->requireCriticalHitToActivate = true;
  Configure(*hit.ability,
            R"({"potencyCriticalHitBaseChance": 30, "potencyCriticalHitEnableChanceStatModification": true,
    "potencyCriticalHitChanceStatModification": {"statName": "Luck", "percentageValue": 50}})");
  // The parts make 100: 30 from the base, 40 as 50 percent of Luck 80, and 30 from here. If one
  // part were lost the chance would be at most 70, and twenty successes in a row would come up
  // less than once in a thousand runs.
  attacker.globalAbilityCritChanceAdjustment = 30;

  hit.ability->enableCriticalHit = false;
  EXPECT_EQ(DamageOf(hit), 0);
  hit.ability->enableCriticalHit = true;
  for (int roll = 0; roll < 20; ++roll) EXPECT_EQ(DamageOf(hit), 20);
}

TEST_F(HitsTest, AMeleeHitPushesAwayFromTheAttackerAndAShotFromItsHitPoint) {
  for (const auto& [type, direction] : {std::pair{AbilityType::Melee, 1.0F}, {AbilityType::Projectile, -1.0F}}) {
    target.object().SetPosition({});
    AbilityHit hit = Blow(type);
    // The point lies on the side away from the attacker. A shot therefore pushes towards negative
    // x and a melee blow towards positive x, which tells the two origins apart.
    hit.hitPoint = {0.5F, 0, 0};
    hit.pushAmount = 3;
    DamageOf(hit);
    RunFor(0.5);
    EXPECT_THAT(target.object().position(), IsNear({3 * direction, 0, 0}, 0.7F));
  }
}

TEST_F(HitsTest, APushOrLiftBeyondAnyArenaOrOfNoNumberKeepsTheEntityInTheWorld) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row spoils the push, the lift or both, with no number or a size far beyond any scene, and
  // one push is negative.
  for (const auto& [push, lift] : {std::pair{nan, 1.0F}, {3.0F, nan}, {1e30F, 0.0F}, {3.0F, 1e30F}, {-1e30F, 1.0F}}) {
    SCOPED_TRACE(push);
    target.object().SetPosition({});
    AbilityHit hit = Blow(AbilityType::Projectile);
    hit.hitPoint = {0.5F, 0, 0};
    hit.pushAmount = push;
    hit.liftAmount = lift;
    DamageOf(hit);
    RunFor(0.5);
    // A comparison with NaN is false, so a position that is no number fails here too.
    EXPECT_LE(target.object().position().Length(), 1e4F + 1);
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());
  }
}

TEST_F(HitsTest, AScreenedHitDoesNotPushEither) {
  // Each row pairs a switch with a kind of hit that it stops. The lambdas capture nothing, so they
  // convert to plain function pointers.
  const struct {
    void (*screen)(Tarq_StateManager&, bool);
    AbilityType type;
  } rows[] = {{[](Tarq_StateManager& state, bool on) { state.ToggleEffectProtection(on); }, AbilityType::Projectile},
              {[](Tarq_StateManager& state, bool on) { state.TogglePreventMeleeEffects(on); }, AbilityType::Melee},
              {[](Tarq_StateManager& state, bool on) { state.TogglePreventProjectileAndRayCastEffects(on); },
               AbilityType::Projectile}};
  for (const auto& row : rows) {
    SCOPED_TRACE(&row - rows);
    target.object().SetPosition({});
    row.screen(target, true);
    AbilityHit hit = Blow(row.type);
    hit.hitPoint = {0.5F, 0, 0};
    hit.pushAmount = 3;
    EXPECT_EQ(DamageOf(hit), 0);
    // The same time in which an unscreened push of 3 moves the target by about 3 units.
    RunFor(0.5);
    EXPECT_THAT(target.object().position(), IsNear({}, 0.01F));
    // The target is shared by all rows, so a switch left on would screen the next row's hit as
    // well.
    row.screen(target, false);
  }
}

TEST_F(HitsTest, AnImpactCanSuspendGravityAfterADelay) {
  const PhysicsBody& body = Add<PhysicsBody>(target.object());
  // The body was added after the entity had been set up, so the setup runs again.
  EntityOf(target)->ReSetupEntity();
  const AbilityHit hit = Blow(AbilityType::Melee);
  Configure(*hit.ability, R"({"defyEntityGravityOnImpact": true, "defyEntityGravityOnImpactDelay": 0.2,
    "defyEntityGravityOnImpactDuration": 1})");
  DamageOf(hit);
  // Gravity is off from about 0.2 to 1.2 seconds after the hit. The three checks fall before,
  // within and after that span.
  EXPECT_TRUE(body.useGravity);
  RunFor(1);
  EXPECT_FALSE(body.useGravity);
  RunFor(0.3);
  EXPECT_TRUE(body.useGravity);
}

TEST_F(HitsTest, DelaysAddUpAndCountAgainInTheLifetime) {
  // The second effect waits for both delays, 1 + 2 = 3 seconds. Each one's own delay is then added
  // to its 2 seconds of life, so First runs from 1 to 4 and Second from 3 to 7. The checks come at
  // 2.8, 3.8, 6.8 and 7.2.
  Land({Tagging("First", R"({"delay": 1})"), Tagging("Second", R"({"delay": 2, "effectID": 1})")});
  RunFor(2.8);
  EXPECT_THAT(target.TarqTag, ElementsAre("First"));
  RunFor(1);
  EXPECT_THAT(target.TarqTag, ElementsAre("First", "Second"));
  RunFor(3);
  EXPECT_THAT(target.TarqTag, ElementsAre("Second"));
  RunFor(0.4);
  EXPECT_THAT(target.TarqTag, IsEmpty());
}

TEST_F(HitsTest, DuplicatesAreCountedForEachOriginator) {
  const EffectPtr single = Tagging("Single");
  Land({single, single});
  EXPECT_EQ(target.TarqTag.size(), 1U);
  // The target itself is the originator here, so this copy is no duplicate of the attacker's and
  // both run.
  Land({single}, "Target");
  EXPECT_EQ(target.TarqTag.size(), 2U);
  RunFor(2.1);

  const EffectPtr stacking = Tagging("Stack", R"({"allowDuplicateEffectActivation": true})");
  Land({stacking, stacking, stacking});
  EXPECT_EQ(target.TarqTag.size(), 3U);
  RunFor(2.1);

  // Both limits are set on objects already in use: this one on the shared effect, where it allows
  // two copies, and the later one on the target, where it overrules the effect's own permission
  // and leaves one.
  stacking->limitNoOfDuplicateEffectActivations = true;
  Land({stacking, stacking, stacking});
  EXPECT_EQ(target.TarqTag.size(), 2U);
  RunFor(2.1);

  target.blockDuplicateEffectActivation = true;
  Land({stacking, stacking});
  EXPECT_EQ(target.TarqTag.size(), 1U);
}

TEST_F(HitsTest, ADuplicateLimitCountsTheCopiesThatStillRunOfOneAttacker) {
  const EffectPtr stacking = Tagging("Stack", R"({"allowDuplicateEffectActivation": true,
    "limitNoOfDuplicateEffectActivations": true})");
  Land({stacking});
  // The first copy runs from 0 to 2 and the second from 1 to 3; the third is over the limit of
  // two. At 2.2 one has ended, which makes room for exactly one more.
  RunFor(1);
  Land({stacking, stacking});
  EXPECT_EQ(target.TarqTag.size(), 2U);
  RunFor(1.2);
  ASSERT_EQ(target.TarqTag.size(), 1U);
  Land({stacking});
  EXPECT_EQ(target.TarqTag.size(), 2U);
  RunFor(2.1);

  target.blockDuplicateEffectActivation = true;
  Land({stacking, stacking});
  // Even the target's own block counts for each originator, so one copy from each of the two
  // remains.
  Land({stacking}, "Target");
  EXPECT_EQ(target.TarqTag.size(), 2U);
}

TEST_F(HitsTest, AReloadEndsTheRemainingPassesButTheEffectIsStillUndoneInTime) {
  Land({MakeEffect("AdjustMaxHealth", 10, R"({"miscellaneousProperty": "false", "repeatEffect": true,
    "repeatDuration": 4, "repeatInterval": 1, "effectDuration": 3})")});
  // Passes at about 0 and 1 seconds have raised the maximum from 500 to 520. The reload stops
  // further passes but not the clock of 3 seconds, after which 10 are taken back.
  RunFor(1.5);
  ASSERT_EQ(target.maxHealth, 520);
  target.Reload();
  RunFor(1);
  EXPECT_EQ(target.maxHealth, 520);
  RunFor(1);
  EXPECT_EQ(target.maxHealth, 510) << "one pass's amount is taken back";
  EXPECT_FALSE(target.IsEffectActive(TextList{"Test"}));
}

TEST_F(HitsTest, ASwitchedOffEntityTakesNothingNotEvenWhatWasOnItsWay) {
  Land({Tagging("Late", R"({"delay": 1})")});
  RunFor(0.5);
  // The tag was due at 1 second. The entity is back at once, so the wait that follows shows that
  // the pending effect was dropped and not merely postponed.
  target.SetEnabled(false);
  target.object().SetActive(true);
  target.SetEnabled(true);
  RunFor(2);
  EXPECT_THAT(target.TarqTag, IsEmpty());

  target.SetEnabled(false);
  target.object().SetActive(true);
  Land({Tagging("Now")});
  RunFor(1);
  EXPECT_THAT(target.TarqTag, IsEmpty());
}

TEST_F(HitsTest, ADispelSparesWhatIsNotDispellableUnlessItBypassesThat) {
  target.editorRecordActiveEffectHistory = true;
  // A duration of -1 keeps an effect until something removes it. Both share ability ID 4 and
  // differ in whether they may be dispelled.
  Land({Tagging("Weak", R"({"effectDuration": -1, "dispellable": true, "effectAbilityID": 4})"),
        Tagging("Strong", R"({"effectDuration": -1, "effectID": 1, "effectAbilityID": 4})")});
  RunFor(3);
  // One match in the list is enough, and it is the ability's name that counts, not the effect's.
  EXPECT_TRUE(target.IsEffectActive(TextList{"Other", "Test"}));
  EXPECT_FALSE(target.IsEffectActive(TextList{"AddTarqTag"}));

  // ID 5 matches nothing, and the call by name does not bypass the dispellable flag, so only Weak
  // goes. The later call with ID 4 bypasses it and takes Strong.
  target.RemoveAbilitiesEffects(5, true);
  target.RemoveAbilitiesEffects("Test", false);
  Step();
  EXPECT_THAT(target.TarqTag, ElementsAre("Strong"));
  target.RemoveAbilitiesEffects(4, true);
  Step(2);
  EXPECT_THAT(target.TarqTag, IsEmpty());
  EXPECT_TRUE(target.ActiveEffects.empty());

  EXPECT_THAT(target.editorActiveEffectHistory,
              Contains(EndsWith(": AddTarqTag from Test was activated on Target by Attacker")));
  EXPECT_THAT(attacker.diagnosticLog, Contains(EndsWith("Test AddTarqTag effect is now active on Target")));
  EXPECT_THAT(attacker.diagnosticLog, Contains(EndsWith("AddTarqTag Has been removed from Target")));
}

TEST_F(HitsTest, AnEntityThatIsSwitchedOffTakesNoMoreEffectsAndShedsItsOwnWhenItReturns) {
  Land({Tagging("Before", R"({"effectDuration": -1})"), MakeEffect("DestroyEntity", 0, R"({"effectID": 1})"),
        MakeEffect("AdjustMaxHealth", 50, R"({"effectID": 2, "miscellaneousProperty": "false"})")});
  EXPECT_THAT(target.TarqTag, ElementsAre("Before"));
  // The two are the tag and the effect that switched the entity off; the third in the list came
  // too late. The maximum of 500 below confirms that it never applied.
  EXPECT_EQ(target.ActiveEffects.front().effects.size(), 2U);

  target.object().SetActive(true);
  Step();
  EXPECT_THAT(target.TarqTag, IsEmpty());
  EXPECT_EQ(target.maxHealth, 500);
}

// A killed entity is never switched on again, so what its records did to others cannot wait for that.
TEST_F(HitsTest, AnEntitySwitchedOffOrDestroyedGivesBackAtOnceWhatItsEffectsDidToTheirOriginator) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
    Tarq_StateManager& victim = AddTarget(destroyed ? "Doomed" : "Felled", {5, 0, 0});
    Step();
    // The effect is recorded on the victim but raises the attacker's maximum, from 500 to 600, for
    // 3 seconds.
    Hit(EntityOf(victim),
        {MakeEffect("AdjustMaxHealth", 100, R"({"activateOn": "Originator", "miscellaneousProperty": "false",
                                               "effectDuration": 3})")},
        EntityOf(attacker));
    RunFor(0.5);
    ASSERT_EQ(EntityOf(attacker)->maxHealthValue(), 600);
    if (destroyed) {
      victim.object().Destroy();
    } else {
      victim.object().SetActive(false);
    }
    Step();
    EXPECT_EQ(EntityOf(attacker)->maxHealthValue(), 500);
    // Past the effect's own end at 3 seconds, so taking the 100 back a second time would show as
    // 400.
    RunFor(4);
    EXPECT_EQ(EntityOf(attacker)->maxHealthValue(), 500);
  }
}

TEST_F(HitsTest, ACarriedEntityStrikesForItsCarrier) {
  // With no travel speed the projectile stays where it was made, far from the target, so damage
  // can come only through the rock.
  attacker.SetCurrentAbilities({MakeAbility("Hurl", 1, 20, R"({"key": "F", "travelSpeed": 0})")});
  Settle();
  Press(KeyCode::F);
  Handle<Tarq_Projectile> carrier;
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(carrier = Scene::FindComponent<Tarq_Projectile>()); }));

  Tarq_StateManager& rock = AddTarget("Rock", {0.5F, 0, 0});
  Add<PhysicsBody>(rock.object(), R"({"isKinematic": true})");
  ComponentOf<Collider>("Rock").SetTrigger(true);
  rock.surroundingObjectLinkedProjectile = carrier->object();
  RunFor(0.1);
  EXPECT_EQ(target.currentHealth(), 500) << "its name does not mark it as carried";

  // The object is switched off around the renaming so that it is enabled afresh under the new
  // name. The strike then costs the 20 of the carrier's ability.
  rock.object().SetActive(false);
  rock.object().SetName("Rock*_TarqSurroundingObject");
  rock.object().SetActive(true);
  RunFor(0.1);
  EXPECT_EQ(target.currentHealth(), 480);
}

}  // namespace
}  // namespace tarq
