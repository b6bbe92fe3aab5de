/*
 * Checks an entity's health from ordinary changes through the fall at zero health to its recovery,
 * its leaving the scene and its return. The fixture's hero carries a controller, a state component
 * and Legs, which records whether movement is free. Health is changed directly or by effects sent
 * with Hit; a later frame notices zero health, sets entityZeroHealthReached and takes away the
 * controller, casting, collisions and movement. Each of these has to be given back exactly when a
 * heal, a reload or a new life calls for it, so the tests place their checks around the delays
 * involved. Several tests leave a lasting effect running over the end of a life, because its
 * reversal and the refill of the next life depend on each other's order.
 */
#include <fmt/core.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/scene/component_type.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect_event_subscriber.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// Follows the movement events as a movement controller does: only while it is enabled.
class Legs : public Script {
 public:
  SETTINGS_OF(Legs);

  // False between a stop of movement and its release. It keeps its last value while the component
  // is off, so a release raised in that time leaves it false.
  SETTING(bool, free, true);

  // Subscribes under this component's own identity, by which OnDisable finds the same
  // subscriptions again.
  void OnEnable() override {
    state().onEnableMovement.Subscribe(*this, [this] { free = true; });
    state().onDisableMovement.Subscribe(*this, [this] { free = false; });
  }
  void OnDisable() override {
    state().onEnableMovement.Unsubscribe(*this);
    state().onDisableMovement.Unsubscribe(*this);
  }
  // Dereferenced without a check, so Legs may only be added to an object that already has a state
  // component.
  Tarq_StateManager& state() const { return *object().GetComponent<Tarq_StateManager>(); }
};

REGISTER_COMPONENT(Legs);

class HealthTest : public ToolkitTest {
 protected:
  // The members below are initialised before this body runs, so the settling already includes
  // Legs.
  HealthTest() { Settle(); }

  // Takes 600 from the usual 500, which leaves health below zero; the frame that follows is needed
  // for the fall to be noticed.
  void Kill() {
    state.AdjustHealth(-600);
    Step();
  }
  // The pin is a component that is present on the object for as long as the entity is held in
  // place.
  bool Pinned() const { return static_cast<bool>(hero.GetComponent<Tarq_FreezePosition>()); }

  // The order of these four members matters: the object comes from the controller, and Legs is
  // added last because it looks up the state component when it is enabled.
  Tarq_Controller& controller = AddFighter("Hero");
  SceneObject& hero = controller.object();
  Tarq_StateManager& state = ComponentOf<Tarq_StateManager>("Hero");
  Legs& legs = hero.AddComponent<Legs>();
};

TEST_F(HealthTest, OnlyTheTickRegeneratesAndClamps) {
  // Worked through: 498 + 5 is cut to 500, and 600 is cut to 500 even without regeneration. Zero
  // health does not regenerate, -30 is lifted to 0, and a maximum of 0 leaves nothing of 9.
  const struct {
    float health, max, regen, afterTick;
  } cases[] = {{100, 500, 5, 105}, {498, 500, 5, 500}, {600, 500, 0, 500},
               {0, 500, 5, 0},     {-30, 500, 0, 0},   {9, 0, 5, 0}};
  for (const auto& [health, max, regen, afterTick] : cases) {
    state.healthTarq = health;
    state.maxHealth = max;
    state.healthRegenPerSecond = regen;
    // Calls the tick directly, so no time has to pass between the cases.
    state.RegenHealth();
    EXPECT_EQ(state.currentHealth(), afterTick) << health << " of " << max;
  }

  Configure(state, R"({"healthTarq": 100, "maxHealth": 500})");
  RunFor(0.5);
  // The change itself is not clamped: health stands above 1000 until the next tick, less than a
  // second later, cuts it to 500.
  state.AdjustHealth(1000);
  EXPECT_GT(state.currentHealth(), 1000);
  RunFor(1);
  EXPECT_EQ(state.currentHealth(), 500);
}

