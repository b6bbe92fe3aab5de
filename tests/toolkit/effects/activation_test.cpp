/*
 * Drives entities through hits in a simulated scene and checks when their effects begin, repeat,
 * reach the target or the originator, and end. Tests build effects from JSON, land them with Hit
 * or Land, let time pass with Step and RunFor, and then read health, maximum health, tags, log
 * text and raised events. An effect that acts on the originator is still held in the ActiveEffects
 * of the entity that was hit, so a change on the attacker is often ended through the target.
 * Looped tests share one target and one attacker across their cases, so they restore health, clear
 * effects or allow duplicates to keep the cases apart.
 */
#include <fmt/core.h>

#include <map>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/effect_event_subscriber.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Members are built in the order of their declaration, and that order matters: the text object
// called Log exists before the target whose settings refer to it by name. Both entities start at
// 500 health and 500 maximum health, the figures that the expectations below count from.
class EffectActivationTest : public ToolkitTest {
 protected:
  // Lets one frame pass for each effect in the list, so a longer list also uses up a little more
  // of the time that a test measures afterwards.
  void Land(const EffectList& effects) {
    Hit(EntityOf(target), effects, EntityOf(attacker));
    Step(static_cast<int>(effects.size()));
  }

  Text& log = CreateAt("Log", {}).AddComponent<Text>();
  Tarq_StateManager& target = AddTarget("Target", {}, R"({"effectLogGUIText": "Log", "effectLogMaxLines": 99})");
  Tarq_StateManager& attacker = AddTarget("Attacker", {0, 0, 5});
};

// The state component ends the effects that it holds; switched off by one of them, it would never come back.
TEST_F(EffectActivationTest, AnEffectLeavesTheStateComponentThatHoldsItOn) {
  Land({MakeEffect("ToggleComponent", 0, R"({"miscellaneousProperty": "Tarq_StateManager",
    "miscellaneousAltProperty": "False", "effectDuration": 1})")});
  RunFor(0.5);
  EXPECT_TRUE(target.enabled());
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("state component that holds it")));
  RunFor(1);
  // By now 1.5 s have passed against a duration of 1 s. The refused switch must not keep the
  // effect from running out like any other.
  EXPECT_TRUE(target.ActiveEffects.empty()) << "it ends as its time runs out";
  EXPECT_TRUE(target.enabled());

  // The same effect now acts on the attacker while the target holds it. The target's component
  // stays on and can therefore switch the attacker's back on after the second is up.
  Land({MakeEffect("ToggleComponent", 0, R"({"miscellaneousProperty": "Tarq_StateManager",
    "miscellaneousAltProperty": "False", "effectDuration": 1, "activateOn": "Originator"})")});
  RunFor(0.5);
  EXPECT_FALSE(attacker.enabled()) << "another's state component is switched off as before";
  RunFor(1);
  EXPECT_TRUE(attacker.enabled());
}

TEST_F(EffectActivationTest, RepeatsAtBothEndsOfItsSpanUnlessThatIsOneInterval) {
  // Passes fall at 0 and at each further interval up to and including the span: a span of 3 with
  // interval 1 gives 0, 1, 2, 3, so four, and 5 with interval 2 gives 0, 2, 4, so three. A span no
  // longer than the interval, or an interval of 0, gives a single pass. In the last case a
  // lifetime of 3 cuts a span of 10 down to the passes at 0 and 2.
  const struct {
    int span, interval, lifetime, passes;
  } cases[] = {{3, 1, -1, 4}, {2, 2, -1, 1}, {5, 2, -1, 3}, {1, 2, -1, 1}, {3, 0, -1, 1}, {10, 2, 3, 2}};
  for (const auto& [span, interval, lifetime, passes] : cases) {
    const EffectPtr effect = MakeEffect("AdjustHealth", -1, R"({"repeatEffect": true})");
    effect->repeatDuration = span;
    effect->repeatInterval = interval;
    effect->effectDuration = static_cast<float>(lifetime);
    // Cases with a lifetime of -1 are not cleared away before the next one lands, so each new
    // effect has to be accepted beside its predecessors.
    effect->allowDuplicateEffectActivation = true;
    target.RestoreHealth();
    Land({effect});
    RunFor(7);
    // Each pass takes exactly 1 health, so the health lost since RestoreHealth is the number of
    // passes.
    EXPECT_EQ(500 - target.currentHealth(), passes) << span << " s every " << interval << " s";
  }
}

