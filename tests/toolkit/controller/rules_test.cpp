/*
 * Drives computer-controlled fighters through a simulated scene and checks how their rules pick a
 * target, act, pause and give way to one another. Some tests build a bare AIRule from JSON and ask
 * it directly about entities placed by hand. The rest let a fighter run: AddRaider sets it up and
 * starts it, its activation event writes ability names into `used`, and the test advances time and
 * compares that list, or the times of the events, with the expected ones. Within one test Restart
 * gives a new scene but leaves the notes of the previous round, so loops that read `used` clear it
 * themselves.
 */
#include <fmt/core.h>

#include <functional>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Fixture for both ways of testing: AddRaider for rules that run inside a fighter, MakeRule for
// rules questioned on their own.
class RulesTest : public ToolkitTest {
 public:
  /// Has two harmless abilities, and acts about once a second. `used` notes what it activates. `configure` sets what
  /// JSON cannot hold, before the controller starts.
  Tarq_Controller& AddRaider(std::string_view json, const std::function<void(Tarq_Controller&)>& configure = {}) {
    // Shuffling is off, so list order decides which rule acts, and equal minimum and maximum
    // pauses make the pace a fixed second. The expected counts in the tests rest on both. Settings
    // in `json` are applied later and override these.
    auto& raider = AddFighter("Raider", {}, R"({"enableAI": true, "randomizeAIRules": false,
      "minimumAICheckIntermission": 1, "maximumAICheckIntermission": 1, "enableDiagnosticLogging": true,
      "Abilities": [{"name": "Jab", "abilityID": 1, "abilityActivationRaiseEvent": true},
                    {"name": "Kick", "abilityID": 2, "abilityActivationRaiseEvent": true}]})");
    // The controller is off while `json` and `configure` are applied, so that it starts with all
    // settings in place instead of running on the defaults first.
    raider.SetEnabled(false);
    Configure(raider, json);
    if (configure) configure(raider);
    raider.SetEnabled(true);
    raider.onAbilityActivation.Subscribe(raider, [this](const std::string& name, int /*id*/) { used.push_back(name); });
    return raider;
  }

  // The rule belongs to no controller, so a fighter has to be passed in with each question put to
  // it.
  static AIRule MakeRule(std::string_view json) {
    AIRule rule;
    Configure(rule, json);
    return rule;
  }

  // Names in order of activation, one entry per event, so repeated actions show up as repeated
  // names.
  TextList used;
};