TEST_F(HealthTest, HugeChangesStopAtTheLargestFiniteValueSoTheyCanBeUndone) {
  constexpr float kMost = std::numeric_limits<float>::max();
  // Two such steps pass the largest float, about 3.4e38. Unclamped, the sum would become infinity,
  // and no later subtraction could bring it back.
  constexpr float kHuge = 3e38F;
  const EntityPtr entity = EntityOf(state);
  // The stat case below adjusts this entry by its name, so it has to exist first.
  state.EntityStatList.emplace_back().statName = "Might";
  // The last column is the floor of each value: some may go as far down as they go up, others stop
  // at 0, and the three time and speed adjustments stop at 0.1.
  const struct {
    const char* name;
    std::function<void(float)> adjust;
    std::function<float()> read;
    float lowest;
  } cases[] = {
      {"health", [&](float amount) { entity->AdjustHealth(amount); }, [&] { return entity->healthValue(); }, -kMost},
      {"maximum health", [&](float amount) { entity->AdjustMaxHealth(amount, false); },
       [&] { return entity->maxHealthValue(); }, -kMost},
      {"health regeneration", [&](float amount) { entity->AdjustHealthRegen(amount); },
       [&] { return state.healthRegenPerSecond; }, 0},
      {"mana", [&](float amount) { entity->AdjustMana(amount); }, [&] { return entity->manaValue(); }, 0},
      {"maximum mana", [&](float amount) { entity->AdjustMaxMana(amount, false); },
       [&] { return entity->maxManaValue(); }, -kMost},
      {"mana regeneration", [&](float amount) { entity->AdjustManaRegen(amount); },
       [&] { return entity->manaRegenValue(); }, 0},
      {"block durability", [&](float amount) { entity->AdjustBlockDurability(amount); },
       [&] { return entity->blockDurability(); }, 0},
      {"maximum block durability", [&](float amount) { entity->AdjustMaxBlockDurability(amount, false); },
       [&] { return entity->maxBlockDurability(); }, -kMost},
      {"block durability regeneration", [&](float amount) { entity->AdjustBlockDurabilityRegen(amount); },
       [&] { return controller.blockDurabilityRegenPerSecond; }, 0},
      {"melee mitigation", [&](float amount) { state.AdjustMeleeDamageMitigationPercentage(amount); },
       [&] { return state.mitigateMeleeDamagePercentage; }, -kMost},
      {"projectile mitigation",
       [&](float amount) { state.AdjustProjectileAndRayCastDamageMitigationPercentage(amount); },
       [&] { return state.mitigateProjectileAndRaycastDamagePercentage; }, -kMost},
      {"a stat", [&](float amount) { state.AdjustStatValue("Might", amount, TarqIntegrationType::Tarq, {}); },
       [&] { return state.EntityStatList.front().statIncreaseValue; }, -kMost},
      {"crit chance", [&](float amount) { entity->AdjustAbilityGlobalCritChance(amount); },
       [&] { return entity->GetAbilityGlobalCritChanceAdjustment(); }, -kMost},
      {"crit potency", [&](float amount) { entity->AdjustAbilityGlobalCritPotency(amount); },
       [&] { return entity->GetAbilityGlobalCritPotencyAdjustment(); }, -kMost},
      {"miss chance", [&](float amount) { entity->AdjustGlobalAbilityMissChance(amount); },
       [&] { return controller.globalAbilityMissChance; }, -kMost},
      {"prepare time", [&](float amount) { entity->AdjustAbilityGlobalPrepareTime(amount); },
       [&] { return entity->GetAbilityGlobalPrepareTimeAdjustment(); }, 0.1F},
      {"initiation speed", [&](float amount) { entity->AdjustAbilityGlobalInitiationSpeedAdjustment(amount); },
       [&] { return entity->GetAbilityGlobalInitiationSpeedAdjustment(); }, 0.1F},
      {"cooldown", [&](float amount) { entity->AdjustAbilityGlobalCooldown(amount); },
       [&] { return entity->GetAbilityGlobalCooldownAdjustment(); }, 0.1F},
  };
  for (const auto& [name, adjust, read, lowest] : cases) {
    // Up, down and up again: the last round shows that a value at its floor can still climb to the
    // top.
    for (const float direction : {1.0F, -1.0F, 1.0F}) {
      // Three steps add up to 9e38, enough to cross the whole range of about 6.8e38 from one end
      // to the other.
      for (int i = 0; i < 3; ++i) adjust(direction * kHuge);
      EXPECT_EQ(read(), direction > 0 ? kMost : lowest) << name << (direction > 0 ? " pushed up" : " pushed down");
    }
  }
}

TEST_F(HealthTest, HealthIsRefilledShortlyAfterAnEnableButNotAfterAReload) {
  Tarq_StateManager& wounded = AddTarget("Wounded", {}, R"({"fullHealthOnEnable": true, "healthTarq": 40})");
  // The refill comes between 0.7 and 0.9 s after the enable, so the loaded health of 40 is still
  // visible here.
  RunFor(0.7);
  EXPECT_EQ(wounded.currentHealth(), 40);
  RunFor(0.2);
  EXPECT_EQ(wounded.currentHealth(), 500);

  Configure(wounded, R"({"healthTarq": 40, "healthRegenPerSecond": 1})");
  wounded.Reload();
  RunFor(2.5);
  // 40 plus two ticks of 1 each; a refill after the reload would have shown 500.
  EXPECT_EQ(wounded.currentHealth(), 42);
}

TEST_F(HealthTest, AtZeroHealthTheEntityStopsAndThenLeavesTheScene) {
  state.fullHealthOnEnable = true;
  Kill();
  EXPECT_FALSE(controller.enabled());
  EXPECT_FALSE(controller.canActivateAbilities);
  EXPECT_TRUE(state.ignoreAbilityCollision);
  // The entity leaves about 1.5 s after its fall, so this check and the next stand on either side
  // of that moment.
  RunFor(1.4);
  EXPECT_TRUE(hero.activeSelf());
  EXPECT_TRUE(Pinned());
  EXPECT_FALSE(legs.free);
  RunFor(0.2);
  EXPECT_FALSE(hero.activeSelf());
  // Leaving gives the controller back and refills the health while the object is already off.
  EXPECT_TRUE(controller.enabled());
  EXPECT_EQ(state.currentHealth(), 500);

  // Switched off by someone else after the fall had already given it back, so the return must not
  // switch it on again.
  controller.SetEnabled(false);
  hero.SetActive(true);
  Step();
  EXPECT_FALSE(state.ignoreAbilityCollision);
  EXPECT_TRUE(legs.free);
  EXPECT_FALSE(controller.enabled()) << "that release was not cut off";
}

TEST_F(HealthTest, AnEntityKilledBeforeItsRefillStaysDownAndLeaves) {
  state.fullHealthOnEnable = true;
  // Off and on again starts the wait for the refill afresh.
  hero.SetActive(false);
  hero.SetActive(true);
  // The kill has to come before the refill, which is due about 0.8 s after the switching on.
  RunFor(0.3);
  Kill();
  // One second after the switching on, the moment of the refill has passed without effect.
  RunFor(0.7);
  EXPECT_LE(state.currentHealth(), 0) << "refilled while falling";
  EXPECT_TRUE(state.entityZeroHealthReached);
  EXPECT_FALSE(controller.enabled());
  RunFor(1);
  EXPECT_FALSE(hero.activeSelf());
  EXPECT_TRUE(controller.enabled());
  EXPECT_EQ(state.currentHealth(), 500);
}