TEST_F(EffectActivationTest, RepeatsKeepToTheirIntervalsHoweverLongTheFramesAre) {
  // At seven times the speed a frame covers 7/60 s, of which a second is no whole number: each wait of one interval
  // ends a little past it.
  for (const float speed : {1.0F, 7.0F}) {
    // At sevenfold speed the first frame past a second is the ninth, at 63/60 = 1.05 s. Waits
    // chained one after another would put the twentieth pass at 19 x 1.05 = 19.95 s, beyond the
    // lifetime of 19.5 s, and only 19 would count.
    SCOPED_TRACE(speed);
    const EffectPtr effect =
        MakeEffect("AdjustHealth", -1, R"({"repeatEffect": true, "repeatDuration": 20, "repeatInterval": 1})");
    // Half a second past the pass at 19 and short of the one at 20, which the repeat duration of
    // 20 would otherwise allow. That leaves the passes at 0 to 19, twenty in all.
    effect->effectDuration = 19.5F;
    target.RestoreHealth();
    Time::SetTimeScale(speed);
    Land({effect});
    // Dividing by the speed gives 22 s of scaled time in both rounds. This outlasts the lifetime,
    // so the first effect is over before the second, which is not marked to allow duplicates,
    // lands.
    RunFor(22 / speed);
    EXPECT_EQ(500 - target.currentHealth(), 20) << "a pass at each whole second of its lifetime";
    // The scale is set through a static call and not on an object of this test, so the loop puts
    // it back itself.
    Time::SetTimeScale(1);
  }
}

