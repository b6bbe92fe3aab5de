/*
 * Drives a fighter's controller with simulated keys, direct calls and simulated time, and checks
 * which abilities activate, when they do, and what bans, delays, enables or interrupts them. A
 * test first builds `hero` from JSON settings, then presses keys or calls the controller, and lets
 * time pass with Step, RunFor or RunUntil before it looks at the result. Tests that read
 * `activated`, the ordered list of ability names, need AddHeroWithEvents, which makes the
 * abilities announce their activation. Others read the time of the last activation or the
 * controller's own flags.
 */
#include <functional>
#include <set>

#include "hero_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ControllerActivation : public HeroTest {
 public:
  void AddHeroWithEvents(std::string_view json) {
    AddHero(json);
    // The flag is set on the loaded abilities, so this has to follow AddHero. Abilities given to
    // the hero later do not carry it.
    for (const AbilityPtr& ability : hero->Abilities) ability->abilityActivationRaiseEvent = true;
  }

  /// The seconds until the next ability activates.
  float NextGap() {
    // The gap counts from the last activation, not from this call, so time the caller has let pass
    // since then is included. If nothing activates before RunUntil gives up, the expectation fails
    // and the result is 0.
    const float last = hero->TimeOfLastAbilityActivation();
    EXPECT_TRUE(RunUntil([&] { return hero->TimeOfLastAbilityActivation() != last; }));
    return hero->TimeOfLastAbilityActivation() - last;
  }
};

// "Dear" comes first on F but costs 900 mana, so the press passes over it to "First", and "Second"
// gets nothing from the same press. The second press follows at once and adds no activation.
TEST_F(ControllerActivation, OnlyTheFirstAbilityThatCanTakesAPress) {
  AddHeroWithEvents(R"({"Abilities": [{"name": "Dear", "abilityID": 1, "key": "F", "manaCost": 900},
      {"name": "First", "abilityID": 2, "key": "F"}, {"name": "Second", "abilityID": 3, "key": "F"}]})");
  Press(KeyCode::F);
  Press(KeyCode::F);
  RunFor(1);
  EXPECT_THAT(activated, ElementsAre("First"));

  // A request by name reaches "Second" although "First" precedes it on the key. Forcing ID 2 then
  // fires "First" a mere two steps later, without waiting out the usual gap, and forcing an
  // unknown name adds nothing.
  hero->TriggerAbility("Second");
  Step(2);
  hero->ForceAbilityActivation(2);
  hero->ForceAbilityActivation("Missing");
  EXPECT_THAT(activated, ElementsAre("First", "Second", "First"));
}

TEST_F(ControllerActivation, AnAbilityLookedUpInVainIsNeitherAddedToNorTakenFromThoseUnderWay) {
  AddHeroWithEvents(R"({"Abilities": [{"name": "First", "abilityID": 1, "key": "F"}]})");
  const EntityPtr entity = EntityOf(*hero);
  // Both lookups find nothing, so the add and remove calls receive an empty ability. An empty
  // entry kept in either list would count as an activation under way, which is why the later press
  // of F must still fire "First".
  entity->AddToActivatingAbilities(entity->FindAbility("Missing"));
  entity->AddToActiveMeleeAbilities(entity->FindAbility(7), ObjectHandle(&hero->object()));
  entity->RemoveFromActivatingAbilities(entity->FindAbility("Missing"));
  EXPECT_FALSE(entity->activatingAbility());
  Press(KeyCode::F);
  RunFor(1);
  EXPECT_THAT(activated, ElementsAre("First"));
}