// A recovery before the switching off comes due calls it off: the entity stays, and its controller is on again.
TEST_F(HealthTest, AnEntityThatRecoversBeforeItLeavesStaysWithItsController) {
  const EntityPtr medic = EntityOf(AddFighter("Medic", {3, 0, 0}));
  // Two ways to recover: a healing effect from another entity, and a change of the maximum by 0
  // that asks for a refill.
  const struct {
    const char* name;
    std::function<void(const EntityPtr&)> recover;
  } cases[] = {
      {"heal", [&](const EntityPtr& e) { Hit(e, {MakeEffect("AdjustHealth", 50)}, medic); }},
      {"refill", [](const EntityPtr& e) { e->AdjustMaxHealth(0, true); }},
  };
  int fighters = 0;
  for (const auto& [name, recover] : cases) {
    SCOPED_TRACE(name);
    ++fighters;
    Tarq_Controller& fallen = AddFighter(fmt::format("Fallen {}", fighters), {fighters * 5.0F, 0, 5});
    Tarq_StateManager& fallenState = *fallen.object().GetComponent<Tarq_StateManager>();
    // Longer than the 0.5 s before the recovery, so the leaving is still pending when it comes.
    fallenState.disableDelay = 2;
    Settle();
    const EntityPtr target = EntityOf(fallen);
    // Brings health to exactly zero, which must count as a fall just as a value below it does.
    target->AdjustHealth(-target->healthValue());
    RunFor(0.5);
    ASSERT_TRUE(fallenState.entityZeroHealthReached);
    ASSERT_FALSE(fallen.enabled());

    recover(target);
    RunFor(0.3);
    EXPECT_GT(target->healthValue(), 0);
    EXPECT_FALSE(fallenState.entityZeroHealthReached);
    EXPECT_TRUE(fallen.enabled());
    // Now 3.3 s after the fall, well past the delay of 2 s at which the entity would have left.
    RunFor(2.5);
    EXPECT_TRUE(fallen.object().activeSelf());
    EXPECT_TRUE(fallen.enabled());
  }
}

TEST_F(HealthTest, AnEntityThatStaysInTheSceneRecoversWhenHealed) {
  state.disableEntityOnZeroHealth = false;
  // Far more than enough to revive the entity if regeneration worked on the fallen.
  state.healthRegenPerSecond = 1000;
  Kill();
  RunFor(3);
  // The blow left -100; the tick lifts that to 0 but adds no regeneration.
  EXPECT_EQ(state.currentHealth(), 0);
  EXPECT_TRUE(Pinned());

  state.AdjustHealth(10);
  Step();
  EXPECT_TRUE(controller.canActivateAbilities);
  EXPECT_FALSE(state.ignoreAbilityCollision);
  // Casting and collisions return within a frame, while the pin and the movement are released
  // somewhat later.
  RunFor(0.6);
  EXPECT_FALSE(Pinned());
  EXPECT_TRUE(legs.free);
}

TEST_F(HealthTest, AHealThatTheKillingBlowOvertakesIsLostButALaterOneRevives) {
  const EntityPtr target = EntityOf(state);
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  Hit(target, {MakeEffect("AdjustHealth", -510)}, other);
  // Sent before any frame passes. Were it counted, -10 + 50 would leave the entity standing with
  // 40.
  Hit(target, {MakeEffect("AdjustHealth", 50)}, target);
  RunFor(0.2);
  EXPECT_LE(state.currentHealth(), 0);

  // By now the fall has been noticed, so this heal begins on the fallen and is allowed to revive.
  Hit(target, {MakeEffect("AdjustHealth", 50)}, target);
  RunFor(0.2);
  EXPECT_GT(state.currentHealth(), 0);
}

// A heal over time that began on the living stops for good at a death; one that begins on the fallen revives.
TEST_F(HealthTest, AHealOverTimeStopsAtADeathThatOvertakesIt) {
  state.disableEntityOnZeroHealth = false;
  const EntityPtr target = EntityOf(state);
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // Gives 10 health at once and again each second, so further passes are due after the blow below.
  Hit(target, {MakeEffect("AdjustHealth", 10, R"({"repeatEffect": true, "repeatDuration": 4, "repeatInterval": 1,
                                          "effectDuration": 5, "hitStopsMovement": false})")},
      target);
  RunFor(0.3);
  Hit(target, {MakeEffect("AdjustHealth", -1000, R"({"hitStopsMovement": false})")}, other);
  // About 2.1 s after the heal began: the passes due at 1 and 2 s have been skipped, or health
  // would not be 0.
  RunFor(1.8);
  EXPECT_TRUE(state.entityZeroHealthReached);
  EXPECT_FALSE(controller.canActivateAbilities);
  EXPECT_EQ(state.currentHealth(), 0);

  // One heal that begins after the death; its 10 is all the health the entity may have at the end.
  Hit(target, {MakeEffect("AdjustHealth", 10, R"({"effectID": 2, "hitStopsMovement": false})")}, target);
  RunFor(0.2);
  EXPECT_FALSE(state.entityZeroHealthReached);
  RunFor(3);
  EXPECT_EQ(state.currentHealth(), 10) << "the first heal's later passes stay lost";
}