TEST_F(EffectActivationTest, SeveralPassesGiveFeedbackOnceIfAskedAndAreReversedOnce) {
  Land({MakeEffect("AdjustMaxHealth", 50, R"({"miscellaneousProperty": "false", "effectDuration": 3,
    "repeatEffect": true, "repeatDuration": 2, "repeatInterval": 1, "repeatAesthetics": false,
    "effectLogText": "#Origin# gives #Target# #Potency# by #Ability#", "removeEffectLogText": "#Effect# ends"})")});
  RunFor(2.5);
  // Three passes at 0, 1 and 2 s have each added 50: 500 + 150 = 650.
  EXPECT_EQ(target.maxHealth, 650);
  RunFor(1);
  // Ending the effect takes back the potency of one pass, not of all three: 650 - 50 = 600.
  EXPECT_EQ(target.maxHealth, 600);
  // With repeatAesthetics off, the three passes write one activation line. Compare the event test
  // below, which leaves the setting out and gets a line for each pass.
  EXPECT_EQ(log.text, "Attacker gives Target 50 by Test\nAdjustMaxHealth ends\n");
}

TEST_F(EffectActivationTest, ARepeatedEffectStopsTheEntityOnEveryPassButShowsItselfOnce) {
  SceneObject::CreateTemplate("Sparks");
  SceneObject::CreateTemplate("Label").AddComponent<Text>();
  Configure(target, R"({"effectGraphicTextGUI": "Label"})");
  // The pools are created after the label has been configured, so that they are built with that
  // setting in place.
  target.CreatePools();
  int stops = 0;
  target.onDisableMovement.Subscribe(target, [&] { ++stops; });

  // Graphic and text last 5 s, longer than the 2.5 s that are run. A second copy from a later pass
  // would therefore still be in the scene when the copies are counted.
  Land({MakeEffect("AdjustHealth", -1, R"({"repeatEffect": true, "repeatDuration": 2, "repeatInterval": 1,
    "repeatAesthetics": false, "effectDuration": 5, "effectGraphic": "Sparks", "effectGraphicDuration": 5,
    "effectText": "#Potency#", "effectTextDuration": 5})")});
  RunFor(2.5);
  EXPECT_EQ(target.currentHealth(), 497);
  // Turning repeatAesthetics off silences the display only; the movement stop comes with each of
  // the passes at 0, 1 and 2 s.
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(Scene::FindAll("Sparks").size(), 1U);
  EXPECT_EQ(Scene::FindAll("Label").size(), 1U);
}

TEST_F(EffectActivationTest, AnEventEffectIsAnnouncedOnEachEntityForEachPassInPlaceOfItsAction) {
  struct Heard {
    int activations = 0;
    int removals = 0;
  };
  std::map<std::string, Heard> heard;
  int stops = 0;
  for (Tarq_StateManager* state : {&target, &attacker}) {
    const std::string name = state->name();
    // The name is captured by value because the callback is called after this turn of the loop,
    // and its local name, are gone. Both entities announce the activation with the target as the
    // one hit, whereas the removal below names the entity it is announced on.
    state->onEffectActivation.Subscribe(*state, [&, name](const EffectPtr&, const EntityPtr& hit, const EntityPtr&) {
      EXPECT_EQ(hit->gameObject()->name(), "Target") << "announced on " << name;
      ++heard[name].activations;
    });
    state->onEffectDeActivation.Subscribe(*state, [&, name](const EffectPtr&, const EntityPtr& on, const EntityPtr&) {
      EXPECT_EQ(on->gameObject()->name(), name);
      ++heard[name].removals;
    });
    state->onDisableMovement.Subscribe(*state, [&] { ++stops; });
  }

  Land({MakeEffect("AdjustMaxHealth", 50, R"({"eventType": "RaiseEvent", "activateOn": "BothSimultaneously",
    "miscellaneousProperty": "false", "repeatEffect": true, "repeatDuration": 2, "repeatInterval": 1,
    "effectDuration": 3, "effectLogText": "pass"})")});
  RunFor(2.5);
  EXPECT_EQ(heard["Target"].activations, 3);
  EXPECT_EQ(heard["Attacker"].activations, 3);
  // Three passes on two entities make six stops, while the log gets one line a pass and not one
  // for each entity.
  EXPECT_EQ(stops, 6);
  EXPECT_EQ(log.text, "pass\npass\npass\n");
  // The sum catches a change on either entity: RaiseEvent replaces the action, so both maxima stay
  // at 500. The check is repeated after the removal, which must not subtract 50 that was never
  // added.
  EXPECT_EQ(target.maxHealth + attacker.maxHealth, 1000);

  RunFor(1);
  // However many passes there were, the end is announced once on each entity.
  EXPECT_EQ(heard["Target"].removals, 1);
  EXPECT_EQ(heard["Attacker"].removals, 1);
  EXPECT_EQ(target.maxHealth + attacker.maxHealth, 1000);
}

TEST_F(EffectActivationTest, EachOfTwoEntitiesGetsItsOwnPotencyBack) {
  Configure(target, R"({"EntityStatList": [{"statName": "Size", "statValue": 30}]})");
  // Potency is worked out for each entity from its own stats. The target has Size 30, so 10 plus
  // 100 percent of 30 makes 40; the attacker was given no Size and keeps the plain 10.
  const EffectPtr effect = MakeEffect("AdjustMaxHealth", 10, R"({"miscellaneousProperty": "false",
    "activateOn": "BothSimultaneously", "modifyPotencyUsingStats": true,
    "potencyStatModifications": [{"statName": "Size", "percentageValue": 100}]})");
  Land({effect});
  EXPECT_EQ(target.maxHealth, 540);
  EXPECT_EQ(attacker.maxHealth, 510);
  RunFor(2.1);
  // The removal has to remember both amounts. Taking the target's 40 from the attacker as well
  // would leave the attacker at 470.
  EXPECT_EQ(target.maxHealth, 500);
  EXPECT_EQ(attacker.maxHealth, 500);

  // Target and originator are now the same entity, so BothSimultaneously could count it twice and
  // reach 580. It must stop at 540.
  Hit(EntityOf(target), {effect}, EntityOf(target));
  Step();
  EXPECT_EQ(target.maxHealth, 540) << "a self-hit acts once";
}

TEST_F(EffectActivationTest, ARegenerationDebuffGivesBackOnlyWhatItTook) {
  const Tarq_Controller& mage = AddFighter("Mage", {5, 0, 0}, "{}", R"({"healthRegenPerSecond": 4})");
  // Reads the three rates afresh at each call, one from the state component and two from the
  // controller, so the same helper serves before and after the debuffs end.
  const auto rates = [&] {
    return std::array{ComponentOf<Tarq_StateManager>("Mage").healthRegenPerSecond, mage.manaRegenPerSecond,
                      mage.blockDurabilityRegenPerSecond};
  };
  const std::string_view stacking = R"({"allowDuplicateEffectActivation": true})";
  Hit(EntityOf(mage),
      {MakeEffect("AdjustHealthRegen", -50, stacking), MakeEffect("AdjustManaRegen", -50, stacking),
       MakeEffect("AdjustBlockDurabilityRegen", -50, stacking)},
      EntityOf(attacker));
  RunFor(1);
  // The rates stop at 0 and do not go to minus 46 or the like, although the potency is -50.
  EXPECT_THAT(rates(), ElementsAre(0, 0, 0));
  RunFor(1.5);
  // What was really taken comes back: 4, 3 and 10. Returning the nominal 50 would leave each rate
  // at 50.
  EXPECT_THAT(rates(), ElementsAre(4, 3, 10));
}

// Block durability stops at 0 as well: a drain that found less gives back no more than it took.
TEST_F(EffectActivationTest, ABlockDurabilityDrainGivesBackOnlyWhatItTook) {
  // Starting at 10 without a refill, and with no regeneration, leaves the effect as the only thing
  // that can move the value. The drain of 40 takes 10, and those 10 return.
  const Tarq_Controller& guard = AddFighter("Guard", {5, 0, 0}, R"({"fullBlockDurabilityOnEnable": false,
    "blockDurabilityTarq": 10, "blockDurabilityRegenPerSecond": 0})");
  Settle();
  Hit(EntityOf(guard), {MakeEffect("AdjustBlockDurability", -40, R"({"effectDuration": 1})")}, EntityOf(attacker));
  RunFor(0.5);
  ASSERT_EQ(guard.blockDurabilityTarq, 0);
  RunFor(1);
  EXPECT_EQ(guard.blockDurabilityTarq, 10);
}

TEST_F(EffectActivationTest, ARepeatedRegenerationDebuffGivesBackOnePassEvenOnceTheRateIsSpent) {
  Tarq_StateManager& mage = AddTarget("Mage", {5, 0, 0}, R"({"healthRegenPerSecond": 4})");
  Hit(EntityOf(mage), {MakeEffect("AdjustHealthRegen", -3, R"({"repeatEffect": true, "repeatDuration": 2,
    "repeatInterval": 1, "effectDuration": 2.5, "hitStopsMovement": false})")},
      EntityOf(attacker));
  RunFor(2.2);
  // Starting from 4, the pass at 0 s takes 3, the one at 1 s takes the remaining 1, and the one at
  // 2 s finds nothing.
  EXPECT_EQ(mage.healthRegenPerSecond, 0);
  RunFor(0.5);
  // The end gives back 3, the amount of one whole pass. Remembering only the last pass, which took
  // 0, would give back nothing.
  EXPECT_EQ(mage.healthRegenPerSecond, 3);
}

TEST_F(EffectActivationTest, WithRemovalSwitchedOffTheActionStays) {
  Land({MakeEffect("AddTarqTag", 0, R"({"miscellaneousProperty": "Marked", "enableRemoveEffect": false})")});
  RunFor(2.2);
  // The effect itself still runs out and leaves the list; enableRemoveEffect only decides whether
  // its action is undone, so the tag remains.
  EXPECT_TRUE(target.ActiveEffects.empty());
  EXPECT_THAT(target.TarqTag, ElementsAre("Marked"));
}

TEST_F(EffectActivationTest, APropertyThatDoesNotParseIsAnErrorThatEndsOnlyItsEffect) {
  // The broken effect comes first, acts on two entities and repeats, so it has several chances to
  // report again or to block the effects behind it.
  Land({MakeEffect("AdjustMaxHealth", 50, R"({"miscellaneousProperty": "yes", "activateOn": "BothSimultaneously",
                                              "repeatEffect": true, "repeatInterval": 1})"),
        MakeEffect("AddTarqTag", 0, R"({"effectID": 1, "miscellaneousProperty": "Marked"})"),
        MakeEffect("SwitchColor", 1, R"({"effectID": 2, "miscellaneousProperty": "no colour"})")});
  RunFor(1.5);
  // Exactly one error in 1.5 s: neither the second entity nor a later pass repeats it.
  EXPECT_THAT(TakeProblems(),
              ElementsAre(R"(error: Effect AdjustMaxHealth of ability Test: the property "yes" is not true or false)"));
  EXPECT_THAT(target.TarqTag, ElementsAre("Marked"));

  // Ending the effects by hand reports the broken one once more, yet the tag of its neighbour is
  // still taken off and neither maximum moves.
  target.RemoveAllActiveEffects();
  Step();
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("AdjustMaxHealth")));
  EXPECT_TRUE(target.TarqTag.empty());
  EXPECT_EQ(target.maxHealth + attacker.maxHealth, 1000);
}