// The keyboard is the player's: a fighter that may not read triggers never holds a key through it.
TEST_F(ControllerActivation, AComputerFightersActivationTakesNoHoldFromThePlayersKey) {
  // Each row gives the foe's ability a different reason to consult a key: holding it to prepare,
  // holding it to stay toggled, or waiting for it before initiating. `prepared` is the preparation
  // time expected at the end.
  const struct {
    const char* settings;
    float prepared;
  } ways[] = {
      {R"("prepareTime": 0.5, "prepareTriggerHoldRequied": true)", 0.5F},
      {R"("abilityToggle": "Hold", "travelType": "NoTravel", "duration": 0, "startingPositionOffset": [0, 1, 0])", 0},
      {R"("waitForKeyBeforeInitiating": true, "waitBeforeInitiatingKey": "G", "onKeyPress": false, "onKeyDown": true)",
       0},
  };
  for (const auto& [settings, prepared] : ways) {
    SCOPED_TRACE(settings);
    Restart();
    AddGround();
    AddHero(R"({"Abilities": [{"name": "Shot", "abilityID": 1, "key": "F"}]})");
    // The text stops inside the ability's object; the row's settings and the closing brackets
    // complete the JSON.
    const std::string foeSettings = std::string(R"({"enableAI": true, "aiRestrictSystemTriggers": true,
        "Abilities": [{"name": "Move", "abilityID": 1, "key": "G", )") +
                                    settings + "}]}";
    Tarq_Controller& foe = AddFighter("Foe", {5, 0, 0}, foeSettings);
    RunFor(2);
    // G is really down while the foe activates. If the foe read it, the hold would keep its
    // ability toggled or under way after the four seconds.
    input().SetKey(KeyCode::G, true);
    foe.TriggerAbility(1);
    RunFor(4);
    const AbilityPtr& move = foe.CurrentAbilities().front();
    EXPECT_FALSE(foe.IsActivatingAbility());
    EXPECT_FALSE(move->isToggled());
    EXPECT_NEAR(move->GetCurrentAbilitySecondsPrepared(), prepared, 0.05);
    input().SetKey(KeyCode::G, false);
  }
}

TEST_F(ControllerActivation, AnIntervalAdjustmentLengthensExactlyOneGap) {
  AddHero(R"({"Abilities": [{"key": "F", "onKeyDown": true}]})");
  input().SetKey(KeyCode::F, true);
  // The first call just brings the test to an activation, from which the following gaps are
  // measured.
  NextGap();
  RunFor(0.2);
  hero->TemporarilyAdjustAbilityActivationInterval(1);
  // The normal gap is 0.4 seconds and the adjustment adds 1, giving 1.4. The 0.2 seconds already
  // run are part of that gap, because NextGap counts from the previous activation. The gap after
  // it is back to 0.4.
  EXPECT_NEAR(NextGap(), 1.4, 0.04);
  EXPECT_NEAR(NextGap(), 0.4, 0.04);
}

TEST_F(ControllerActivation, TheFirstActivationIsNotHeldBackByTheInterval) {
  hero = AddFighter("Hero", {}, R"({"Abilities": [{"key": "F"}]})");
  Press(KeyCode::F);
  // A hero that has not yet activated reports 0 as its last activation time. Taken literally, that
  // would block the first press until one interval after time zero; the clock still being below
  // the interval shows that the press did not wait.
  EXPECT_GT(hero->TimeOfLastAbilityActivation(), 0);
  EXPECT_LT(Time::now(), hero->abilityActivationInterval);
}

TEST_F(ControllerActivation, ATemporaryBanNeverLiftsALastingOne) {
  AddHero();
  hero->TemporarilyDisableAbilityActivation(1);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
  RunFor(1.1);
  EXPECT_TRUE(hero->AbilityActivationPermitted());

  hero->TemporarilyDisableAbilityActivation(1);
  hero->DisableAbilityActivation();
  // This shorter ban is requested while the lasting one is in force. The two-second run lets both
  // temporary bans expire, and neither expiry may restore permission.
  hero->TemporarilyDisableAbilityActivation(1);
  RunFor(2);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
}

TEST_F(ControllerActivation, AHitRestrictsForTheLongerDurationCountedFromTheLastHit) {
  AddHero();
  // Measures how long the restriction still lasts from now by running until the flag clears.
  const auto secondsRestricted = [&] {
    const float start = Time::now();
    RunUntil([&] { return !hero->hitRestrictsAbilityActivation; });
    return Time::now() - start;
  };
  hero->ActivateHitRestrictsAbilityActivation();
  RunFor(1);
  hero->ActivateHitRestrictsAbilityActivation(0.1F);
  // The default restriction is 1.5 seconds. One second after the first hit, a second hit asks for
  // 0.1: the longer 1.5 wins and starts afresh, so 1.5 remain rather than 0.5 or 0.1. A later hit
  // asking for 3 exceeds the default and gets 3.
  EXPECT_NEAR(secondsRestricted(), 1.5, 0.04);
  hero->ActivateHitRestrictsAbilityActivation(3);
  EXPECT_NEAR(secondsRestricted(), 3, 0.04);
  hero->hitsPreventCasting = false;
  hero->ActivateHitRestrictsAbilityActivation();
  EXPECT_FALSE(hero->hitRestrictsAbilityActivation);
}

TEST_F(ControllerActivation, AMeleeAttackLastsUntilAllItsObjectsHaveEnded) {
  AddHero();
  const AbilityPtr sweep = MakeAbility("Sweep", 1);
  SceneObject& left = SceneObject::Create("Left");
  SceneObject& right = SceneObject::Create("Right");
  hero->AddToActiveMeleeAbilities(sweep, left);
  hero->AddToActiveMeleeAbilities(sweep, right);
  // One attack is registered with two objects. Deactivating the left one ends its share, but the
  // right one keeps the attack under way, so activation stays barred even after the removal call.
  left.SetActive(false);
  hero->RemoveFromActiveMeleeAbilities(sweep, 2);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
  EXPECT_THAT(hero->GetActivatingAbilities(), ElementsAre(sweep));

  right.Destroy();
  // Permission returns as soon as the last object is destroyed, while weapon blocking stays
  // disabled a little longer: still at 0.6 seconds, no more at 0.8.
  EXPECT_TRUE(hero->AbilityActivationPermitted());
  RunFor(0.6);
  EXPECT_TRUE(hero->weaponBlockingDisabled);
  RunFor(0.2);
  EXPECT_FALSE(hero->weaponBlockingDisabled);
}

TEST_F(ControllerActivation, CancelInterruptsFirstAndThenDropsTheTarget) {
  SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
  AddHero(R"({"Abilities": [{"key": "F", "prepareTime": 5}]})");
  hero->SetNewTarget(target);
  Press(KeyCode::F);
  ASSERT_TRUE(hero->IsActivatingAbility());
  Press(KeyCode::Escape);
  // Preparation takes 5 seconds, so an end within 1 second can only come from the cancel key. The
  // target must survive this press, as one press does one thing.
  EXPECT_TRUE(RunUntil([&] { return !hero->IsActivatingAbility(); }, 1));
  EXPECT_TRUE(hero->GetCurrentTarget());

  // With AI enabled, the player's cancel key leaves the target alone; once it is off, the same key
  // drops the target because nothing is left to interrupt.
  hero->enableAI = true;
  Press(KeyCode::Escape);
  EXPECT_TRUE(hero->GetCurrentTarget());
  hero->enableAI = false;
  Press(KeyCode::Escape);
  EXPECT_FALSE(hero->GetCurrentTarget());
}

TEST_F(ControllerActivation, BindingsFollowTheirInputTypeAndTheWheelCyclesWeapons) {
  using Action = ControllerButtonPressState;
  using enum ControllerButtonPressType;
  AddHero(R"({"autoTargetKey": "T", "autoTargetButton": "Jump"})");
  input().SetKey(KeyCode::T, true);
  input().SetAxis("Mouse ScrollWheel", -1);
  // The second step matters: T is then held but no longer newly pressed, so Hold is true and Press
  // is false.
  Step(2);
  EXPECT_TRUE(hero->ButtonPressed(Action::AutoTarget, Hold));
  EXPECT_FALSE(hero->ButtonPressed(Action::AutoTarget, Press));
  EXPECT_TRUE(hero->ButtonPressed(Action::PreviousWeapon, Press));
  EXPECT_FALSE(hero->ButtonPressed(Action::NextWeapon, Press));

  // Switching the input type makes the action read the "Jump" button, so the held T no longer
  // counts. With wheel cycling off, the scroll that is still set selects no weapon.
  hero->autoTargetInputType = InputType::Button;
  hero->cycleWeaponsUsingMouseScroll = false;
  EXPECT_FALSE(hero->ButtonPressed(Action::AutoTarget, Hold));
  EXPECT_FALSE(hero->ButtonPressed(Action::PreviousWeapon, Press));
}

TEST_F(ControllerActivation, EachActionReadsItsOwnBinding) {
  const TextList bindings = {"clickForTarget", "inputCancel",       "idleToggle",    "tabTargetNext",
                             "tabTargetPrev",  "softTargetConfirm", "autoTarget",    "activateCurrentScrollAbility",
                             "nextScroll",     "previousScroll",    "showCrossHair", "reloadScrollAbility",
                             "nextWeapon",     "previousWeapon",    "weaponDrop",    "reloadWeapon",
                             "weaponBlock",    "weaponParry"};  // in the order of the actions' numbers
  AddHero();
  input().SetKey(KeyCode::T, true);
  Step(2);
  // The position in the list is cast to the action's number, so the list must keep the enum's
  // order, starting at 0. Earlier actions stay bound to T, and the check before each Configure
  // thus shows that an action ignores the bindings of the others.
  for (int action = 0; const std::string& binding : bindings) {
    const auto state = static_cast<ControllerButtonPressState>(action++);
    EXPECT_FALSE(hero->ButtonPressed(state, ControllerButtonPressType::Hold)) << binding;
    Configure(*hero, "{\"" + binding + R"(Key": "T"})");
    EXPECT_TRUE(hero->ButtonPressed(state, ControllerButtonPressType::Hold)) << binding;
  }
}

TEST_F(ControllerActivation, TheKeyHistoryStartsOverWhenItIsFullOrStale) {
  AddHeroWithEvents(R"({"enableDiagnosticLogging": true,
      "Abilities": [{"name": "Combo", "triggerType": "InputCombo", "keyInputCombo": ["A", "B"]}]})");
  // X belongs to no combo and is not recorded. B and A fill the history, whose limit here is the
  // two keys of the combo, so the next A clears it and stands alone.
  for (const KeyCode key : {KeyCode::B, KeyCode::X, KeyCode::A}) Press(key);
  EXPECT_THAT(hero->recordedKeyInputHistory, ElementsAre(KeyCode::B, KeyCode::A));
  EXPECT_THAT(hero->diagnosticLog, Contains(testing::EndsWith(": Current Tracked Input History: B > A")));
  Press(KeyCode::A);
  EXPECT_THAT(hero->recordedKeyInputHistory, ElementsAre(KeyCode::A));

  // A second of silence empties the history, so each round can complete the combo from a clean
  // start.
  for (int round = 0; round < 2; ++round) {
    RunFor(1);
    EXPECT_THAT(hero->recordedKeyInputHistory, IsEmpty());
    Press(KeyCode::A);
    Press(KeyCode::B);
  }
  EXPECT_THAT(activated, ElementsAre("Combo", "Combo"));
}