// A larger maximum that also refills is healing too: a pass of it that the killing blow overtook raises the maximum
// but must not stand the fallen up.
TEST_F(HealthTest, ARefillingMaximumOvertakenByTheKillingBlowLeavesTheFallenDown) {
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  const struct {
    const char* name;
    // A piece of JSON that is set into the effect's settings below, where doubled braces stand for
    // single ones in the format string.
    const char* timing;
  } cases[] = {
      {"delayed", R"("delay": 0.5)"},
      {"repeating", R"("repeatEffect": true, "repeatDuration": 4, "repeatInterval": 1)"},
  };
  int fighters = 0;
  for (const auto& [name, timing] : cases) {
    SCOPED_TRACE(name);
    ++fighters;
    Tarq_Controller& fallen = AddFighter(fmt::format("Fallen {}", fighters), {fighters * 5.0F, 0, 0}, "{}",
                                         R"({"disableEntityOnZeroHealth": false})");
    Tarq_StateManager& fallenState = *fallen.object().GetComponent<Tarq_StateManager>();
    const EntityPtr target = EntityOf(fallen);
    Settle();
    // With the property "true" the larger maximum also fills the health up, which makes each pass
    // a form of healing.
    Hit(target,
        {MakeEffect("AdjustMaxHealth", 100,
                    fmt::format(R"({{"miscellaneousProperty": "true", "effectDuration": 30, "hitStopsMovement": false,
                                     {}}})",
                                timing))},
        target);
    RunFor(0.2);
    // Lands 0.2 s after the effect, before the delayed pass at 0.5 s and before the second
    // repeating one at 1 s.
    Hit(target, {MakeEffect("AdjustHealth", -5000, R"({"effectID": 2, "hitStopsMovement": false})")}, other);
    RunFor(0.3);
    ASSERT_TRUE(fallenState.entityZeroHealthReached);
    RunFor(2);
    EXPECT_TRUE(fallenState.entityZeroHealthReached);
    EXPECT_LE(fallenState.currentHealth(), 0);
    EXPECT_FALSE(fallen.canActivateAbilities);
    // One pass gives 600. The repeating effect has made three by now, at about 0, 1 and 2 s, for
    // 800. The name is wrapped because comparing bare char pointers would compare addresses.
    EXPECT_EQ(fallenState.currentMaxHealth(), std::string_view(name) == "delayed" ? 600 : 800);
  }
}

// The fall took the casting, the hits and the health; an effect that ends afterwards must not give them back.
TEST_F(HealthTest, AnEffectThatEndsOnTheFallenGivesBackNothingThatTheFallTook) {
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // For each effect, the check tells whether what the fall took is still taken once the effect has
  // ended.
  const struct {
    const char* name;
    float potency;
    const char* property;
    std::function<bool(Tarq_Controller&, Tarq_StateManager&)> stillDown;
  } cases[] = {
      {"ToggleAbilityActivation", 0, "false", [](Tarq_Controller& c, auto&) { return !c.canActivateAbilities; }},
      {"ToggleIgnoreAbilityCollision", 0, "true", [](auto&, Tarq_StateManager& s) { return s.ignoreAbilityCollision; }},
      {"AdjustMaxHealth", 100, "true", [](auto&, Tarq_StateManager& s) { return s.currentHealth() == 0; }},
  };
  int fighters = 0;
  // One entity stays in the scene for good; the other would leave after 3 s, later than the last
  // check, so both can be examined while they lie there.
  for (const char* stateJson : {R"({"disableEntityOnZeroHealth": false})", R"({"disableDelay": 3})"}) {
    for (const auto& [name, potency, property, stillDown] : cases) {
      SCOPED_TRACE(fmt::format("{} with {}", name, stateJson));
      ++fighters;
      Tarq_Controller& fallen =
          AddFighter(fmt::format("Fallen {}", fighters), {fighters * 5.0F, 0, 0}, "{}", stateJson);
      Tarq_StateManager& fallenState = *fallen.object().GetComponent<Tarq_StateManager>();
      const EntityPtr target = EntityOf(fallen);
      Settle();
      // The effect lasts 1 s and the blow comes at 0.3 s, so it ends while the entity is down.
      const std::string lasting =
          fmt::format(R"({{"effectID": 1, "miscellaneousProperty": "{}", "effectDuration": 1}})", property);
      Hit(target, {MakeEffect(name, potency, lasting)}, other);
      RunFor(0.3);
      Hit(target, {MakeEffect("AdjustHealth", -1000, R"({"effectID": 2})")}, other);
      RunFor(0.3);
      ASSERT_TRUE(fallenState.entityZeroHealthReached);
      RunFor(2);
      EXPECT_TRUE(fallenState.entityZeroHealthReached);
      EXPECT_TRUE(stillDown(fallen, fallenState));
      EXPECT_TRUE(fallen.object().activeSelf());
    }
  }
}

// A new life is refilled as it is switched on, by whoever sends it in and by its controller: the maxima that the last
// life's effects lowered must be back by then, or it stays short for good.
TEST_F(HealthTest, AnEntitySwitchedOnAgainIsRefilledToMaximaNoLongerLowered) {
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // Both effects last 30 s, longer than the test, so only the new life can end them: 500 - 400
  // leaves 100 health, and 500 - 300 leaves 200 mana.
  Hit(EntityOf(state),
      {MakeEffect("AdjustMaxHealth", -400,
                  R"({"effectID": 1, "miscellaneousProperty": "false", "effectDuration": 30})"),
       MakeEffect("AdjustMaxMana", -300, R"({"effectID": 2, "miscellaneousProperty": "true", "effectDuration": 30})")},
      other);
  RunFor(0.3);
  ASSERT_EQ(state.currentMaxHealth(), 100);
  ASSERT_EQ(controller.currentMaxMana(), 200);
  Kill();
  ASSERT_TRUE(RunUntil([&] { return !hero.activeSelf(); }, 3));

  hero.SetActive(true);
  // Called before a frame has passed, as whoever sends the entity in would do it, while the
  // lowered maximum may still be in force.
  state.RestoreHealth();
  RunFor(2);
  EXPECT_EQ(state.currentMaxHealth(), 500);
  EXPECT_EQ(state.currentHealth(), 500);
  EXPECT_EQ(controller.currentMaxMana(), 500);
  EXPECT_EQ(controller.currentMana(), 500);
}