// Hero stands exactly 10 m ahead of the raider and Behind 10 m at its back, which separates the
// facing and range cases. The raider converts the tag Foe to Player, so a rule asking for Foe
// accepts Hero.
TEST_F(RulesTest, EachConditionPassesOrFailsATarget) {
  auto& raider = AddFighter("Raider", {}, R"({"enableDiagnosticLogging": true, "enableTagConversions": true,
    "tagConversions": [{"tagBefore": "Foe", "tagAfter": "Player"}]})");
  // Without regeneration the mana set below stays at 100 while the frames run, which keeps it
  // between the thresholds in the table.
  auto& hero = AddFighter("Hero", {0, 0, 10}, R"({"manaRegenPerSecond": 0})", R"({"healthTarq": 200})");
  hero.object().SetTag("Player");
  AddTarget("Behind", {0, 0, -10});
  // With a maximum of zero there is no share of mana to work out; a rule that looks at mana must
  // refuse such a target.
  AddFighter("Hollow", {0, 0, 12}, R"({"maxMana": 0})");
  AddFigure("Statue", {0, 0, 14});
  // The long preparation keeps Ally's ability under way during all the checks, so it counts as one
  // active fighter of the tag Raiders, 3 m from Hero.
  auto& ally = AddFighter("Ally", {3, 0, 10}, R"({"Abilities": [{"abilityID": 1, "prepareTime": 9}]})");
  ally.object().SetTag("Raiders");
  Settle();
  hero.manaTarq = 100;
  ally.ForceAbilityActivation(1);
  // Zero potency leaves Hero's health alone. The effect is there to be found by the "Test"
  // conditions, and lasts far longer than the five frames that follow.
  Hit(EntityOf(hero), {MakeEffect("AdjustHealthRegen", 0, R"({"effectDuration": 30})")}, EntityOf(raider));
  Step(5);

  // With one Raider active near Hero, a limit of 1 still passes and a limit of 0 fails. Cutting
  // the range to 2 m leaves Ally, 3 m away, out of the count, so even 0 passes.
  const std::string crowd = R"("AIAreaActivationLimit": true, "AIAreaActivationLimitTags": ["Raiders"], )";
  // Range bounds are inclusive: at 10 m, a minimum and maximum of 10 pass, while a minimum of 10.1
  // or a maximum of 9.9 fails. Health and mana are compared as shares of the maximum, not as
  // points: 200 health counts as less than 41 but not less than 39. castWithoutConditions waives
  // the tags but not the range, so Statue at 14 m fails a maximum of 5. One match in
  // stateEffectConditions is enough.
  const struct {
    std::string settings;
    const char* target;
    bool passes;
  } cases[] = {
      {"", "Hero", true},
      {"", "Statue", false},
      {"", "Raider", false},
      {R"("ignoreCaster": false, "AIFacingTarget": true)", "Raider", true},
      {R"("AIRangeMin": 10, "AIRangeMax": 10)", "Hero", true},
      {R"("AIRangeMin": 10.1)", "Hero", false},
      {R"("AIRangeMax": 9.9)", "Hero", false},
      {R"("probabilityMinValue": 101)", "Hero", false},
      {R"("AITags": ["Foe"])", "Hero", true},
      {R"("AITags": ["Foe"])", "Behind", false},
      {R"("AITags": ["Foe"], "castWithoutConditions": true)", "Statue", true},
      {R"("AIRangeMax": 5, "castWithoutConditions": true)", "Statue", false},
      {R"("AITargets": ["Behind"])", "Behind", true},
      {R"("AITargets": ["Behind"])", "Hero", false},
      {R"("AIFacingTarget": true)", "Hero", true},
      {R"("AIFacingTarget": true)", "Behind", false},
      {R"("AIHP": true, "AIHealthLessThan": 41)", "Hero", true},
      {R"("AIHP": true, "AIHealthLessThan": 39)", "Hero", false},
      {R"("AIHP": true, "AIHealthGreaterThan": 41)", "Hero", false},
      {R"("AIMP": true, "AIManaLessThan": 21)", "Hero", true},
      {R"("AIMP": true, "AIManaGreaterThan": 21)", "Hero", false},
      {R"("AIMP": true)", "Hollow", false},
      {R"("AIMP": true, "RuleName": "Drain")", "Behind", false},
      {R"("stateEffectConditions": ["Other", "Test"])", "Hero", true},
      {R"("stateEffectConditions": ["Test"])", "Behind", false},
      {R"("stateEffectAbsentConditions": ["Test"])", "Hero", false},
      {R"("stateEffectAbsentConditions": ["Test"])", "Behind", true},
      {crowd + R"("AIAreaActivationLimitMax": 1)", "Hero", true},
      {crowd + R"("AIAreaActivationLimitMax": 0)", "Hero", false},
      {crowd + R"("AIAreaActivationLimitMax": 0, "AIAreaActivationLimitRange": 2)", "Hero", true},
  };
  for (const auto& [settings, target, passes] : cases) {
    EXPECT_EQ(MakeRule("{" + settings + "}").CorrectTargetConditions(EntityOf(target), EntityOf(raider)), passes)
        << settings << " for " << target;
  }
  // This line is written by the table's case that names its rule Drain and tries it on Behind, so
  // it depends on that case and on the raider's logging being on.
  EXPECT_THAT(raider.diagnosticLog, Contains(HasSubstr("AIRule: Drain from Raider Due to Behindnot having mana")));
}