TEST_F(ControllerActivation, AComboMayPauseForAFewTenthsButNotForHalfASecond) {
  AddHeroWithEvents(R"({"Abilities": [{"name": "Combo", "triggerType": "InputCombo", "keyInputCombo": ["A", "B"]}]})");
  Press(KeyCode::A);
  RunFor(0.3);
  Press(KeyCode::B);
  EXPECT_THAT(activated, ElementsAre("Combo"));

  RunFor(1);
  Press(KeyCode::A);
  // Half a second makes the recorded A stale. B then opens a new history instead of completing the
  // combo, and `activated` keeps its single entry.
  RunFor(0.5);
  Press(KeyCode::B);
  EXPECT_THAT(hero->recordedKeyInputHistory, ElementsAre(KeyCode::B));
  EXPECT_THAT(activated, ElementsAre("Combo"));
}

TEST_F(ControllerActivation, AComboChainHoldsTheEnabledStepsOfOneTrigger) {
  AddHero(R"({"Abilities": [{"abilityID": 1, "key": "F", "abilityCombo": true},
                            {"abilityID": 2, "key": "G", "abilityCombo": true},
                            {"abilityID": 3, "key": "F", "abilityCombo": true, "abilityEnabled": false},
                            {"abilityID": 4, "key": "F", "abilityCombo": true},
                            {"abilityID": 5, "key": "F", "abilityCombo": true, "LandOrAir": "Air"}]})");
  Press(KeyCode::F);
  RunFor(0.5);
  // After step 1 the next on F is 4: step 2 is on G and step 3 is disabled. After 4 comes -1,
  // since step 5 needs the hero in the air. An ability alone on its trigger, a disabled one and an
  // unknown ID such as 99 count as last.
  EXPECT_EQ(hero->GetAbilityNextAvaliableComboID(1, false), 4);
  EXPECT_EQ(hero->GetAbilityNextAvaliableComboID(4, false), -1);
  EXPECT_FALSE(hero->IsAbilityLastInComboChain(1));
  for (const int last : {2, 3, 4, 99}) EXPECT_TRUE(hero->IsAbilityLastInComboChain(last)) << last;
}

