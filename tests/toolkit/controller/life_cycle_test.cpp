/*
 * Runs a hero's controller through reloads, respawns, disabling, destruction, copying, and saving
 * and loading, and checks what must survive each and what must go. A typical test adds a hero from
 * JSON settings, brings it into some state with key presses or direct calls, applies one or more
 * of these changes, lets simulated time pass and compares fields or object counts. The fixture's
 * hero, input and clock are shared by the steps of a test, so loops either restart the scene or
 * wait until the last pass has worn off. Preconditions use ASSERT, so that an expectation cannot
 * pass because its situation never came about.
 */
#include "hero_test.h"
#include "toolkit/effects/effect.h"
#include "toolkit/hud/icon_ui.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using ControllerLifeCycle = HeroTest;

TEST_F(ControllerLifeCycle, AnEnableRefillsManaAndDurabilityAndAReloadDoesNot) {
  AddHero();
  // The fields are written directly to a value well below the 500 expected after the respawn, so a
  // reload that refilled either one would show at once.
  hero->manaTarq = hero->blockDurabilityTarq = 10;
  hero->Reload();
  EXPECT_EQ(hero->currentMana(), 10);
  EXPECT_EQ(hero->currentBlockDurability(), 10);
  Respawn();
  EXPECT_EQ(hero->currentMana(), 500);
  EXPECT_EQ(hero->currentBlockDurability(), 500);
}

// Mana that comes back over time serves as the counter of scheduled calls: a restart or import
// that added a second schedule beside the first would bring in more than the expected 6.
TEST_F(ControllerLifeCycle, RepeatingCallsStayScheduledOnceAndEndWithADisable) {
  auto& nothing = AddElement("Nothing", "{}");
  AddHero(R"({"aiNavNewDestinationInterval": 0})");
  Respawn();
  hero->Reload();
  Import(nothing);
  Import(nothing);
  // Mana is emptied only after the respawn, the reload and both imports, so the 6 measured after
  // 2.5 seconds comes from whatever schedules they left running.
  hero->manaTarq = 0;
  RunFor(2.5);
  EXPECT_EQ(hero->currentMana(), 6);

  hero->SetEnabled(false);
  // An import and a reload both reach the controller while it is off; neither may start the
  // repeating calls again, so mana must still be 6 two seconds later.
  Import(nothing);
  hero->Reload();
  RunFor(2);
  EXPECT_EQ(hero->currentMana(), 6);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
}

TEST_F(ControllerLifeCycle, AnElementImportedAgainAndAgainIsListedOnce) {
  auto& kit =
      AddElement("Kit", R"({"ElementAbilities": [{"name": "Fire", "abilityID": 1}, {"name": "Ice", "abilityID": 2}],
                                    "ElementWeapon": {"weaponID": 5}})");
  AddHero();
  Import(kit);
  Step();
  // The baseline is taken after the first import has settled, so the kit's one rightful listing is
  // already counted and the 20 further imports must add nothing to it.
  const std::size_t listed = hero->Abilities.size();
  const std::size_t saved = engine::ToJson(*hero).size();
  for (int i = 0; i < 20; ++i) {
    Import(kit);
    Step();
  }
  EXPECT_EQ(hero->Abilities.size(), listed);
  // Times in it may take a digit or two more; each entry would add the element's abilities, some 20 KB.
  EXPECT_LT(engine::ToJson(*hero).size(), saved + 100);
  // Fire and Ice, once each.
  EXPECT_EQ(hero->CurrentAbilities().size(), 2U);
}