TEST_F(EffectActivationTest, AnEventEffectReachesTheSubscriberInPlaceOfItsAction) {
  SceneObject& lamp = CreateAt("Lamp", {});
  lamp.SetActive(false);
  // The second entry differs from the first only in case and would switch the lamp off again. The
  // lamp staying on therefore shows that effect names are matched exactly.
  const std::string_view subscription = R"({
    "customEffectEvents": [
      {"effectName": "AdjustHealth", "boundEvent": [{"object": "Lamp", "call": "SetActive", "args": [true]}]},
      {"effectName": "adjusthealth", "boundEvent": [{"object": "Lamp", "call": "SetActive", "args": [false]}]}],
    "customEffectRemovalEvents": [
      {"effectName": "AdjustHealth", "boundEvent": [{"object": "Lamp", "call": "SetActive", "args": [false]}]}]})";
  auto& subscriber = Add<Tarq_EffectEventSubscriber>(target.object(), subscription);
  // The same subscription on an object that was given no entity must not disturb the outcome.
  Add<Tarq_EffectEventSubscriber>(CreateAt("No entity", {}), subscription);

  const EffectPtr effect = MakeEffect("AdjustHealth", -30, R"({"eventType": "RaiseEvent"})");
  Land({effect});
  EXPECT_TRUE(lamp.activeSelf());
  EXPECT_EQ(target.currentHealth(), 500);
  RunFor(2.1);
  EXPECT_FALSE(lamp.activeSelf());

  // BothSimultaneously as an event type raises the event and also performs the action. With the
  // subscriber disabled the lamp stays dark, but health still drops from 500 to 470.
  subscriber.SetEnabled(false);
  effect->eventType = EffectEventType::BothSimultaneously;
  Land({effect});
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_EQ(target.currentHealth(), 470);
}

TEST_F(EffectActivationTest, AKillingBlowLosesOnlyTheShareOfAHealThatFallsOnTheFallen) {
  // The attacker is left at 400 and the target at 30, so the first effect is exactly fatal. The
  // attacker then gains 20 and its share of 10, ending at 430; the target's share of 10 and the
  // last 5 are lost.
  attacker.AdjustHealth(-100);
  target.AdjustHealth(-470);
  Land({MakeEffect("AdjustHealth", -30, R"({"effectID": 1})"),
        MakeEffect("AdjustHealth", 20, R"({"effectID": 2, "activateOn": "Originator"})"),
        MakeEffect("AdjustHealth", 10, R"({"effectID": 3, "activateOn": "BothSimultaneously"})"),
        MakeEffect("AdjustHealth", 5, R"({"effectID": 4})")});
  RunFor(3);
  EXPECT_EQ(target.currentHealth(), 0);
  EXPECT_EQ(attacker.currentHealth(), 430);
}