TEST_F(ControllerActivation, ThreeMarkedAbilitiesOnOneTriggerTakeTurnsButTwoDoNot) {
  AddHero(R"({"allowAbilitiesToRandomlySwapPositions": true, "abilityRandomPositionSwapInterval": 0.1, "Abilities": [
      {"name": "A", "key": "F", "randomlySwapAbilityPosition": true},
      {"name": "X", "key": "G", "randomlySwapAbilityPosition": true},
      {"name": "B", "key": "F", "randomlySwapAbilityPosition": true},
      {"name": "Y", "key": "G", "randomlySwapAbilityPosition": true},
      {"name": "C", "key": "F", "randomlySwapAbilityPosition": true}]})");
  std::set<std::string> leaders;
  // F has three marked abilities in slots 0, 2 and 4, while G has two. Slot 0 must have been held
  // by A, B and C at some look, and X must keep slot 1. The set sorts the names, so the order in
  // which they led is irrelevant.
  for (int look = 0; look < 30; ++look) {
    RunFor(0.1);
    leaders.insert(hero->CurrentAbilities()[0]->name);
    EXPECT_EQ(hero->CurrentAbilities()[1]->name, "X");
  }
  EXPECT_THAT(leaders, ElementsAre("A", "B", "C"));
}

TEST_F(ControllerActivation, AbilitiesAreEnabledByEventsAndForAWhile) {
  AddHero(R"({"Abilities": [
      {"name": "A", "abilityID": 1, "abilityEnabled": false, "enableAfterEvent": true, "enableAfterAbilityIDsCollide": [9]},
      {"name": "B", "abilityID": 2, "abilityEnabled": false, "enableAfterAbilityIDsCollide": [9]}]})");
  // ID 9 is listed for collisions, so its activation enables nothing. The collision then enables A
  // alone, because B lacks enableAfterEvent.
  hero->EnableAbilitiesAfterEvent(9, AbilityEvent::Activation);
  EXPECT_THAT(hero->GetAllAbilityNames(true), IsEmpty());
  hero->EnableAbilitiesAfterEvent(9, AbilityEvent::Collision);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("A"));

  hero->ToggleAbilityEnableState("A");
  // A is toggled off first so that B is the one name left. B's loan is a routine that the hero has
  // to run, and it ends after 1 second.
  hero->StartRoutine(hero->EnableAbilityForDuration(2, 1));
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("B"));
  RunFor(1.1);
  EXPECT_THAT(hero->GetAllAbilityNames(true), IsEmpty());
}