// "Nearest" goes by the order of the list and not by distance: Idle at 20 m wins over Busy at 2 m
// because it is listed first.
TEST_F(RulesTest, TheFinalTargetIsTheFirstLivingMatchInListOrder) {
  AddFighter("Raider");
  AddTarget("Hero", {0, 0, 5});
  AddTarget("Fallen", {0, 0, 1}, R"({"healthTarq": 0, "TarqTag": ["Friend"]})");
  AddTarget("Idle", {0, 0, 20}, R"({"TarqTag": ["Friend"]})");
  AddFighter("Busy", {0, 0, 2}, "{}", R"({"TarqTag": ["Friend"]})").SetNewTarget(Named("Hero"));
  // Fallen comes before the other friends but has no health, so it is passed over.
  const EntityList around = {EntityOf("Hero"), EntityOf("Fallen"), EntityOf("Idle"), EntityOf("Busy")};

  // For TargetOfNearest, Idle matches the tag but aims at nothing, so the search goes on to Busy
  // and yields Busy's target, Hero.
  const std::pair<const char*, const char*> cases[] = {
      {"Original", "Hero"}, {"Self", "Raider"}, {"Nearest", "Idle"}, {"TargetOfNearest", "Hero"}};
  for (const auto& [kind, expected] : cases) {
    const AIRule rule = MakeRule(
        fmt::format(R"({{"updateTarget": true, "AIAbilityTarget": "{}", "AINearestTags": ["Friend"]}})", kind));
    EXPECT_EQ(rule.ChooseTarget(EntityOf("Raider"), around), &Named(expected)) << kind;
  }
}

TEST_F(RulesTest, NearestLooksForItsTagsThroughTheFightersConversionsAsTheRuleItselfDoes) {
  // One side's rules serve the other: its fighters swap the names of the sides.
  AddFighter("Raider", {}, R"({"enableTagConversions": true, "tagConversions": [
      {"tagBefore": "Player", "tagAfter": "Enemy"}, {"tagBefore": "Enemy", "tagAfter": "Player"}]})",
             "{}");
  AddTarget("Ally", {0, 0, 2}, R"({"TarqTag": ["Player"]})");
  AddTarget("Foe", {0, 0, 4}, R"({"TarqTag": ["Enemy"]})");
  const EntityList around = {EntityOf("Raider"), EntityOf("Ally"), EntityOf("Foe")};

  // Original reads AITags and Nearest reads AINearestTags. Both ask for Player, which this raider
  // turns into Enemy, so Foe at 4 m is chosen although Ally is closer and listed earlier.
  for (const char* kind : {"Original", "Nearest"}) {
    const AIRule rule = MakeRule(fmt::format(
        R"({{"AITags": ["Player"], "updateTarget": true, "AIAbilityTarget": "{}", "AINearestTags": ["Player"]}})",
        kind));
    EXPECT_EQ(rule.ChooseTarget(EntityOf("Raider"), around), &Named("Foe")) << kind;
  }
}

// Both kinds must end up at Gone by their own route: Nearest finds it by its tag, TargetOfNearest
// finds the tagged Busy and takes what Busy aims at. That is why the tag moves between the two in
// the table.
TEST_F(RulesTest, NearestAndTargetOfNearestPassOverWhatHasLeftTheSceneSoTheNextRuleActs) {
  // The gathered entities are kept for a minute, so that the one that leaves is still among them.
  const struct {
    const char* kind;
    const char* goneState;
    const char* busyState;
  } cases[] = {
      {"Nearest", R"({"TarqTag": ["Friend"]})", "{}"},
      {"TargetOfNearest", "{}", R"({"TarqTag": ["Friend"]})"},
  };
  for (const auto& [kind, goneState, busyState] : cases) {
    Restart();
    used.clear();
    auto& gone = AddTarget("Gone", {0, 0, 20}, goneState);
    AddTarget("Hero", {0, 0, 6});
    AddFighter("Busy", {2, 0, 2}, "{}", busyState).SetNewTarget(&gone.object());
    auto& raider = AddRaider(fmt::format(R"({{"aiPotentialTargetRetrievalIntermission": 60, "AIRules": [
      {{"AIAbilityID": 1, "updateTarget": true, "AIAbilityTarget": "{}", "AINearestTags": ["Friend"]}},
      {{"AIAbilityID": 2, "AITargets": ["Hero"]}}]}})",
                                         kind));
    // Shows first that the rule does choose Gone while it is in play; otherwise the switch to Kick
    // later would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return !used.empty(); }, 2)) << kind;
    EXPECT_EQ(raider.GetCurrentTarget(), &gone.object()) << kind;

    gone.object().SetActive(false);
    used.clear();
    RunFor(3);
    // Three seconds at one action a second give three Kicks: the first rule fails and the second
    // acts in the same check, so no turn is lost.
    EXPECT_THAT(used, ElementsAre("Kick", "Kick", "Kick")) << kind;
    EXPECT_EQ(raider.GetCurrentTarget(), &Named("Hero")) << kind;
  }
}