// Whether the originator stands is taken at the hit: a delayed heal does not raise one that fell meanwhile.
TEST_F(EffectActivationTest, ADelayedHealDoesNotRaiseAnOriginatorThatFellMeanwhile) {
  // The fallen attacker stays switched on, so the heal is lost because of the fall itself and not
  // because its object is inactive.
  Configure(attacker, R"({"disableEntityOnZeroHealth": false})");
  // Both rounds take 20 from the target first. A heal for the originator alone leaves it at 480,
  // while a shared one brings it back to 500.
  const std::pair<const char*, float> cases[] = {{"Originator", 480}, {"BothSimultaneously", 500}};
  for (const auto& [activateOn, targetHealth] : cases) {
    attacker.RestoreHealth();
    target.RestoreHealth();
    RunFor(0.1);
    ASSERT_FALSE(attacker.entityZeroHealthReached) << activateOn;
    Land({MakeEffect("AdjustHealth", -20, R"({"effectID": 1, "hitStopsMovement": false,
            "allowDuplicateEffectActivation": true})"),
          MakeEffect("AdjustHealth", 20,
                     fmt::format(R"({{"effectID": 2, "activateOn": "{}", "delay": 1,
            "hitStopsMovement": false, "allowDuplicateEffectActivation": true}})",
                                 activateOn))});
    // The attacker falls after the hit but before the delay of 1 s is up. The next 0.2 s let the
    // fall be noticed, and the 1.5 s after that carry the run past the delay.
    RunFor(0.3);
    attacker.AdjustHealth(-1000);
    RunFor(0.2);
    ASSERT_TRUE(attacker.entityZeroHealthReached) << activateOn;
    RunFor(1.5);
    EXPECT_LE(attacker.currentHealth(), 0) << activateOn;
    EXPECT_TRUE(attacker.entityZeroHealthReached) << activateOn;
    EXPECT_EQ(target.currentHealth(), targetHealth) << activateOn << ": the standing holder keeps its share";
  }
}

// The blow that takes the last health fells the entity at once, though the fall is noticed only in the next frame: a
// heal that reaches it in either frame begins on the fallen, and raises it.
TEST_F(EffectActivationTest, AHealInTheFrameOfTheFallRaisesTheEntityAsOneAFrameLater) {
  Configure(target, R"({"disableEntityOnZeroHealth": false})");
  for (const bool sameFrame : {true, false}) {
    target.RestoreHealth();
    RunFor(0.2);
    ASSERT_FALSE(target.entityZeroHealthReached);
    target.AdjustHealth(-target.currentHealth());
    if (!sameFrame) Step();
    // This hit is made after the fall, unlike the heals that travel behind a killing blow in one
    // list. Those met a standing target and are lost; this one counts from 0 to 50.
    Hit(EntityOf(target), {MakeEffect("AdjustHealth", 50, R"({"hitStopsMovement": false,
      "allowDuplicateEffectActivation": true})")},
        EntityOf(attacker));
    RunFor(0.5);
    EXPECT_EQ(target.currentHealth(), 50) << "in the same frame: " << sameFrame;
  }
}

// A shot may land after the one who fired it has fallen and been switched off: what it would do to its originator
// is lost with that life, whether the shot lands while it is off or on its next life. One fired by a later life acts.
TEST_F(EffectActivationTest, AShotLandingAfterItsOriginatorFellAndWasSwitchedOffLeavesItAlone) {
  Configure(attacker, R"({"disableDelay": 0.5})");
  const AbilityPtr ability = MakeAbility("Test", 1);
  // The cases vary whether a projectile was launched at all, whether the originator fell, and
  // whether the hit comes before or after its return. The last one is the control in which the
  // originator never falls and the buff has to act.
  const struct {
    const char* activateOn;
    bool fired, falls, landsOnNextLife;
  } cases[] = {{"Originator", false, true, false},
               {"BothSimultaneously", true, true, false},
               {"Originator", true, true, true},
               {"BothSimultaneously", true, true, true},
               {"Originator", true, false, false}};
  for (const auto& [activateOn, fired, falls, landsOnNextLife] : cases) {
    SCOPED_TRACE(fmt::format("{}, fired {}, falls {}, on next life {}", activateOn, fired, falls, landsOnNextLife));
    ability->effects = {MakeEffect("AdjustMaxHealth", 100,
                                   fmt::format(R"({{"activateOn": "{}", "miscellaneousProperty": "false",
      "hitStopsMovement": false, "effectDuration": 10}})",
                                               activateOn))};
    SceneObject& bolt = CreateAt("Bolt", {});
    // Must run before the fall, while the attacker is still in the life that fires the bolt.
    if (fired) ability->ActivateProjectileScript(bolt, EntityOf(attacker));
    // Health is restored before the object is switched on, so that the new life does not begin at
    // zero health.
    const auto sendInAgain = [&] {
      attacker.RestoreHealth();
      attacker.object().SetActive(true);
      RunFor(0.2);
    };
    if (falls) {
      attacker.AdjustHealth(-1000);
      ASSERT_TRUE(RunUntil([&] { return !attacker.object().activeSelf(); }, 3));
      if (landsOnNextLife) sendInAgain();
    }
    ability->ApplyAbilityEffectsToObject(&target.object(), EntityOf(attacker), fired ? &bolt : nullptr, {}, false,
                                         false, 0);
    RunFor(0.5);
    // The buff adds 100 to 500 only where the originator never fell.
    const float maxHealth = falls ? 500 : 600;
    EXPECT_EQ(attacker.maxHealth, maxHealth);
    // Where the shot landed on a switched-off attacker, the new life begins only now. The
    // following second gives a buff that was merely put off the chance to show itself.
    if (falls && !landsOnNextLife) sendInAgain();
    RunFor(1);
    EXPECT_EQ(attacker.maxHealth, maxHealth) << "an old life's shot must not buff the new one";
    // A hit whose originator's life is over leaves no entry on the target. In the control case the
    // entry is still there, since only 1.5 s of its 10 have passed.
    EXPECT_EQ(target.ActiveEffects.empty(), falls);
    bolt.Destroy();
    target.RemoveAllActiveEffects();
    RunFor(0.1);
  }
}