// The wait for the end of its enableDuration must outlive the controller, or the ability would stay enabled for good.
TEST_F(ControllerActivation, AnAbilityEnabledByAnEventForATimeIsDisabledWhenItIsUpWhateverCameBetween) {
  const std::pair<const char*, std::function<void(ControllerActivation&)>> cases[] = {
      {"nothing", [](ControllerActivation&) {}},
      {"switched off and on",
       [](ControllerActivation& t) {
         t.hero->SetEnabled(false);
         t.Step();
         t.hero->SetEnabled(true);
       }},
      {"respawn", [](ControllerActivation& t) { t.Respawn(); }},
  };
  for (const auto& [what, interrupt] : cases) {
    SCOPED_TRACE(what);
    AddHero(R"({"Abilities": [{"name": "Opener", "abilityID": 1, "key": "F"},
        {"name": "Follow", "abilityID": 2, "abilityEnabled": false, "enableDuration": 2, "enableAfterEvent": true,
         "enableAfterAbilityIDsActivated": [1]}]})");
    Press(KeyCode::F);
    ASSERT_TRUE(RunUntil([&] { return hero->IsAbilityEnabled(2); }, 3));
    // The ability is enabled for 2 seconds. The interruption comes at 0.5, the first check at
    // about 1.5 finds it still enabled, and the second at about 2.5 finds it disabled.
    RunFor(0.5);
    interrupt(*this);
    RunFor(1);
    EXPECT_TRUE(hero->IsAbilityEnabled(2)) << "disabled before its time was up";
    RunFor(1);
    EXPECT_FALSE(hero->IsAbilityEnabled(2));
    // The hero is removed before the next case builds its own.
    hero->object().Destroy();
    Step();
  }
}