// NaN makes every ordered comparison false, so a pause tested against it could either never end or
// never hold. The cases demand that the fighter still acts and still waits between actions.
TEST_F(RulesTest, PausesAndIntervalsThatAreNotNumbersNeitherIdleTheRulesNorSkipThePause) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::function<void(Tarq_Controller&)> configure;
    float pause;  // seconds, at least, between two actions; infinite when it never acts
  } cases[] = {
      {"minimum NaN", [](Tarq_Controller& c) { c.minimumAICheckIntermission = kNaN; }, 0.2F},
      {"maximum NaN", [](Tarq_Controller& c) { c.maximumAICheckIntermission = kNaN; }, 1},
      {"minimum infinite",
       [](Tarq_Controller& c) {
         // The minimum lies above the maximum here, and it is the infinite minimum that counts:
         // the fighter never acts, not even after 8 seconds.
         c.minimumAICheckIntermission = kInfinity;
         c.maximumAICheckIntermission = 8;
       },
       kInfinity},
      {"gathering interval NaN", [](Tarq_Controller& c) { c.aiPotentialTargetRetrievalIntermission = kNaN; }, 1},
  };
  for (const auto& [name, configure, pause] : cases) {
    Restart();
    auto& raider = AddRaider(R"({"AIRules": [{"AIAbilityID": 1}]})", configure);
    std::vector<float> times;
    raider.onAbilityActivation.Subscribe(raider, [&](const std::string&, int) { times.push_back(Time::now()); });
    RunFor(3);
    AddTarget("Hero", {0, 0, 9});  // arrives after the first gathering
    RunFor(6);

    if (pause == kInfinity) {
      EXPECT_THAT(times, IsEmpty()) << name;
      continue;
    }
    // At least two actions are needed for the loop below to have a gap to measure.
    EXPECT_GE(times.size(), 2U) << name;
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], pause - 0.01) << name;
  }
}

TEST_F(RulesTest, ARuleActsAtThePaceOfTheIntermissionAndPassesOverTheDead) {
  // Fallen is nearer than Hero and stays in the scene at zero health, so it has to be passed over
  // for being dead and not for being switched off.
  AddTarget("Fallen", {3, 0, 3}, R"({"healthTarq": 0, "disableEntityOnZeroHealth": false})");
  AddTarget("Hero", {0, 0, 9});
  auto& raider = AddRaider(R"({"AIRules": [{"AIAbilityID": 1}, {"AIAbilityID": 2}]})");
  RunFor(3.9);
  // Actions come about once a second, so 3.9 seconds hold three. Kick is missing because the first
  // rule acts each time and ends the check.
  EXPECT_THAT(used, ElementsAre("Jab", "Jab", "Jab"));
  EXPECT_EQ(raider.GetCurrentTarget(), &Named("Hero"));

  raider.ToggleAI(false);
  used.clear();
  RunFor(3);
  EXPECT_THAT(used, IsEmpty());
}