TEST_F(ControllerLifeCycle, NoRestrictionOutlivesItsCause) {
  AddHero(R"({"Abilities": [{"name": "Aura", "abilityID": 1, "key": "F", "abilityToggle": "OnOff",
                             "canCastWhenToggled": false, "impactDestroy": "DontDestroy"}]})");
  // The lambdas capture by reference and so look up the hero when called, not when the table is
  // built.
  const std::pair<const char*, std::function<void()>> restarts[] = {
      {"respawn", [&] { Respawn(); }},
      {"reload", [&] { hero->Reload(); }},
      {"load", [&] { Load(engine::ToJson(*hero)); }},
  };
  for (const auto& [name, restart] : restarts) {
    SCOPED_TRACE(name);
    // The same key switches this toggle on and off, so each pass also relies on the restart before
    // it having ended the toggle; a leftover one would be switched off here and fail the
    // assertions below.
    Press(KeyCode::F);
    ASSERT_TRUE(RunUntil([&] { return hero->toggledAbilityRestrictsAbilityActivation; }));
    RunFor(0.5);
    ASSERT_TRUE(hero->Abilities[0]->isToggled());
    // A hundred is far more than the one second run after the restart, so the restriction can't
    // simply run out in time and only the restart can have lifted it.
    hero->ActivateHitRestrictsAbilityActivation(100);
    hero->StartRoutine(hero->ActivateAutoWeaponBlock(0, 0));

    restart();
    RunFor(1);
    EXPECT_FALSE(hero->hitRestrictsAbilityActivation);
    EXPECT_FALSE(hero->autoWeaponBlock);
    EXPECT_TRUE(hero->AbilityActivationPermitted());
  }
}

// A heavy blow's recovery belongs to the life that struck it; a stun ends nothing of it.
TEST_F(ControllerLifeCycle, ARecoveryAfterAnAbilityEndsWithTheLifeThatUsedIt) {
  // The blow needs 0.5 seconds of preparation and then bars further abilities for 30, which gives
  // two moments to interrupt: during the preparation and during the recovery.
  AddHero(R"({"Abilities": [{"name": "Smash", "abilityID": 1, "key": "F", "travelType": "NoTravel",
      "duration": 0.2, "tempAbilityActivationIntervalAdjustment": 30, "prepareTime": 0.5, "startingPositionOffset": [0, 1, 0]}]})");
  // The flag is used twice, to choose how SwitchOffAndOn restarts the hero and as the expected
  // outcome: the recovery holds when only the controller was off, and is gone after a respawn.
  const std::pair<const char*, bool> restarts[] = {{"controller off and on", true}, {"respawn", false}};
  for (const auto& [name, barred] : restarts) {
    SCOPED_TRACE(name);
    Press(KeyCode::F);
    RunFor(1);
    ASSERT_FALSE(hero->AbilityActivationPermitted());
    SwitchOffAndOn(barred);
    RunFor(2);
    EXPECT_EQ(hero->AbilityActivationPermitted(), !barred);
    // With the 3 seconds already run, this passes the 30 second recovery, so the next round starts
    // with a hero that may act.
    RunFor(30);
  }
  // Nor does an activation that the leaving cut short, whether it ends while its fighter is out of play or after it
  // came back in the same frame.
  for (const float away : {1.0F, 0.0F}) {
    SCOPED_TRACE(testing::Message() << "out of play for " << away << " s");
    Press(KeyCode::F);
    // At 0.2 seconds the 0.5 second preparation is still under way, so the activation is cut off
    // before it could finish.
    RunFor(0.2);
    ASSERT_TRUE(hero->IsActivatingAbility());
    hero->object().SetActive(false);
    RunFor(away);
    hero->object().SetActive(true);
    // Long enough for the rest of the preparation to have run out, so an activation that wrongly
    // carried on would have set its 30 second recovery by now and fail the check.
    RunFor(2);
    EXPECT_TRUE(hero->AbilityActivationPermitted());
    RunFor(30);
  }
}

// Ability input is kept from ending the idle stance, since otherwise the key could bring the hero
// out of the very state under test.
constexpr const char* kBeam = R"({"deactiveIdleModeOnAbilityInput": false, "Abilities": [{"name": "Beam",
    "abilityID": 1, "key": "F", "abilityToggle": "Hold", "travelType": "NoTravel", "duration": 0,
    "startingPositionOffset": [0, 1, 0]}]})";
constexpr const char* kAura = R"({"Abilities": [{"name": "Aura", "abilityID": 1, "key": "F",
    "abilityToggle": "OnOff", "travelType": "NoTravel", "duration": 0, "startingPositionOffset": [0, 1, 0]}]})";