// The last life's effects are reversed once every component of the new one is listening again, not while the state
// component alone is switched on: a removal event for an effect still running at the switching off reaches it.
TEST_F(HealthTest, TheReversalOfTheLastLifeIsHeardByComponentsSwitchedOnAfterTheState) {
  SceneObject& lamp = CreateAt("Lamp", {});
  // Binds the end of the effect to switching the lamp off, which makes the removal event visible
  // from outside.
  Add<Tarq_EffectEventSubscriber>(hero, R"({"customEffectRemovalEvents": [{"effectName": "RestrictMovementRaiseEvent",
    "boundEvent": [{"object": "Lamp", "call": "SetActive", "args": [false]}]}]})");
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // Lasts beyond the switching off, so its removal falls to the next life.
  Hit(EntityOf(state), {MakeEffect("RestrictMovementRaiseEvent", 0, R"({"effectID": 1, "effectDuration": 30,
    "hitStopsMovement": false, "eventType": "BothSimultaneously"})")},
      other);
  RunFor(0.3);
  ASSERT_FALSE(legs.free);
  ASSERT_TRUE(lamp.activeSelf());
  hero.SetActive(false);
  Step();
  hero.SetActive(true);
  RunFor(1);
  // Legs stops listening while it is off, so a release raised before it is enabled again would
  // have left this false.
  EXPECT_TRUE(legs.free);
  EXPECT_FALSE(lamp.activeSelf());
}

// The controller fills its mana as it is switched on, before the last life's lowered maximum is given back: the refill
// is made good once it is, even by an effect that gives its maximum back without filling up.
TEST_F(HealthTest, ManaFilledAtTheSwitchingOnReachesTheMaximumGivenBack) {
  // Without regeneration, mana that reaches 500 must have been filled, not grown.
  controller.manaRegenPerSecond = 0;
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // The property "false" makes the effect give back its maximum without filling up, so the refill
  // has to come from elsewhere.
  Hit(EntityOf(state), {MakeEffect("AdjustMaxMana", -300, R"({"effectID": 2, "miscellaneousProperty": "false",
    "effectDuration": 30})")},
      other);
  RunFor(0.3);
  ASSERT_EQ(controller.currentMaxMana(), 200);
  hero.SetActive(false);
  Step();
  hero.SetActive(true);
  Step();
  EXPECT_EQ(controller.currentMaxMana(), 500);
  EXPECT_EQ(controller.currentMana(), 500);

  // Mana spent later in the new life is not filled again.
  controller.AdjustMana(-100);
  Step();
  EXPECT_EQ(controller.currentMana(), 400);
}

// So too its block durability: a fighter that fell under a lowered maximum came back with 400 of 500 and had to grow
// the rest back.
TEST_F(HealthTest, BlockDurabilityFilledAtTheSwitchingOnReachesTheMaximumGivenBack) {
  // Turned off so that slow growth cannot pass for the refill.
  controller.blockDurabilityRegenPerSecond = 0;
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  Hit(EntityOf(state), {MakeEffect("AdjustMaxBlockDurability", -100, R"({"effectID": 2,
    "miscellaneousProperty": "false", "effectDuration": 30})")},
      other);
  RunFor(0.3);
  ASSERT_EQ(controller.maxBlockDurability, 400);
  // This time the life ends by a fall and not by a plain switching off, so the refill must also
  // survive the leaving.
  Kill();
  ASSERT_TRUE(RunUntil([&] { return !hero.activeSelf(); }, 3));
  hero.SetActive(true);
  Step();
  EXPECT_EQ(controller.maxBlockDurability, 500);
  EXPECT_EQ(controller.blockDurabilityTarq, 500);

  // What is spent later in the new life is not filled again.
  controller.AdjustBlockDurability(-100);
  // A whole second, not just a frame, so that a refill coming late would show as well.
  RunFor(1);
  EXPECT_EQ(controller.blockDurabilityTarq, 400);
}

// Effects that lowered the maximum to nothing leave the last life's refill at that maximum until the first frame of the
// next gives the maximum back: the fighter must not fall in that frame, whether whoever sends it in refills it or its
// own refill on the switching off does.
TEST_F(HealthTest, AFighterWhoseMaximumFellToNothingComesBackStanding) {
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // The first round sends the fighter in with RestoreHealth, the second leaves the refill to
  // fullHealthOnEnable.
  for (const bool refilledOnItsOwn : {false, true}) {
    SCOPED_TRACE(refilledOnItsOwn ? "its own refill" : "refilled as it is sent in");
    Tarq_Controller& fighter = AddFighter(refilledOnItsOwn ? "Own" : "Sent", {5, 0, 0}, "{}",
                                          fmt::format(R"({{"fullHealthOnEnable": {}}})", refilledOnItsOwn));
    Tarq_StateManager& fighterState = *fighter.object().GetComponent<Tarq_StateManager>();
    Settle();
    // Takes the maximum from 500 to -100. No blow follows: the fighter falls because its health
    // cannot stay above such a maximum.
    Hit(EntityOf(fighterState),
        {MakeEffect("AdjustMaxHealth", -600,
                    R"({"effectID": 1, "miscellaneousProperty": "false", "effectDuration": 30})")},
        other);
    RunFor(0.3);
    ASSERT_EQ(fighterState.currentMaxHealth(), -100);
    ASSERT_TRUE(RunUntil([&] { return !fighter.object().activeSelf(); }, 5));

    fighter.object().SetActive(true);
    if (!refilledOnItsOwn) fighterState.RestoreHealth();
    // A single frame both gives the maximum back and looks for zero health, so the refill has to
    // be made good before that look.
    Step();
    EXPECT_FALSE(fighterState.entityZeroHealthReached);
    EXPECT_EQ(fighterState.currentHealth(), 500);
    // Long enough for a fall begun in the first frame to have taken the fighter out of the scene.
    RunFor(2);
    EXPECT_TRUE(fighter.object().activeSelf());
    EXPECT_TRUE(fighter.enabled());
    EXPECT_EQ(fighterState.currentMaxHealth(), 500);
    EXPECT_EQ(fighterState.currentHealth(), 500);
  }
}