// A listener may take the fighter out of play as it hears of the target that a rule chose: no later rule of that
// check may reach for the gone fighter, or choose a target for one that is off.
TEST_F(RulesTest, ACheckEndsWithTheFighterThatAListenerOfItsTargetTakesOutOfPlay) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    Restart();
    used.clear();
    AddTarget("Hero", {0, 0, 9});
    auto& raider =
        AddRaider(R"({"targetSelectRaiseEvent": true, "AIRules": [{"AIAbilityID": 1}, {"AIAbilityID": 2}]})");
    // Some ways out of play may destroy the fighter, so the reference must not be used afterwards
    // without asking this handle first.
    const Handle<Tarq_Controller> kept = &raider;
    raider.onTargetSet.Subscribe(raider, [&raider, takeOut = takeOut](const ObjectHandle& target) {
      // Reacts to a target being chosen and ignores an event that carries none.
      if (target) takeOut(raider.object());
    });

    RunFor(1.5);
    EXPECT_THAT(used, IsEmpty()) << name;
    EXPECT_TRUE(!kept || !kept->GetCurrentTarget()) << name;
  }
}

// The fall bars abilities once, so a restart of the controller alone must not lift the bar of a fighter left standing.
TEST_F(RulesTest, AFallenFighterStaysOutOfTheFightThroughARestartUntilItGetsUp) {
  // Each entry restarts the controller in its own way while the fighter's state manager, which
  // knows of the fall, goes on untouched.
  const std::pair<const char*, std::function<void(Tarq_Controller&)>> restarts[] = {
      {"reload", [](Tarq_Controller& raider) { raider.Reload(); }},
      {"off and on",
       [](Tarq_Controller& raider) {
         raider.SetEnabled(false);
         raider.SetEnabled(true);
       }},
      {"import",
       [](Tarq_Controller& raider) {
         // A blank element, so that what is observed comes from the import itself and not from
         // anything it carries.
         auto& nothing = Resources::Create<Tarq_GlobalElement>("Nothing");
         Tarq_Utilities::RunOnHost(raider.AddGlobalElementAtRunTime(nothing, false, false, GameType::Action));
       }},
  };
  for (const auto& [name, restart] : restarts) {
    SCOPED_TRACE(name);
    Restart();
    used.clear();
    AddTarget("Hero", {0, 0, 9});
    auto& raider = AddRaider(R"({"AIRules": [{"AIAbilityID": 1}]})");
    auto& state = ComponentOf<Tarq_StateManager>("Raider");
    // Keeps the fighter active at zero health. Were it switched off by its fall, its silence would
    // say nothing about the bar on abilities.
    state.disableEntityOnZeroHealth = false;
    ASSERT_TRUE(RunUntil([&] { return !used.empty(); }, 2));
    Hit(EntityOf(raider), {MakeEffect("AdjustHealth", -1000)}, EntityOf("Hero"));
    RunFor(1);
    ASSERT_LE(HealthOf("Raider"), 0);

    restart(raider);
    used.clear();
    RunFor(4);
    EXPECT_THAT(used, IsEmpty());

    // Health is written straight into the state, with no healing effect or revival call, so the
    // controller has to notice by itself that the fighter is up.
    state.healthTarq = 100;
    EXPECT_TRUE(RunUntil([&] { return !used.empty(); }, 2)) << "it fights again once it is up";
  }
}

TEST_F(RulesTest, AfterARuleActsTheNextWaitsItsPauseButAfterNoneTheNextCheckTriesAgain) {
  AddTarget("Hero", {0, 0, 9});
  auto& raider = AddRaider(R"({"minimumAICheckIntermission": 5, "maximumAICheckIntermission": 8,
    "AIRules": [{"AIAbilityID": 1}]})");
  std::vector<float> times;
  raider.onAbilityActivation.Subscribe(raider, [&](const std::string&, int) { times.push_back(Time::now()); });
  // Even at the longest, 8.25 seconds a round, 40 seconds leave room for the four actions required
  // below.
  RunFor(40);
  ASSERT_GE(times.size(), 4U);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 5 - 0.01) << i;
    // The upper bound has a quarter of a second to spare, since a pause that has run out is
    // noticed only at the next check.
    EXPECT_LE(times[i] - times[i - 1], 8 + 0.25) << i;
  }

  raider.AIRules[0].AIActive = false;
  // Longer than the longest pause of 8 seconds, so whatever pause the last action started is over
  // when the rule comes back. It must then act within a quarter of a second; a fresh pause after
  // the idle checks would take at least 5.
  RunFor(9);
  raider.AIRules[0].AIActive = true;
  const float resumed = Time::now();
  ASSERT_TRUE(RunUntil([&] { return times.back() > resumed; }, 1));
  EXPECT_LE(times.back() - resumed, 0.25);
}