TEST_F(ControllerLifeCycle, TheIdleStanceThatHearsNoAbilityKeyEndsAHeldToggleButNotAnOnOffOne) {
  AddHero(kBeam);
  const AbilityPtr beam = hero->CurrentAbilities().front();
  // The key is set down and left down, because a Hold toggle lasts only as long as its key; Press
  // would not keep it on.
  input().SetKey(KeyCode::F, true);
  RunFor(1);
  ASSERT_TRUE(beam->isToggled());
  Press(KeyCode::End);
  RunFor(0.5);
  ASSERT_TRUE(hero->inIdleMode);
  // The release comes while the stance ignores ability keys, so the toggle has to end without the
  // controller acting on that key as usual.
  input().SetKey(KeyCode::F, false);
  RunFor(2);
  EXPECT_FALSE(beam->isToggled());

  Restart();
  AddGround();
  AddHero(kAura);
  // Set on the hero rather than in kAura, which another test shares and uses without this setting.
  hero->deactiveIdleModeOnAbilityInput = false;
  const AbilityPtr aura = hero->CurrentAbilities().front();
  Press(KeyCode::F);
  RunFor(1);
  ASSERT_TRUE(aura->isToggled());
  Press(KeyCode::End);
  RunFor(2);
  ASSERT_TRUE(hero->inIdleMode);
  EXPECT_TRUE(aura->isToggled());
}

// Nothing would hide it once the controller stops, were the wait the controller's own.
TEST_F(ControllerLifeCycle, TheIdleStancesLineInTheLogIsHiddenOnTimeThoughItsControllerStops) {
  for (const bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object off" : "controller off");
    Restart();
    AddGround();
    const Text& log = Add<Text>(SceneObject::Create("Log"));
    // The stance switches without delay so that its line is already showing after 0.3 seconds,
    // while its display time of 1 second is still running.
    AddHero(R"({"abilityLogGUIText": "Log", "logReadyToCastAgain": true, "abilityLogUseDuration": true,
        "abilityLogDuration": 1, "idleToggleDelay": 0})");
    Press(KeyCode::End);
    RunFor(0.3);
    ASSERT_TRUE(hero->inIdleMode);
    ASSERT_TRUE(log.enabled());
    ASSERT_EQ(log.text, "Switching into Idle stance\n");
    if (wholeObject) {
      hero->object().SetActive(false);
    } else {
      hero->SetEnabled(false);
    }
    // Brings the total to 1.3 seconds, just past the 1 second the line may stay, although the
    // controller has been off for most of it.
    RunFor(1);
    EXPECT_FALSE(log.enabled());
  }
}

// Nothing else would switch the toggle off, but a fighter whose controller alone is off is still there to take it back.
TEST_F(ControllerLifeCycle, AFighterThatLeavesPlayEndsItsOnOffToggleAndCanSwitchItOnAgainOnItsReturn) {
  // Each way of leaving is paired with whether the toggle should outlast it; only switching off
  // the controller alone leaves it on. The order matters, as the steps after the loop continue
  // with the hero that the last entry switched off.
  const struct {
    const char* way;
    std::function<void()> leave;
    bool staysOn;
  } ways[] = {
      {"destroyed", [&] { hero->object().Destroy(); }, false},
      {"controller switched off", [&] { hero->SetEnabled(false); }, true},
      {"switched off", [&] { hero->object().SetActive(false); }, false},  // as when the player switches characters
  };
  for (const auto& [way, leave, staysOn] : ways) {
    SCOPED_TRACE(way);
    Restart();
    AddGround();
    AddHero(kAura);
    // Holding the record itself lets its toggled flag be read after the hero has been destroyed.
    const AbilityPtr aura = hero->CurrentAbilities().front();
    Press(KeyCode::F);
    RunFor(1);
    ASSERT_TRUE(aura->isToggled());
    // Taken while the toggle is on. The handle turns false once its object is destroyed, so the
    // later check covers both a destroyed and a merely inactive object.
    const ObjectHandle object = aura->toggledAbilityObj.front();
    leave();
    RunFor(2);
    EXPECT_EQ(object && object->activeInHierarchy(), staysOn);
    EXPECT_EQ(aura->toggled, staysOn);
  }

  // Picks up the hero left inactive by the last pass. If the toggle's state had stayed on, the key
  // press below would switch it off instead of on.
  hero->object().SetActive(true);
  RunFor(1.5);
  Press(KeyCode::F);
  RunFor(1);
  EXPECT_TRUE(hero->CurrentAbilities().front()->isToggled());
}

// Two ways to fail are covered: an import that lifts the restriction at once, and one that stops
// the wait meant to lift it, which would leave the hero barred for good.
TEST_F(ControllerLifeCycle, AnImportLeavesAHitRestrictionToRunOut) {
  AddHero();
  hero->ActivateHitRestrictsAbilityActivation();
  Import(AddElement("Nothing", "{}"));
  EXPECT_TRUE(hero->hitRestrictsAbilityActivation);
  RunFor(1.6);
  EXPECT_FALSE(hero->hitRestrictsAbilityActivation);
}