// A blow between the switching on and the first frame of the new life counts after the refill that this frame makes
// good: it counts against the maximum that the reversal gives back, raised or lowered, and may leave it standing or
// not.
TEST_F(HealthTest, ABlowBeforeTheFirstFrameBackCountsAfterTheRefillMadeGood) {
  const EntityPtr other = EntityOf(AddFighter("Other", {0, 0, 5}));
  // With the maximum lowered to 400, a blow of 450 leaves 500 - 450 = 50; counted against 400 it
  // would kill. With it raised to 600, a blow of 50 leaves 450, whereas 600 - 50 cut to the
  // maximum would read 500.
  const struct {
    float maximumChange;
    float blow;
    bool falls;
    float health;
  } cases[] = {{100, -2000, true, 0},
               {-100, -2000, true, 0},
               {-100, -450, false, 50},
               {100, 0, false, 500},
               {100, -50, false, 450}};
  for (const auto& [maximumChange, blow, falls, health] : cases) {
    SCOPED_TRACE(fmt::format("a maximum changed by {}, a blow of {}", maximumChange, blow));
    Tarq_Controller& fighter = AddFighter("Fighter", {5, 0, 0}, "{}", R"({"fullHealthOnEnable": true})");
    Tarq_StateManager& fighterState = *fighter.object().GetComponent<Tarq_StateManager>();
    Settle();
    Hit(EntityOf(fighterState),
        {MakeEffect("AdjustMaxHealth", maximumChange,
                    R"({"effectID": 1, "miscellaneousProperty": "false", "effectDuration": 30})")},
        other);
    RunFor(0.3);
    ASSERT_EQ(fighterState.currentMaxHealth(), 500 + maximumChange);
    // Off and on with no frame in between, so the blow below arrives before the last life's effect
    // is reversed.
    fighter.object().SetActive(false);
    fighter.object().SetActive(true);
    fighterState.AdjustHealth(blow);
    Step();
    Step();
    EXPECT_EQ(fighterState.entityZeroHealthReached, falls);
    EXPECT_EQ(fighterState.currentMaxHealth(), 500);
    // A fallen fighter's health may still lie below zero until a tick lifts it, so anything lower
    // is read as 0.
    EXPECT_EQ(std::max(fighterState.currentHealth(), 0.0F), health);
    // The next case adds a fighter of the same name at the same place.
    fighter.object().Destroy();
    Step();
  }
}

TEST_F(HealthTest, ZeroHealthSwapsTheModelAndKeepsItsClipPlaying) {
  const Handle<AnimationClip> fall = engine::ClipMaker("Fall", 1).Hold("Spine", 80).Create();
  const Animator& animator = MakeHumanoid(
      hero, engine::MakeStateMachine(R"({"parameters": [{"name": "Down"}], "states": [{"name": "Idle"}]})"));
  // The animator was added after the hero had been set up, so the entity is set up again before
  // its runner is used.
  EntityOf(state)->ReSetupEntity();
  for (const char* name : {"Living", "Fallen"}) CreateAt(name, {}).SetParent(hero);
  Named("Fallen").SetActive(false);
  Configure(state, R"({"disableEntityOnZeroHealth": false, "swapModelOnZeroHealth": true,
    "swapModelToDisable": "Living", "swapModelToEnable": "Fallen", "zeroHealthAnimationRunnerClip": "Fall",
    "zeroHealthAnimationAnimatorParameter": "Down", "zeroHealthAnimationAnimatorOnValue": "1",
    "zeroHealthAnimationAnimatorOffValue": "-1"})");

  Kill();
  EXPECT_FALSE(Named("Living").activeSelf());
  EXPECT_TRUE(Named("Fallen").activeSelf());
  EXPECT_EQ(animator.GetFloat("Down"), 1);
  // The parameter takes its on value with the fall and its off value within 3.5 s, although the
  // entity is still down.
  RunFor(3.5);
  EXPECT_EQ(animator.GetFloat("Down"), -1);
  Step();
  // The clip is only 1 s long but is played again for as long as the entity lies there; the short
  // wait allows for a gap between two runs.
  EXPECT_TRUE(RunUntil([&] { return EntityOf(state)->animationRunner()->IsAnimationRunning(fall); }, 0.1));
}

// The fall's clip may last long after the fall, to keep the body down: one who is healed back up gets up at once.
TEST_F(HealthTest, AnEntityHealedBackUpLeavesItsFallingClip) {
  const Handle<AnimationClip> fall = engine::ClipMaker("Fall", 1).Hold("Spine", 80).Create();
  MakeHumanoid(hero, engine::MakeStateMachine(R"({"states": [{"name": "Idle"}]})"));
  EntityOf(state)->ReSetupEntity();
  // The clip's duration of 60 s goes far beyond the test, so it stops only if the recovery ends
  // it.
  Configure(state, R"({"disableEntityOnZeroHealth": false, "zeroHealthAnimationRunnerClip": "Fall",
    "zeroHealthAnimationRunnerClipDuration": 60})");
  const RunnerHandle runner = EntityOf(state)->animationRunner();
  const Handle<Tarq_IKController> ik = EntityOf(state)->ikController();
  ASSERT_TRUE(ik);
  Kill();
  RunFor(0.5);
  ASSERT_TRUE(runner->IsAnimationRunning(fall));
  ASSERT_FALSE(ik->enableIK) << "the fall's clip holds the hands and feet";

  // Enough to lift the health above zero from the -100 that the kill left.
  state.AdjustHealth(300);
  RunFor(0.5);
  ASSERT_FALSE(state.entityZeroHealthReached);
  EXPECT_FALSE(runner->IsAnimationRunning(fall));
  // The hands and feet are given back a little after the clip has ended, not in the same moment.
  RunFor(1);
  EXPECT_TRUE(ik->enableIK) << "up again";
}