TEST_F(RulesTest, ARuleWithACooldownSitsOutTheFirstCheckThatReachesIt) {
  AddTarget("Hero", {0, 0, 9});
  AddRaider(R"({"AIRules": [{"AIAbilityID": 1, "AIEnableRuleCooldown": true, "AIRuleCooldownMinValue": 0,
    "AIRuleCooldownMaxValue": 0}, {"AIAbilityID": 2}]})");
  // Even with a cooldown of zero the first rule misses its first check, so the second rule acts
  // first and Jab follows in the next.
  ASSERT_TRUE(RunUntil([&] { return used.size() == 2; }, 5));
  EXPECT_THAT(used, ElementsAre("Kick", "Jab"));
}

TEST_F(RulesTest, ShuffledRulesAllGetTheirTurnAndInactiveOnesNever) {
  AddTarget("Hero", {0, 0, 9});
  auto& raider = AddRaider(R"({"randomizeAIRules": true, "AIRules": [{"AIAbilityID": 1}, {"AIAbilityID": 2}]})");
  // About twenty actions; with an even shuffle the chance that one of two rules never comes first
  // is 2 in 2^20.
  RunFor(20);
  EXPECT_THAT(used, testing::IsSupersetOf({"Jab", "Kick"}));

  // Index 0 must still be the Jab rule after all the shuffling, so the order of the checks may be
  // random but AIRules itself has to keep its order.
  raider.AIRules[0].AIActive = false;
  used.clear();
  RunFor(10);
  EXPECT_THAT(used, Each("Kick"));
}

// Each of the first three rules fails for its own reason: no target, no ability 9 and too little
// mana for Kick. The fourth then acts in the same check.
TEST_F(RulesTest, ARuleThatCannotActLeavesTheCheckToTheNext) {
  auto& raider = AddRaider(R"({"AIRules": [
    {"AIAbilityID": 2, "castWithoutConditions": true},
    {"AIAbilityID": 9, "castWithoutConditions": true, "activateWithoutTarget": true},
    {"AIAbilityID": 2, "castWithoutConditions": true, "activateWithoutTarget": true},
    {"AIAbilityID": 1, "castWithoutConditions": true, "activateWithoutTarget": true}]})");
  raider.FindAbility(2)->manaCost = 9999;
  RunFor(1.5);
  EXPECT_THAT(used, ElementsAre("Jab"));
  EXPECT_FALSE(raider.GetCurrentTarget());
  // Exactly one entry: the first rule also names Kick but drops out for want of a target before
  // trying it, and 1.5 seconds end before a second check could add another.
  EXPECT_THAT(raider.diagnosticLog,
              Contains(HasSubstr("autoCast failed for Raider AbilityID: Kick  could not activate")).Times(1));
}