TEST_F(ControllerLifeCycle, SpeedChangesAreThoseOfTheWeaponAndOfRunningEffects) {
  AddHero(R"({"navAIEnabled": true,
              "Weapons": [{"useWeaponAnimatorOverrides": true, "weaponMoveSpeedModification": -1}]})");
  EXPECT_EQ(hero->navWeaponSpeedAdjustment, -1);

  // The hero is both target and originator, so the change of 3 lands on its own speed and lasts 2
  // seconds.
  Hit(hero->meEntity, {MakeEffect("AdjustMovementSpeed", 3, R"({"effectDuration": 2})")}, hero->meEntity);
  RunFor(0.5);
  // Saved while the 3 is in force. The effect that would take it back is not running after a load,
  // so the loaded hero must start at 0 or stay fast forever.
  const std::string savedWhileFast = engine::ToJson(*hero);
  hero->Reload();
  EXPECT_EQ(hero->navSpeedAdjustment, 3);
  // Now 2.5 seconds into a 2 second effect: it must have taken back exactly the 3 that the reload
  // kept, neither leaving some nor going below zero.
  RunFor(2);
  EXPECT_EQ(hero->navSpeedAdjustment, 0);

  Load(savedWhileFast);
  EXPECT_EQ(hero->navSpeedAdjustment, 0);
  EXPECT_EQ(hero->navWeaponSpeedAdjustment, -1);
}

// Reloading may keep a speed change only if a running effect will later subtract it. Keeping one
// that nothing takes back makes the fighter fast for good; dropping one that is taken back leaves
// it at -3.
TEST_F(ControllerLifeCycle, ARestartKeepsExactlyTheSpeedThatWillBeTakenBack) {
  auto& prey = AddFighter("Prey", {0, 0, 5}, R"({"navAIEnabled": true})");
  AddHero(R"({"navAIEnabled": true})");
  const auto speeds = [&] { return std::pair(hero->navSpeedAdjustment, prey.navSpeedAdjustment); };
  // Each expected pair is the hero's speed first, then the prey's. The hero is the originator and
  // the prey the one hit, so "Originator" changes only the first number.
  const std::pair<const char*, std::pair<float, float>> effects[] = {
      {R"({"activateOn": "Originator"})", {3, 0}},
      {R"({"activateOn": "BothSimultaneously"})", {3, 3}},
      {R"({"eventType": "RaiseEvent"})", {0, 0}},
      {R"({"enableRemoveEffect": false})", {0, 0}},
  };
  for (const auto& [settings, kept] : effects) {
    SCOPED_TRACE(settings);
    Hit(prey.meEntity, {MakeEffect("AdjustMovementSpeed", 3, settings)}, hero->meEntity);
    RunFor(0.5);
    hero->Reload();
    prey.Reload();
    EXPECT_EQ(speeds(), kept);
    RunFor(3);
    EXPECT_EQ(speeds(), std::pair(0.0F, 0.0F));
  }
}

TEST_F(ControllerLifeCycle, RestartsLeaveNoPooledObjectOrWeaponModelBehind) {
  SceneObject::CreateTemplate("Blade");
  auto& kit = AddElement("Kit", R"({
      "ElementAbilities": [{"name": "Bolt", "abilityID": 1, "key": "F", "startingPositionOffset": [0, 1, 0]}],
      "ElementWeapon": {"weaponID": 1, "weaponGraphics": [{"weaponObjMainGraphic": "Blade"}]}})");
  // Counts every object in the scenes, so a leak shows whatever its name or parent.
  const auto objectCount = [] { return Scene::AllObjects(engine::Among::Scenes).size(); };
  const std::size_t withoutHero = objectCount();
  // The ability and the weapon both come from the kit, so the import below refreshes things the
  // hero already has instead of adding new ones.
  AddHero(R"({"Abilities": [{"globalAbilities": "Kit"}], "Weapons": [{"globalWeapon": "Kit"}]})");
  const std::size_t withHero = objectCount();

  Respawn();
  hero->Reload();
  Import(kit);
  Load(engine::ToJson(*hero));
  // Deleted just before the last respawn, yet the final count must match one taken with the weapon
  // in place, so neither a missing nor a doubled model goes unnoticed.
  hero->DeleteWeapon(1);
  Respawn();
  RunFor(2);
  EXPECT_EQ(objectCount(), withHero);

  Press(KeyCode::F);
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("Tarq*_Bolt")); }));
  hero->object().Destroy();
  RunFor(0.5);
  EXPECT_TRUE(Scene::Find("Tarq*_Bolt")) << "what is in flight flies on";
  // Gives the bolt time to end its flight. With its owner gone it still has to be cleaned up, or
  // the count would stay above the one taken before the hero was added.
  RunFor(12);
  EXPECT_EQ(objectCount(), withoutHero);
}