// A fallen fighter is sent in again as a new life: what its old hits do to it, waiting or lasting, ends with the old.
TEST_F(EffectActivationTest, WhatAnOriginatorsHitsDoToItEndsWhenItFallsAndIsSwitchedOff) {
  Configure(attacker, R"({"disableDelay": 0.5})");
  const std::pair<const char*, std::string_view> cases[] = {
      {"waiting share", R"({"effectName": "AdjustHealth", "potency": -30, "delay": 3})"},
      {"repeating drain", R"({"effectName": "AdjustHealth", "potency": -10, "repeatEffect": true,
        "repeatDuration": 10, "repeatInterval": 1, "effectDuration": 10})"},
      {"lasting buff", R"({"effectName": "AdjustMaxHealth", "potency": 100, "effectDuration": -1})"},
      {"waiting buff", R"({"effectName": "AdjustMaxHealth", "potency": 100, "delay": 3, "effectDuration": 10})"},
  };
  for (const auto& [what, json] : cases) {
    const EffectPtr effect = MakeEffect("", 0, R"({"activateOn": "Originator", "miscellaneousProperty": "false",
      "hitStopsMovement": false})");
    // The case's settings are laid over the common ones, filling in the empty name, the potency
    // and the timing.
    Configure(*effect, json);
    Land({effect});
    RunFor(0.5);
    attacker.AdjustHealth(-1000);
    ASSERT_TRUE(RunUntil([&] { return !attacker.object().activeSelf(); }, 3)) << what;
    attacker.RestoreHealth();
    attacker.object().SetActive(true);
    // Together with the time before the fall, this takes the run past the delay of 3 s, so a
    // waiting effect that survived would act on the new life.
    RunFor(3);
    EXPECT_EQ(attacker.maxHealth, 500) << what;
    EXPECT_EQ(attacker.currentHealth(), 500) << what;
    EXPECT_TRUE(target.ActiveEffects.empty()) << what;

    const float relandedAt = Time::now();
    // The very same effect lands again and does not ask for duplicates to be allowed, so any
    // remnant of the first hit could block it. The activation time then proves that the entry
    // belongs to the new hit.
    Land({effect});
    RunFor(effect->delay + 0.1);
    ASSERT_EQ(target.ActiveEffects.size(), 1U) << what;
    EXPECT_GE(target.ActiveEffects.front().effects.front()->activationTime, relandedAt)
        << what << ": a new hit is no duplicate of the old";
    target.RemoveAllActiveEffects();
    RunFor(0.1);
    attacker.RestoreHealth();
  }
}

// A delay can outlast the shot: the range is then measured from where it hit.
TEST_F(EffectActivationTest, ADelayedEffectMeasuresItsRangeFromWhereItsShotHit) {
  // The range is 2 from the origin, where the bolt hits. A target that has moved to 20 escapes and
  // keeps 500 health; one that has moved to 1 is still hit for 30.
  const struct {
    bool destroyShot;
    float targetMovesTo;
    float health;
  } cases[] = {{false, 20, 500}, {true, 20, 500}, {true, 1, 470}};
  for (const auto& [destroyShot, targetMovesTo, health] : cases) {
    target.object().SetPosition({});
    target.RestoreHealth();
    SceneObject& bolt = CreateAt("Bolt", {});
    // The hit is filled in by hand because the effect needs to know its projectile and the point
    // of reference that comes with it.
    AbilityHit hit;
    hit.ability = MakeAbility("Test", 1);
    hit.abilityName = "Test";
    hit.effects = {MakeEffect("AdjustHealth", -30, R"({"delay": 1, "enableEffectActivationRange": true,
      "effectActivationRange": 2, "hitStopsMovement": false, "allowDuplicateEffectActivation": true})")};
    hit.originator = EntityOf(attacker);
    hit.objectHit = &target.object();
    hit.projectile = &bolt;
    EntityOf(target)->AddEffectsToEntity(std::move(hit));
    // The hit is taken in while the bolt still exists and the target is still at the origin; only
    // then are they moved or destroyed.
    Step();
    target.object().SetPosition({targetMovesTo, 0, 0});
    if (destroyShot) {
      bolt.Destroy();
    } else {
      bolt.SetPosition({});
    }
    RunFor(1.5);
    EXPECT_EQ(target.currentHealth(), health) << destroyShot << " " << targetMovesTo;
    if (!destroyShot) bolt.Destroy();
  }
}