TEST_F(ControllerActivation, AnAbilityLentThroughTheEntityIsTakenBackEvenAfterTheControllerIsSwitchedOff) {
  AddHero(R"({"Abilities": [{"name": "A", "abilityID": 1, "abilityEnabled": false}]})");
  hero->meEntity->EnableAbilityForDuration(1, 1);
  EXPECT_TRUE(hero->IsAbilityEnabled(1));
  // The controller is off when the loan of 1 second runs out, so the countdown cannot depend on it
  // being enabled.
  hero->SetEnabled(false);
  RunFor(1.1);
  EXPECT_FALSE(hero->IsAbilityEnabled(1));
}

TEST_F(ControllerActivation, ScalesNeverReachZeroAndAMissIsOffsetWithinItsBounds) {
  AddHero(R"({"abilityMissMinOffset": [1, 2, 3], "abilityMissMaxOffset": [2, 3, 4]})");
  hero->AdjustAbilityGlobalCooldown(-150);
  hero->AdjustAbilityGlobalPrepareTime(-100);
  // Taking off 150 stops at 0.1 instead of going negative, whereas taking off exactly 100 leaves
  // the prepare time scale at 100.
  EXPECT_EQ(hero->GetAbilityGlobalCooldownAdjustment(), 0.1F);
  EXPECT_EQ(hero->GetAbilityGlobalPrepareTimeAdjustment(), 100);

  EXPECT_THAT(hero->GetMissChancePositionOffset(), IsNear({}));
  hero->AdjustGlobalAbilityMissChance(100);
  // The offset lies between the two corners, whose midpoint is (1.5, 2.5, 3.5). A corner is the
  // square root of 0.75, about 0.866, away from it, hence the tolerance of 0.87.
  EXPECT_THAT(hero->GetMissChancePositionOffset(), IsNear({1.5F, 2.5F, 3.5F}, 0.87F));
}

TEST_F(ControllerActivation, AnAbilitysEffectsCanBeAppliedWithoutFiringIt) {
  SceneObject& target = AddTarget("Target", {0, 0, 5}, R"({"healthRegenPerSecond": 0})").object();
  AddHero();
  hero->SetCurrentAbilities({MakeAbility("Burn", 1, 20), MakeAbility("Chill", 2, 5)});
  hero->ApplyAbilitiesEffects(1, target, false);
  hero->ApplyAbilitiesEffects("Chill", target, false);
  hero->ApplyAbilitiesEffects("Missing", target, false);
  RunFor(0.5);
  // Burn's 20 and Chill's 5 take 25 together, leaving 475; regeneration is 0 so that none of it
  // heals back. The activation time of 0 shows that neither ability was fired.
  EXPECT_EQ(HealthOf("Target"), 475);
  EXPECT_EQ(hero->TimeOfLastAbilityActivation(), 0);
}

// A request made while no ability pass can take it would otherwise wait and fire on its own long after.
TEST_F(ControllerActivation, ARequestToFireWhileSwitchedOffOrInTheStanceIsRefusedNotKept) {
  AddHeroWithEvents(R"({"deactiveIdleModeOnAbilityInput": false, "idleToggleDelay": 0,
                        "Abilities": [{"name": "Bolt", "abilityID": 1, "key": "F"}]})");
  // Each entry is a toggle, called once to make the hero unable and again to undo it. The ability
  // settings keep a request from ending the stance by itself.
  const std::pair<const char*, std::function<void()>> unable[] = {
      {"switched off", [&] { hero->SetEnabled(!hero->enabled()); }},
      {"in the stance", [&] { Press(KeyCode::End); }},
  };
  for (const auto& [when, toggle] : unable) {
    SCOPED_TRACE(when);
    toggle();
    RunFor(1);
    hero->TriggerAbility(1);
    hero->TriggerAbility("Bolt");
    RunFor(2);
    toggle();
    RunFor(2);
    EXPECT_THAT(activated, IsEmpty());
    hero->TriggerAbility(1);
    Step(2);
    // The exchange empties `activated` as it checks it, or the next row's emptiness check would
    // see this row's "Bolt".
    EXPECT_THAT(std::exchange(activated, {}), ElementsAre("Bolt")) << "a request made afterwards fires";
  }
}

}  // namespace
}  // namespace tarq