TEST_F(ControllerLifeCycle, AFightCutOffByASceneLoadLeavesThePoolEmpty) {
  SceneObject::CreateTemplate("Ring");
  SceneObject& prey = AddTarget("Prey", {0, 0, 5}).object();
  // The settings put many kinds of object in play at once: a target indicator, a block, a group
  // graphic shown for 4 seconds, and a toggle whose duration of 1000 rules out its expiring by
  // itself during the test.
  AddHero(R"({"selectedTargetIndicator": "Ring", "enableWeaponBlock": true, "weaponBlockKey": "B",
      "Weapons": [{"enableWeaponBlock": true}],
      "AbilityGroups": [{"enableGroupOnStart": true, "abilityGroupEnableDuration": 4,
                         "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Ring"}],
      "Abilities": [{"key": "F", "abilityToggle": "OnOff", "duration": 1000,
                     "impactDestroy": "DontDestroy"}]})");
  hero->SetNewTarget(prey);
  Press(KeyCode::F);
  input().SetKey(KeyCode::B, true);
  ASSERT_TRUE(RunUntil([&] { return hero->Abilities[0]->isToggled() && hero->IsWeaponBlocking(); }));

  // An empty list of objects replaces the scene in the middle of the fight.
  LoadObjects("[]");
  // Outlasts the 4 second group graphic, so anything due to return to the pool late would have
  // done so before the pool is checked.
  RunFor(5);
  EXPECT_THAT(Tarq_Utilities::tarqPool()->children(), testing::IsEmpty());
}

// Copying a live controller also copies its references; left as they are, they would make the copy
// act on its original's ability records and move its original's indicators.
TEST_F(ControllerLifeCycle, ACopyOfARunningEntityHasRecordsAndIndicatorsOfItsOwn) {
  AddHero(R"({"Abilities": [{"abilityID": 1}]})");
  const auto copy = hero->object().Instantiate().GetComponent<Tarq_Controller>();
  EXPECT_THAT(copy->CurrentAbilities(), ElementsAre(copy->Abilities[0]));
  EXPECT_NE(copy->Abilities[0], hero->Abilities[0]);
  EXPECT_TRUE(hero->abilityRangeIndicatorObj);
  EXPECT_NE(copy->abilityRangeIndicatorObj, hero->abilityRangeIndicatorObj);
}

// The copy's effects come with the lists of the graphics that its original's effects have pooled, and a copy that
// rebuilt its pools from them would take away the graphics that the original's hits are showing.
TEST_F(ControllerLifeCycle, ACopyOfARunningEntityLeavesTheGraphicsOfItsOriginalsEffectsAlone) {
  SceneObject::CreateTemplate("Sparks");
  Tarq_StateManager& prey = AddTarget("Prey", {0, 0, 5});
  AddHero(R"({"Abilities": [{"abilityID": 1, "effects": [{"effectName": "AdjustHealth", "potency": -1,
    "effectGraphic": "Sparks", "effectGraphicDuration": 2, "effectFollowTarget": true}]}]})");
  const EffectPtr effect = hero->CurrentAbilities().front()->effects.front();
  // A copy of the list, so the last comparisons still have the original handles even if the
  // effect's own list is changed.
  const ObjectList pooled = effect->effectPool;
  ASSERT_EQ(pooled.size(), 5U);
  // The effect is run on the prey directly, without firing the ability, so that one of the pooled
  // graphics is surely in use when the copy is made.
  prey.StartRoutine(
      prey.ActivateEffects("Bolt", {effect}, hero->meEntity, AbilityType::Melee, false, nullptr, nullptr, {}));
  Step(2);
  const auto shown = std::ranges::find_if(pooled, [](const ObjectHandle& graphic) { return graphic->activeSelf(); });
  ASSERT_NE(shown, pooled.end());
  // The graphic follows its target, so it hangs under the prey and not in the pool; a rebuild that
  // destroyed by list would still reach it there.
  ASSERT_EQ((*shown)->parent(), &prey.object());

  const auto copy = hero->object().Instantiate().GetComponent<Tarq_Controller>();
  // Gives the copy frames in which to start up and build its pools, which is when the original's
  // graphics would be at risk.
  Step(2);
  EXPECT_TRUE(std::ranges::all_of(pooled, [](const ObjectHandle& graphic) { return bool(graphic); }));
  ASSERT_TRUE(*shown);
  EXPECT_TRUE((*shown)->activeInHierarchy()) << "the original's hit still shows it";
  EXPECT_EQ(effect->effectPool, pooled) << "the original keeps its own list";
  for (const ObjectHandle& own : copy->CurrentAbilities().front()->effects.front()->effectPool) {
    EXPECT_THAT(pooled, testing::Not(testing::Contains(own)));
  }
}