// The first fall's parameter goes back to its off value a while later, even when the entity got up meanwhile: it must
// not take a second fall begun since with it.
TEST_F(HealthTest, AFallSoonAfterAnotherKeepsItsParameterForItsOwnTime) {
  const Animator& animator = MakeHumanoid(
      hero, engine::MakeStateMachine(R"({"parameters": [{"name": "Down"}], "states": [{"name": "Idle"}]})"));
  EntityOf(state)->ReSetupEntity();
  Configure(state, R"({"disableEntityOnZeroHealth": false, "zeroHealthAnimationAnimatorParameter": "Down",
    "zeroHealthAnimationAnimatorOnValue": "1", "zeroHealthAnimationAnimatorOffValue": "-1"})");
  Kill();
  RunFor(1);
  // Up again at 1 s, while the first fall's return to the off value is still to come.
  state.AdjustHealth(1000);
  RunFor(1);
  ASSERT_FALSE(state.entityZeroHealthReached);
  Kill();
  // Now 3.5 s after the first fall and 1.5 s after the second. The return comes within 3.1 s of a
  // fall, so the first one's would have struck by now.
  RunFor(1.5);
  EXPECT_EQ(animator.GetFloat("Down"), 1);
  // 3.1 s after the second fall, its own return has been made.
  RunFor(1.6);
  EXPECT_EQ(animator.GetFloat("Down"), -1);
}

// The fall is looked at in every frame, and its clip played when it is not running: one that waits out its delay must
// be let wait, or it would begin its wait afresh in every frame and never play.
TEST_F(HealthTest, AFallingClipWithADelayPlaysOnceTheDelayIsOver) {
  const Handle<AnimationClip> fall = engine::ClipMaker("Fall", 1).Hold("Spine", 80).Create();
  MakeHumanoid(hero, engine::MakeStateMachine(R"({"states": [{"name": "Idle"}]})"));
  EntityOf(state)->ReSetupEntity();
  Configure(state, R"({"disableEntityOnZeroHealth": false, "zeroHealthAnimationRunnerClip": "Fall",
    "zeroHealthAnimationRunnerClipDuration": 60, "zeroHealthAnimationRunnerClipDelay": 0.5})");
  const RunnerHandle runner = EntityOf(state)->animationRunner();
  Kill();
  // Twice the delay of 0.5 s; a wait begun afresh in each frame would still not be over.
  RunFor(1);
  EXPECT_TRUE(runner->IsAnimationRunning(fall));
  EXPECT_GT(runner->GetCurrentAnimationProgress(), 0);
}

// A copy comes with the clip that its original's runner plays, which no run of the copy's own would play or end.
TEST_F(HealthTest, ACopyOfAFallenFighterPlaysItsOwnFallingClip) {
  // The spine moves from 0 to 80 degrees instead of holding one pose, so the angle tells how far a
  // run of the clip has come.
  const Handle<AnimationClip> fall = engine::ClipMaker("Fall", 1).Pitch("Spine", 0, 80).Create();
  MakeHumanoid(hero, engine::MakeStateMachine(R"({"states": [{"name": "Idle"}]})"));
  EntityOf(state)->ReSetupEntity();
  Configure(state, R"({"disableEntityOnZeroHealth": false, "zeroHealthAnimationRunnerClip": "Fall",
    "zeroHealthAnimationRunnerClipDuration": 60})");
  Kill();
  // Copies the hero midway through the clip, when its spine is only part of the way down.
  RunFor(0.5);
  SceneObject& copy = hero.Instantiate(Vector3{4, 0, 0}, Quaternion());
  RunFor(1.5);
  ASSERT_TRUE(copy.GetComponent<Tarq_StateManager>()->entityZeroHealthReached);
  EXPECT_TRUE(copy.GetComponent<Tarq_AnimationsRunner>()->IsAnimationRunning(fall));
  // The full 80 degrees show that the copy's own run carried the pose to the clip's end.
  EXPECT_NEAR(PitchOf(*copy.GetComponent<Animator>(), "Spine"), 80, 0.1);
}

// A copy made during a fall comes with the controller that the fall holds off, and falls in its own first frame: that
// fall puts the controller back as it ends, also when the copy gets up before it leaves.
TEST_F(HealthTest, ACopyOfAFallenFighterHealedBeforeItLeavesFightsAgain) {
  Kill();
  RunFor(0.5);
  ASSERT_FALSE(controller.enabled());
  // The copy takes over health below zero and a controller that is off, with no fall of its own
  // yet to give it back.
  SceneObject& copy = hero.Instantiate(Vector3{4, 0, 0}, Quaternion());
  Tarq_StateManager& copyState = *copy.GetComponent<Tarq_StateManager>();
  const Tarq_Controller& copyController = *copy.GetComponent<Tarq_Controller>();
  // The copy's first frame, in which it notices its health and begins that fall.
  Step();
  ASSERT_TRUE(copyState.entityZeroHealthReached);

  copyState.AdjustHealth(700);
  // Past the 1.5 s after which a fallen entity leaves, so the copy must have called its leaving
  // off.
  RunFor(2);
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_FALSE(copyState.entityZeroHealthReached);
  EXPECT_TRUE(copyController.enabled());
  EXPECT_TRUE(copyController.canActivateAbilities);
}