TEST_F(EffectActivationTest, AnEffectThatSwitchesOffItsTargetInItsPassLeavesNothingBehind) {
  // The bound event switches the target off in the middle of its own effect's activation, since
  // the effect both raises the event and acts. Whatever was added to either entity by then has to
  // be undone.
  Add<Tarq_EffectEventSubscriber>(target.object(), R"({"customEffectEvents": [{"effectName": "AdjustMaxHealth",
    "boundEvent": [{"object": "Target", "call": "SetActive", "args": [false]}]}]})");
  Land({MakeEffect("AdjustMaxHealth", 50, R"({"miscellaneousProperty": "false", "activateOn": "BothSimultaneously",
    "eventType": "BothSimultaneously", "effectDuration": 1})")});
  Step();
  EXPECT_FALSE(target.object().activeSelf());
  target.object().SetActive(true);
  // Three seconds after the return, well past the duration of 1 s, nothing may start up again or
  // remain listed.
  RunFor(3);
  EXPECT_EQ(target.maxHealth, 500);
  EXPECT_EQ(attacker.maxHealth, 500);
  EXPECT_TRUE(target.ActiveEffects.empty());
}

// The living model is swapped out at zero health while the entity is hidden, so the end of the stealth does not
// find it on the entity; it still has to show when the entity comes back.
TEST_F(EffectActivationTest, AModelThatADeathSwappedOutDuringStealthShowsWhenTheEntityComesBack) {
  for (const char* name : {"Living", "Fallen"}) {
    CreateAt(name, {}).SetParent(target.object());
    Named(name).AddComponent<engine::MeshRenderer>();
  }
  Named("Fallen").SetActive(false);
  Configure(target, R"({"fullHealthOnEnable": true, "swapModelOnZeroHealth": true,
    "swapModelToDisable": "Living", "swapModelToEnable": "Fallen"})");
  // Looks at the renderer's own switch, which is separate from whether the object is active.
  // Stealth uses the first and the model swap the second, so a model can be active and still not
  // show.
  const auto shows = [](const char* name) { return Named(name).GetComponent<Renderer>()->enabled(); };
  Land({MakeEffect("ToggleVisibility", 0, R"({"effectID": 1, "miscellaneousProperty": "false", "effectDuration": 0.6,
    "hitStopsMovement": false})")});
  ASSERT_FALSE(shows("Living"));

  Land({MakeEffect("AdjustHealth", -1000, R"({"effectID": 2})")});
  ASSERT_TRUE(RunUntil([&] { return !target.object().activeSelf(); }, 3));
  target.object().SetActive(true);
  RunFor(1);
  // The swap has been undone and the living model is active again. Only then does the renderer
  // check tell whether the stealth was lifted from it too.
  ASSERT_TRUE(Named("Living").activeSelf());
  EXPECT_TRUE(shows("Living"));
}

TEST_F(EffectActivationTest, ConditionsTestDiceAndConvertedTags) {
  target.AddTarqTag("Undead");
  Configure(attacker,
            R"({"enableTagConversions": true, "tagConversions": [{"tagBefore": "Foe", "tagAfter": "Undead"}]})");
  SceneObject& shield = CreateAt("Shield", {});
  shield.SetTag("Metal");

  // The attacker's conversion makes "Foe" count as "Undead", which the target carries but the
  // shield does not. So requiring Foe passes on the entity and fails on the object, and ignoring
  // Foe blocks the effect. An empty list of required tags lets nothing through, and a maximum of
  // -1 can never be rolled.
  const std::pair<std::string_view, bool> cases[] = {
      {R"({"effectRequiredTag": ["Foe"], "effectRequiredTagCheckEntity": true})", true},
      {R"({"effectRequiredTag": [], "effectRequiredTagCheckEntity": true})", false},
      {R"({"effectRequiredTag": ["Foe"], "effectRequiredTagCheckObject": true})", false},
      {R"({"effectIgnoreTag": ["Foe"], "effectIgnoreTagCheckEntity": true})", false},
      {R"({"effectIgnoreTag": ["Metal"], "effectIgnoreTagCheckEntity": true})", true},
      {R"({"effectIgnoreTag": ["Metal"], "effectIgnoreTagCheckObject": true})", false},
      {R"({"effectRandomChance": true})", true},
      {R"({"effectRandomChance": true, "effectRandomChanceProbabilityMax": -1})", false},
  };
  for (const auto& [json, passes] : cases) {
    EXPECT_EQ(MakeEffect("Push", 1, json)->CanActivate(EntityOf(attacker), EntityOf(target), shield), passes) << json;
  }
}

TEST_F(EffectActivationTest, ATargetOutOfRangeIsReported) {
  // No range is given, so the default applies: 5 units are still inside and 5.1 are not. Without
  // an object to measure from, the target counts as in range. Only the refusal writes to the log.
  const EffectPtr effect = MakeEffect("Push", 1, R"({"enableEffectActivationRange": true})");
  EXPECT_TRUE(effect->TargetInRange("Bolt", EntityOf(target), nullptr));
  EXPECT_TRUE(effect->TargetInRange("Bolt", EntityOf(target), CreateAt("Near", {5, 0, 0})));
  EXPECT_FALSE(effect->TargetInRange("Bolt", EntityOf(target), CreateAt("Far", {5.1F, 0, 0})));
  EXPECT_EQ(log.text, "Target is not in range of Bolt. Push did not activate\n");
}