// The controller sits on a child of the figure: the target indicator takes its name from the
// parent Body, the range indicator from Brain, the object that holds the controller.
TEST_F(ControllerLifeCycle, IndicatorsAreNamedAfterTheirOwnerAndNeedPooling) {
  SceneObject::CreateTemplate("Ring");
  SceneObject& brain = SceneObject::Create("Brain");
  brain.SetParent(AddFigure("Body"));
  auto& controller = Add<Tarq_Controller>(brain, R"({"isChildInHierarchy": true, "selectedTargetIndicator": "Ring"})");
  EXPECT_EQ(CountInScene("Body_Tarq_TargetIndicator"), 1);
  EXPECT_EQ(CountInScene("Brain_Tarq_AbilityRangeIndicator"), 1);

  controller.enablePooling = false;
  controller.Reload();
  // Neither count can be negative, so a sum of 0 means that the reload removed both.
  EXPECT_EQ(CountInScene("Body_Tarq_TargetIndicator") + CountInScene("Brain_Tarq_AbilityRangeIndicator"), 0);
}

// The ability indicators are settings, which may name a prop of the scene: the controller makes its own in its place.
TEST_F(ControllerLifeCycle, AnIndicatorSettingThatNamesAPropLeavesThePropAlone) {
  AddHero();
  const ObjectHandle crate = CreateAt("Crate", {4, 0, 0});
  // Applied after the hero is running, so the setting replaces the controller's own indicator with
  // the crate, and the switch off and on below then meets a foreign object in that field.
  Configure(*hero, R"({"abilityRangeIndicatorObj": "Crate"})");
  ASSERT_EQ(hero->abilityRangeIndicatorObj, crate);
  hero->SetEnabled(false);
  hero->SetEnabled(true);
  Step();
  // The handle would be false had the controller destroyed the crate as if it were its own
  // indicator.
  EXPECT_TRUE(crate);
  EXPECT_EQ(hero->abilityRangeIndicatorObj->name(), "Hero_Tarq_AbilityRangeIndicator");
}

TEST_F(ControllerLifeCycle, ADisabledControllerGivesUpItsPlaceEvenWhenItKeepsItsTarget) {
  // Only one targeter tagged Hunter is allowed, so while the hero holds that place the rival,
  // tagged the same, is refused.
  auto& prey = AddTarget("Prey", {0, 0, 5},
                         R"({"TargeterLimitations": [{"targeterTags": ["Hunter"], "maxNumberOfTargeters": 1}]})");
  SceneObject& rival = AddFighter("Rival", {3, 0, 0}).object();
  AddHero(R"({"disableDeselect": true})");
  rival.SetTag("Hunter");
  hero->object().SetTag("Hunter");
  ASSERT_TRUE(hero->SetTarget(prey.object(), false, true, false));
  ASSERT_FALSE(EntityOf(prey)->CanBeTargetedByObject(rival));

  // With deselecting disabled the hero may keep its target, so the place has to be freed
  // separately from the target itself.
  hero->SetEnabled(false);
  EXPECT_TRUE(EntityOf(prey)->CanBeTargetedByObject(rival));
}