TEST_F(HealthTest, AnEntityThatLeftAtZeroHealthComesBackWithItsLivingModel) {
  for (const char* name : {"Living", "Fallen"}) CreateAt(name, {}).SetParent(hero);
  Named("Fallen").SetActive(false);
  Configure(state, R"({"fullHealthOnEnable": true, "swapModelOnZeroHealth": true,
    "swapModelToDisable": "Living", "swapModelToEnable": "Fallen"})");
  Kill();
  ASSERT_TRUE(RunUntil([&] { return !hero.activeSelf(); }, 3));
  // Leaving does not swap the models back; that is left to the return.
  EXPECT_TRUE(Named("Fallen").activeSelf());

  // The health was refilled on leaving, so the first frame back finds the entity alive and has to
  // undo the swap.
  hero.SetActive(true);
  Step();
  EXPECT_GT(state.currentHealth(), 0);
  EXPECT_TRUE(Named("Living").activeSelf());
  EXPECT_FALSE(Named("Fallen").activeSelf());
}

TEST_F(HealthTest, AnEntityThatIsLoadedAliveDuringItsDeathGetsUp) {
  const Handle<AnimationClip> fall = engine::ClipMaker("Fall", 1).Hold("Spine", 80).Create();
  const Animator& animator = MakeHumanoid(
      hero, engine::MakeStateMachine(R"({"parameters": [{"name": "Down"}], "states": [{"name": "Idle"}]})"));
  EntityOf(state)->ReSetupEntity();
  Configure(state, R"({"zeroHealthAnimationRunnerClip": "Fall", "zeroHealthAnimationRunnerClipDuration": 60,
    "zeroHealthAnimationAnimatorParameter": "Down", "zeroHealthAnimationAnimatorOnValue": "1",
    "zeroHealthAnimationAnimatorOffValue": "-1"})");
  Kill();
  RunFor(0.5);
  // Sets the stored health before the reload, as loading a saved state in the middle of the fall
  // would.
  state.healthTarq = 200;
  state.Reload();
  RunFor(1);
  // The reload cuts off what the fall still had to do later, yet the parameter must reach its off
  // value and the clip of 60 s must end.
  EXPECT_EQ(animator.GetFloat("Down"), -1);
  EXPECT_FALSE(EntityOf(state)->animationRunner()->IsAnimationRunning(fall));
}

TEST_F(HealthTest, AReloadDuringTheDeathMakesTheReleasesThatItCutOff) {
  Kill();
  RunFor(0.2);
  state.healthTarq = 200;
  state.Reload();
  // One frame has to make up for the controller, the pin and the movement, whose delayed releases
  // the reload cut off.
  Step();
  EXPECT_TRUE(controller.enabled());
  EXPECT_FALSE(Pinned());
  EXPECT_TRUE(legs.free);
  // The leaving, due about 1.5 s after the fall, must have been called off as well.
  RunFor(2);
  EXPECT_TRUE(hero.activeSelf());
}

TEST_F(HealthTest, ACutOffReleaseDoesNotUndoALaterStop) {
  // A short stop that has its own release later on.
  state.HitStopMovement();
  Step();
  // A second, lasting stop, begun while the first still waits for its release.
  EntityOf(state)->RestrictMovementComponents();
  Step();
  state.Reload();
  RunFor(2);
  // The first stop's release is made in spite of the reload, but the component of the second stop
  // must stay.
  EXPECT_TRUE(legs.free);
  EXPECT_TRUE(hero.GetComponent<Tarq_DisableMovementComponents>());
}

TEST_F(HealthTest, AnEntityComesBackWithItsParentUnlessItsOwnComponentWasSwitchedOff) {
  SceneObject& mission = CreateAt("Mission", {});
  hero.SetParent(mission);
  CreateAt("Tarq_TargetIndicator", {}).SetParent(hero);
  Kill();
  // Refilled in the middle of the fall, so the entity is alive when its parent is switched off and
  // on.
  state.RestoreHealth();
  // Switches the hero off from above: its own active flag is untouched, and it must come back with
  // the parent.
  mission.SetActive(false);
  mission.SetActive(true);
  Step();
  EXPECT_TRUE(hero.activeInHierarchy());
  EXPECT_TRUE(controller.enabled());
  EXPECT_TRUE(legs.free);
  // The indicator is detached from the hero and not left beneath it.
  EXPECT_FALSE(Named("Tarq_TargetIndicator").parent());

  // Switching off the state component by itself takes the whole object out of the scene, unlike
  // switching off the parent.
  state.SetEnabled(false);
  EXPECT_FALSE(hero.activeSelf());
}

TEST_F(HealthTest, NothingHappensWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  Kill();
  // Frames go by but no game time does, so the health below zero must not yet count as a fall.
  Step(5);
  EXPECT_FALSE(state.entityZeroHealthReached);
}

TEST_F(HealthTest, HealthThatAnOutsidePackageHoldsIsReadThere) {
  state.healthIntergrationType = TarqIntegrationType::Brevant2;
  state.AdjustHealth(-30);
  EXPECT_EQ(state.currentHealth(), 1);
  // The entity's own field is untouched by the loss of 30; the value above is read from the other
  // holder.
  EXPECT_EQ(state.healthTarq, 500);

  state.healthIntergrationType = TarqIntegrationType::Quorrin;
  // Even an infinite maximum must not show up here: under this setting the maximum reads 0.
  state.SetCurrentMaxHealth(engine::kInfinity);
  EXPECT_EQ(state.currentMaxHealth(), 0);
}

}  // namespace
}  // namespace tarq