TEST_F(EffectActivationTest, EffectsOutliveTheirOriginator) {
  const std::string_view lasting = R"({"activateOn": "BothSimultaneously", "allowDuplicateEffectActivation": true,
    "repeatEffect": true, "repeatInterval": 1, "effectDuration": 1.5, "effectLogText": "#Origin#",
    "miscellaneousProperty": "0.2", "miscellaneousAltProperty": "0"})";
  EffectList effects;
  for (const char* name : {"Push", "Pull", "GravitateToOriginator", "GravitateToProjectile", "LookAtOriginator"}) {
    effects.push_back(MakeEffect(name, 1, lasting));
  }
  Land(effects);
  // The passes still to come, and the ends of all five effects, now run without an originator
  // object. The log has to fall back to "The originator" in place of its name.
  attacker.object().Destroy();
  RunFor(2);
  EXPECT_THAT(log.text, HasSubstr("The originator\n"));
  EXPECT_TRUE(target.ActiveEffects.empty());
}

TEST_F(EffectActivationTest, EachHitReactionHasItsOwnSwitchAndDice) {
  Tarq_Controller& caster = AddFighter("Caster", {9, 0, 0});
  const EntityPtr entity = EntityOf(caster);
  // Half a second of preparation keeps the spell in progress when the hit arrives a moment later,
  // so there is a cast to interrupt.
  const AbilityPtr spell = MakeAbility("Spell", 1, 20, R"({"prepareTime": 0.5})");
  caster.SetCurrentAbilities({spell});
  // Settings left out stop movement and do nothing else. The last case switches all three
  // reactions on but gives each a range that no roll can meet, a minimum of 101 or a maximum of
  // -1, so none may occur.
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "stopped "},
      {R"({"hitStopsMovement": false, "hitInterruptsCasting": true})", "interrupted "},
      {R"({"hitStopsMovement": false, "hitPreventsCasting": true})", "barred "},
      {R"({"hitStopsMovementRandomChance": true, "hitStopsMovementProbabilityMin": 101,
           "hitInterruptsCasting": true, "hitInterruptsCastingRandomChance": true, "hitInterruptsCastingProbabilityMax": -1,
           "hitPreventsCasting": true, "hitPreventsCastingRandomChance": true, "hitPreventsCastingProbabilityMin": 101})",
       ""},
  };
  for (const auto& [settings, expected] : cases) {
    // Gives the previous case's reactions and cast time to wear off before the spell is activated
    // again.
    RunFor(3);
    ASSERT_TRUE(spell->Activate(entity, true, false, false, false)) << settings;
    Hit(entity, {MakeEffect("New", 0, settings)}, EntityOf(attacker));
    Step();
    std::string reactions;
    if (caster.object().GetComponent<Tarq_DisableMovementComponents>()) reactions += "stopped ";
    if (spell->AbilityActivationInterrupted()) reactions += "interrupted ";
    if (entity->abilityActivationHitRestricted()) reactions += "barred ";
    EXPECT_EQ(reactions, expected) << settings;
  }
}

TEST_F(EffectActivationTest, AnEffectsGraphicEndsWithItHoweverItIsEnded) {
  SceneObject::CreateTemplate("Aura");
  // Counts only copies that are active, since one that has been switched off may still be found in
  // the scene.
  const auto shown = [] {
    return std::ranges::count_if(Scene::FindAll("Aura"),
                                 [](const ObjectHandle& aura) { return aura->activeInHierarchy(); });
  };
  // The effect acts on the attacker but is held by the target, so it can end from either side: by
  // removal from the holder, by the holder going inactive, or by the originator's fall.
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"a cleanse", [&] { target.RemoveAllActiveEffects(); }},
      {"its holder switched off", [&] { target.object().SetActive(false); }},
      {"its originator fallen and sent in again",
       [&] {
         Configure(attacker, R"({"disableDelay": 0.2})");
         attacker.AdjustHealth(-10000);
         RunFor(1);
         attacker.RestoreHealth();
         attacker.object().SetActive(true);
       }},
  };
  for (const auto& [ending, end] : endings) {
    SCOPED_TRACE(ending);
    // The effect has no end of its own and the graphic would last 30 s. A graphic gone about 2 s
    // after the ending can only have been taken down with its effect.
    Land({MakeEffect("AdjustMaxHealth", 100, R"({"activateOn": "Originator", "effectDuration": -1,
        "miscellaneousProperty": "false", "hitStopsMovement": false, "effectGraphic": "Aura",
        "effectGraphicDuration": 30, "effectFollowTarget": true})")});
    RunFor(0.5);
    ASSERT_EQ(attacker.maxHealth, 600);
    ASSERT_EQ(shown(), 1);
    end();
    RunFor(2);
    EXPECT_EQ(attacker.maxHealth, 500);
    EXPECT_EQ(shown(), 0) << "the graphic outlives its effect";
    target.object().SetActive(true);
    target.RemoveAllActiveEffects();
    // Longer than the graphic's 30 s, so that a copy left over from a failed case expires before
    // the next one counts.
    RunFor(31);
  }
}

}  // namespace
}  // namespace tarq