TEST_F(ControllerLifeCycle, OneKeyEnablesAGroupAndFiresItsAbilityInTheSameFrameButNotWhilePaused) {
  // The ability starts out disabled and shares its key with the group, so it can fire only if the
  // group is enabled first, within the handling of the same press.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "enableGroupedAbilitiesOnInput": true, "abilityGroupEnableKey": "F"}],
              "Abilities": [{"key": "F", "abilityEnabled": false, "allowAbilityGroupAssignment": true,
                             "assignedAbilityGroupIDs": [1]}]})");
  Time::SetTimeScale(0);
  Press(KeyCode::F);
  EXPECT_FALSE(hero->AbilityGroups[0]->groupEnabled);
  Time::SetTimeScale(1);
  Press(KeyCode::F);
  EXPECT_GT(hero->TimeOfLastAbilityActivation(), 0);
}

// Every key that must be ignored is pressed again once the idle stance or the pause is over, which
// shows that it was the state, and not a dead key, that kept the target.
TEST_F(ControllerLifeCycle, NeitherTheIdleStanceNorAPauseTakesTargetingOrCancelInput) {
  AddTarget("Prey", {0, 0, 5});
  AddTarget("Other", {2, 0, 5});
  AddHero(R"({"tabTargetNextKey": "T"})");
  hero->SetNewTarget(Named("Prey"));
  const auto target = [&] { return hero->GetCurrentTarget() ? hero->GetCurrentTarget()->name() : ""; };

  hero->StartRoutine(hero->ToggleIdleMode(true, true));
  RunFor(1);
  ASSERT_TRUE(hero->inIdleMode);
  Press(KeyCode::T);
  Press(KeyCode::Escape);
  EXPECT_EQ(target(), "Prey");

  hero->StartRoutine(hero->ToggleIdleMode(false, true));
  RunFor(1);
  Press(KeyCode::T);
  EXPECT_EQ(target(), "Other");

  // Escape alone is tried here: the target must stay while time stands still and be dropped by the
  // same key once time runs.
  Time::SetTimeScale(0);
  Press(KeyCode::Escape);
  EXPECT_EQ(target(), "Other");
  Time::SetTimeScale(1);
  Press(KeyCode::Escape);
  EXPECT_EQ(target(), "");
}

TEST_F(ControllerLifeCycle, IconsAreBoundFoundAndDeleted) {
  AddHero(R"({"IconUIs": [{"iconName": "A", "iconID": 1, "iconUIWeaponID": 7}, {"iconName": "B", "iconID": 2},
                          {"iconName": "C", "iconID": 3, "iconUIWeaponID": 7}]})");
  EXPECT_EQ(hero->FindIconUI("B")->Originator.lock(), hero->meEntity);
  EXPECT_THAT(hero->FindIconsLinkedToWeapon(7), ElementsAre(1, 3));
  // Icons can be deleted by name or by ID; the unknown ID 9 must change nothing, which leaves B
  // and C in their order.
  hero->DeleteIconUI("A");
  hero->DeleteIconUI(9);
  EXPECT_THAT(hero->IconUIs, ElementsAre(hero->FindIconUI(2), hero->FindIconUI(3)));
}

// Those of an effect of a global element too, though the element outlives the scene.
TEST_F(ControllerLifeCycle, AnEffectsGraphicsGoWithTheSceneThatMadeThem) {
  auto& shared = Resources::Create<Tarq_GlobalElement>("Shared");
  shared.ElementEffects = {MakeEffect("AdjustHealth", -1, R"({"effectGraphic": "Spark", "effectGraphicDuration": 2})")};
  // The same graphic is reached in two ways, through an effect written into the ability and
  // through a reference to the shared element, whose effect is not destroyed along with the hero.
  for (const char* effects :
       {R"([{"effectName": "AdjustHealth", "effectGraphic": "Spark", "effectGraphicDuration": 2}])",
        R"([{"globalEffect": "Shared"}])"}) {
    SCOPED_TRACE(effects);
    SceneObject::CreateTemplate("Spark");
    AddHero(fmt::format(R"({{"Abilities": [{{"key": "F", "effects": {}}}]}})", effects));
    // The pool is filled as soon as the hero is added, before any hit; without this check the
    // empty pool at the end would prove nothing.
    ASSERT_FALSE(Tarq_Utilities::tarqPool()->children().empty());
    LoadObjects("[]");
    RunFor(30);
    EXPECT_THAT(Tarq_Utilities::tarqPool()->children(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace tarq