TEST_F(RulesTest, ACooldownStartsAfterTheLastComboStepAndATimeFromASaveDoesNotHoldItUp) {
  AddTarget("Hero", {0, 0, 9});
  // The stored time of 5000 lies far ahead of the clock of this run. Taken at its word, it would
  // hold the rule back until 5006.
  auto& raider = AddRaider(R"({"AIRules": [{"AIAbilityID": 1, "AIEnableRuleCooldown": true,
    "AIRuleCooldownMinValue": 6, "AIRuleCooldownMaxValue": 6, "AIRuleLastActivationTime": 5000}]})");
  // Sharing a key and the combo flag joins Jab and Kick into one chain, so the single rule for
  // ability 1 brings about both.
  for (const AbilityPtr& ability : raider.CurrentAbilities())
    Configure(*ability, R"({"abilityCombo": true, "key": "F"})");

  ASSERT_TRUE(RunUntil([&] { return used.size() == 2; }, 10));
  EXPECT_THAT(used, ElementsAre("Jab", "Kick"));
  const float comboEnd = Time::now();
  ASSERT_TRUE(RunUntil([&] { return used.size() == 3; }, 10));
  // The wait is measured from Kick, the last step: 6 seconds of cooldown and about a tenth for the
  // next check. A cooldown counted from Jab would end sooner.
  EXPECT_NEAR(Time::now() - comboEnd, 6.1, 0.15);
}

// The computer switches its on-off toggle off by using it again, not through the player's key, and then its other
// rules get their turn.
TEST_F(RulesTest, ARuleThatReachesItsToggleOnSwitchesItOff) {
  AddTarget("Hero", {0, 0, 9});
  // List entries are merged by position: the first turns Jab into Aura but keeps its ID 1, and the
  // empty second leaves Kick as it was.
  auto& raider = AddRaider(R"({"Abilities": [{"name": "Aura", "key": "F", "abilityToggle": "OnOff",
      "travelType": "NoTravel", "duration": 0, "canCastWhenToggled": false, "abilityRecast": 3}, {}],
    "AIRules": [{"AIAbilityID": 1}, {"AIAbilityID": 2}]})");
  const Tarq_Ability& aura = *raider.FindAbility(1);
  ASSERT_TRUE(RunUntil([&] { return aura.isToggled(); }, 2));
  Press(KeyCode::F);
  RunFor(0.2);
  EXPECT_TRUE(aura.isToggled());
  // While Aura is on, canCastWhenToggled being false bars other abilities, so Kick has to wait
  // until the rule has switched Aura off.
  EXPECT_FALSE(raider.AbilityActivationPermitted());

  EXPECT_TRUE(RunUntil([&] { return !aura.isToggled(); }, 1.5));
  EXPECT_TRUE(raider.AbilityActivationPermitted());
  RunFor(1.5);
  // Switching off adds no second "Aura" to the list, and the recast time keeps the first rule from
  // turning it on again before Kick gets its turn.
  EXPECT_THAT(used, ElementsAre("Aura", "Kick"));
}

TEST_F(RulesTest, RulesEnableGroupsEquipWeaponsAndBlock) {
  AddTarget("Hero", {0, 0, 9});
  // The rules work as stages: once the group is enabled the first rule lets the check pass on to
  // the weapon. Blocking needs weapon 2 in hand, the one that has enableWeaponBlock.
  auto& raider = AddRaider(R"({"enableWeaponBlock": true, "AbilityGroups": [{"groupID": 4}],
    "Weapons": [{"weaponID": 1}, {"weaponID": 2, "enableWeaponBlock": true}],
    "AIRules": [{"selectedAIAction": "ActivateAbilityGroup", "AIActivateAbilityGroupIDs": [4]},
                {"selectedAIAction": "EquipWeapon", "AIWeaponID": 2},
                {"selectedAIAction": "ActivateBlocking", "AIBlockDurationMin": 2, "AIBlockDurationMax": 2}]})");
  EXPECT_TRUE(RunUntil([&] { return raider.AbilityGroups[0]->groupEnabled; }, 2));
  EXPECT_TRUE(RunUntil([&] { return raider.currentEquippedWeaponID == 2; }, 5));

  // Takes the equip rule out of the list, so that checks go on to the blocking rule.
  raider.AIRules[1].AIActive = false;
  EXPECT_TRUE(RunUntil([&] { return raider.isCurrentlyWeaponBlocking(); }, 6));
  // Minimum and maximum are both 2 seconds, so the length of the block is fixed and the wait is
  // twice as long.
  RunFor(4);
  EXPECT_FALSE(raider.isCurrentlyWeaponBlocking());
}

}  // namespace
}  // namespace tarq
