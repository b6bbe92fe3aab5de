/*
 * Checks how ability groups behave when they are enabled, disabled, deleted, copied, saved and
 * loaded, judged by the abilities, weapons, graphics, animator values and displays of a hero built
 * from JSON. A test builds its hero with AddHero, acts on it directly or through a key, lets
 * simulated time pass with Step or RunFor, and then reads the state. The waits add up, so an
 * expectation depends on the total time since the enable and not just on the last wait. Tests that
 * loop over cases share one scene, so those that build a hero for each case mostly destroy it and
 * step once before the next.
 */
#include <functional>
#include <initializer_list>
#include <limits>
#include <regex>

#include "hero_test.h"
#include "toolkit/animation/animations_runner.h"

namespace tarq {
namespace {

using testing::ElementsAre;

// Adds to the common hero fixture a short way to a group, a count of the graphics on show, and the
// set-up that the tests of copied heroes share.
class AbilityGroups : public HeroTest {
 public:
  // Looks the group up anew at each call, so it gives the current one even after a respawn or a
  // load. The result is dereferenced unchecked: for a group that may be gone, call
  // FindAbilityGroup and test what it returns.
  AbilityGroup& group(int groupID = 1) const { return *hero->FindAbilityGroup(groupID); }

  // Counts what is on show, and leaves out the copies that lie ready in a pool. CountInScene, used
  // further down, counts those too: a hero whose pool was just made has four there and none here.
  static int ShownGlows() { return static_cast<int>(Scene::FindAll("Glow").size()); }

  /// Enables the groups in turn, and copies the hero a second later, while their enables still have work to do.
  Tarq_Controller& CopyASecondAfterEnabling(std::initializer_list<int> groupIDs) {
    // The order of the IDs matters. With {2, 1}, group 2 is already on when the enable of group 1,
    // which is to disable it, begins its wait.
    for (const int groupID : groupIDs) hero->EnableAbilityGroup(groupID);
    RunFor(1);
    return *hero->object().Instantiate({5, 0, 0}, {}).GetComponent<Tarq_Controller>();
  }
};

TEST_F(AbilityGroups, MembersFollowTheirGroupAndAWeaponIsEquippedWithIt) {
  // "ByName" asks for " rage " and still belongs to "Rage", so an ability's group name matches
  // whatever its case and outer spaces. "Apart" lists the group's ID but does not allow
  // assignment, so it stays enabled throughout.
  AddHero(R"({
      "AbilityGroups": [{"groupID": 1, "groupName": "Rage", "disableGroupOnStart": true,
                         "equipWeaponOnEnable": true, "equipWeaponOnEnableID": 2}],
      "Abilities": [{"name": "ByID", "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]},
                    {"name": "ByName", "allowAbilityGroupAssignment": true, "assignedAbilityGroupNames": [" rage "]},
                    {"name": "Apart", "assignedAbilityGroupIDs": [1]}],
      "Weapons": [{"weaponID": 1, "allowWeaponGroupAssignment": true, "assignedGroupNames": [" rage "]},
                  {"weaponID": 2, "allowWeaponGroupAssignment": true, "assignedGroupNames": ["Rage"]}]})");
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Apart"));
  EXPECT_EQ(hero->NoOfEnabledWeapons(), 1);

  hero->ToggleAbilityGroup("Rage", true);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("ByID", "ByName", "Apart"));
  EXPECT_EQ(hero->currentEquippedWeaponID, 2);

  // The flag flips the group and is acted on while the scene steps, not at the assignment. The
  // group is on here, so it goes off, and weapon 1 is equipped again.
  group().toggleGroup = true;
  Step(2);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Apart"));
  EXPECT_EQ(hero->currentEquippedWeaponID, 1);
}

TEST_F(AbilityGroups, AtStartAGroupWithoutStartSwitchesIsLeftAloneAndOneWithBothEndsDisabled) {
  // Group 1 has neither start switch, so "Kept" stays on and "Off" stays off, each as defined.
  // Group 2 has both, and the disable wins: "Both", which would start enabled, is off.
  AddHero(
      R"({"AbilityGroups": [{"groupID": 1}, {"groupID": 2, "enableGroupOnStart": true, "disableGroupOnStart": true}],
      "Abilities": [{"name": "Kept", "abilityID": 1, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]},
                    {"name": "Off", "abilityID": 2, "abilityEnabled": false, "allowAbilityGroupAssignment": true,
                     "assignedAbilityGroupIDs": [1]},
                    {"name": "Both", "abilityID": 3, "allowAbilityGroupAssignment": true,
                     "assignedAbilityGroupIDs": [2]}]})");
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Kept"));
  EXPECT_FALSE(group(2).groupEnabled);
}

TEST_F(AbilityGroups, ADisabledGroupThatEnablesAnEnabledOneLeavesItAsItIs) {
  SceneObject::CreateTemplate("Glow");
  // Enabling group 1 disables group 2, whose own disable asks for group 1 again. Group 1 is on by
  // then, so that request must do nothing. A second enable would show a second graphic, which is
  // what the count of 1 rules out; the 5 seconds keep the graphics up through all the steps.
  AddHero(R"({"AbilityGroups": [
      {"groupID": 1, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [2],
       "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Glow",
       "abilityGroupEnableAestheticDuration": 5},
      {"groupID": 2, "groupEnabled": true, "enableNewGroupOnDisable": true, "enableGroupOnDisableIDs": [1]}]})");
  ASSERT_TRUE(group(2).groupEnabled);
  hero->EnableAbilityGroup(1);
  Step();
  EXPECT_TRUE(group(1).groupEnabled);
  EXPECT_FALSE(group(2).groupEnabled);
  EXPECT_EQ(ShownGlows(), 1);

  hero->ToggleAbilityGroup(1, true);
  Step();
  EXPECT_EQ(ShownGlows(), 1) << "a toggle to the state it is in does nothing";
  // Unlike the toggle, a direct enable of a group that is on runs in full, and shows another timed
  // graphic beside the first.
  hero->EnableAbilityGroup(1);
  Step();
  EXPECT_EQ(ShownGlows(), 2);
}

TEST_F(AbilityGroups, DisablingAGroupCanEquipAWeaponAndDeletingOneLeavesItsMembersAsTheyAre) {
  SceneObject::CreateTemplate("Bow");
  // Weapon 3 has a graphic of its own, so the test can see that the weapon is really brought out
  // and not just recorded as equipped.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "enableGroupOnStart": true, "equipWeaponOnDisable": true,
        "equipWeaponOnDisableID": 3, "equipWeaponOnDisableQuickToggle": true}, {"groupID": 2, "enableGroupOnStart": true}],
      "Abilities": [{"name": "Member", "abilityID": 1, "abilityEnabled": false, "allowAbilityGroupAssignment": true,
                     "assignedAbilityGroupIDs": [2]}],
      "Weapons": [{"weaponID": 1}, {"weaponID": 2}, {"weaponID": 3, "weaponGraphics": [{"weaponObjMainGraphic": "Bow"}]}]})");
  ASSERT_EQ(hero->currentEquippedWeaponID, 1);
  hero->DisableAbilityGroup(1);
  Step();
  EXPECT_EQ(hero->currentEquippedWeaponID, 3);
  EXPECT_TRUE(Scene::Find("Bow"));
  EXPECT_FALSE(hero->weaponBeingToggled) << "a quick toggle is over at once";

  // The ability is defined as disabled, so it is group 2's enable at the start that turned it on.
  // This makes the check after the deletion tell: deleting a group is not a disable, and the
  // member keeps the state that the group gave it.
  ASSERT_TRUE(hero->IsAbilityEnabled(1));
  hero->DeleteAbilityGroup(2);
  RunFor(1);
  EXPECT_FALSE(hero->FindAbilityGroup(2));
  EXPECT_TRUE(hero->IsAbilityEnabled(1));
}

TEST_F(AbilityGroups, APointCountNeverFallsBelowZero) {
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "currentPointCount": 20}]})");
  // 20 - 500 is held at 0 and the shortfall is forgotten: the next 520 points give 520, not 40.
  hero->AdjustAbilityGroupsEnablePoints(1, -500);
  EXPECT_EQ(group().currentPointCount, 0);
  hero->AdjustAbilityGroupsEnablePoints(1, 520);
  EXPECT_EQ(group().currentPointCount, 520) << "the limit is applied only over time";
}

TEST_F(AbilityGroups, APointCountNeverOverflowsBeyondTheReachOfLaterChanges) {
  AddHero(R"({"AbilityGroups": [{"groupID": 1}]})");
  constexpr float kHuge = std::numeric_limits<float>::max();
  // Unchecked, the two largest floats would add up to infinity, and no later change could bring
  // that down. Held at the largest float, the count goes max, max, 0 and then 10.
  for (const float amount : {kHuge, kHuge, -kHuge, 10.0F}) hero->AdjustAbilityGroupsEnablePoints(1, amount);
  EXPECT_EQ(group().currentPointCount, 10);
}

TEST_F(AbilityGroups, PointsEnableAGroupByThemselvesOrUnlockItsInput) {
  // Both groups need 100 points, the default limit. Group 1 turns on by itself when it has them;
  // for group 2 they merely make its key work.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "enableGroupViaPoints": true},
      {"groupID": 2, "enableGroupedAbilitiesOnInput": true, "abilityGroupEnableKey": "G",
       "enableOnInputGroupPointsLimitRequired": true}]})");
  // The first round brings each group to 50 points and the second to 100. In the first round the
  // key must do nothing. In the second, group 2 is still off until the key is pressed, though its
  // points are complete.
  for (const bool full : {false, true}) {
    for (const int groupID : {1, 2}) hero->AdjustAbilityGroupsEnablePoints(groupID, 50);
    Step();
    EXPECT_EQ(group(1).groupEnabled, full);
    EXPECT_FALSE(group(2).groupEnabled);
    Press(KeyCode::G);
    EXPECT_EQ(group(2).groupEnabled, full);
  }
  // Group 1 is on now, and points given to it in that state are not kept: the count reads 0 right
  // after 30 were added.
  hero->AdjustAbilityGroupsEnablePoints(1, 30);
  EXPECT_EQ(group(1).currentPointCount, 0);
}

TEST_F(AbilityGroups, PointsDrainAtOnePaceHoweverOftenTheEntityImports) {
  // An element that defines nothing. Importing it adds no ability or weapon, yet puts the hero
  // through all that an import sets going, which is what could start a second drain.
  auto& nothing = AddElement("Nothing", "{}");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "adjustPointsOverTime": true}]})");
  Respawn();
  Import(nothing);
  Import(nothing);
  // One point goes each second, so after 3.5 seconds 5 has become 2. Had the respawn and the
  // imports each left a drain of their own running, the count would be at 0 by then.
  group().AdjustEnableGroupPoints(5);
  RunFor(3.5);
  EXPECT_EQ(group().currentPointCount, 2);
  RunFor(5);
  EXPECT_EQ(group().currentPointCount, 0);
  // The drain is also what applies the limit. 1.2 seconds is long enough for one of its ticks,
  // which brings 500 down to 100.
  group().AdjustEnableGroupPoints(500);
  RunFor(1.2);
  EXPECT_EQ(group().currentPointCount, 100);
}

TEST_F(AbilityGroups, ATimedGroupStartsLateAndCountsDownOnItsDisplays) {
  const Text& remaining = AddText("Remaining");
  const Text& points = AddText("Points");
  const Slider& bar = AddSlider("Bar");
  // The points text is hidden until the groups' display is shown as selected. The delay of 2 and
  // the duration of 10 make the group last 12 seconds from the enable, while the duration displays
  // count 10 seconds from that same enable.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "abilityGroupEnableDelay": 2, "abilityGroupEnableDuration": 10,
                                 "currentPointCount": 37.9, "groupPointText": "Points", "onlyShowTextWhenSelected": true,
                                 "groupEnableDurationText": "Remaining", "groupEnableDurationSlider": "Bar"}],
      "Abilities": [{"abilityEnabled": false, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})");
  EXPECT_FALSE(points.enabled());
  hero->ShowAbilityGroupsGUI(true);
  Step();
  EXPECT_EQ(points.text, "37/100");

  hero->EnableAbilityGroup(1);
  // At 1.5 seconds the member still waits out the delay, but the displays are already running: 8.5
  // of 10 seconds are left, cut to "8" in the text and 0.85 on the bar.
  RunFor(1.5);
  EXPECT_FALSE(hero->IsAbilityEnabled(0));
  EXPECT_EQ(remaining.text, "8");
  EXPECT_NEAR(bar.fraction(), 0.85, 0.01);
  // At 11.5 seconds the member is still on, though 10 have passed since the enable, because the
  // duration follows the delay. The group ends at 12 seconds, and the next check comes at 12.1.
  RunFor(10);
  EXPECT_TRUE(hero->IsAbilityEnabled(0));
  RunFor(0.6);
  EXPECT_FALSE(hero->IsAbilityEnabled(0));
  EXPECT_EQ(remaining.text, "");
}

// A copy comes with its original's groups on, and each goes off when its original's does.
TEST_F(AbilityGroups, ACopyOfAFighterWithATimedGroupOnHasItsGroupGoOffInTime) {
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "abilityGroupEnableDuration": 4}],
      "Abilities": [{"abilityEnabled": false, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})");
  // The copy is made 1 second into the 4. At 2.5 seconds both groups are on, and at 4.5 both are
  // off. A copy that began its time anew would last until 5 and fail the last check.
  auto& copy = CopyASecondAfterEnabling({1});
  AbilityGroup& copied = *copy.FindAbilityGroup(1);
  // The copy must have a group object of its own. If the two shared one, the original's disable
  // would show on both, and the test would prove nothing about the copy.
  ASSERT_NE(&copied, &group());
  RunFor(1.5);
  ASSERT_TRUE(copied.groupEnabled);
  EXPECT_TRUE(copy.IsAbilityEnabled(0));
  RunFor(2);
  EXPECT_FALSE(group().groupEnabled);
  EXPECT_FALSE(copied.groupEnabled) << "stuck on";
  EXPECT_FALSE(copy.IsAbilityEnabled(0));
}

TEST_F(AbilityGroups, ACopyMadeDuringTheEnableDelayHasItsMembersComeOnInTime) {
  // The ability has no ID in its definition and is found under 0, as in the other tests that ask
  // for ability 0.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "abilityGroupEnableDelay": 2}],
      "Abilities": [{"abilityEnabled": false, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})");
  // The copy is made halfway through the delay of 2 seconds. At 1.5 its member is still off, and
  // at 2.5 it is on. A delay begun anew at the copying would last until 3.
  auto& copy = CopyASecondAfterEnabling({1});
  RunFor(0.5);
  EXPECT_FALSE(copy.IsAbilityEnabled(0));
  RunFor(1);
  EXPECT_TRUE(hero->IsAbilityEnabled(0));
  EXPECT_TRUE(copy.IsAbilityEnabled(0)) << "never comes";
}

TEST_F(AbilityGroups, ACopyMadeWhileAnotherGroupsEnableWaitsToDisableOneHasItGoOffInTime) {
  // Group 2 comes on at once. Group 1 disables it only after its own delay of 2 seconds, so at the
  // moment of copying the disable is still to come.
  AddHero(R"({"AbilityGroups": [
      {"groupID": 1, "abilityGroupEnableDelay": 2, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [2]},
      {"groupID": 2}],
      "Abilities": [{"allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [2]}]})");
  auto& copy = CopyASecondAfterEnabling({2, 1});
  // At 1.5 seconds the copy's group 2 is still on. At 2.5 the delay is over in both heroes, and
  // the copy's group and its member must be off as well.
  RunFor(0.5);
  ASSERT_TRUE(copy.FindAbilityGroup(2)->groupEnabled);
  RunFor(1);
  EXPECT_FALSE(group(2).groupEnabled);
  EXPECT_FALSE(copy.FindAbilityGroup(2)->groupEnabled) << "stuck on";
  EXPECT_FALSE(copy.IsAbilityEnabled(0));
}

TEST_F(AbilityGroups, ACycleOfCascadesStopsUnlessItWaits) {
  // Group 1 disables itself on its enable and enables itself on its disable, with no wait in
  // between, so it would go round without end within a single call. Groups 2 and 3 enable each
  // other too, but a second passes before each turn, and such a cycle may go on.
  AddHero(R"({"AbilityGroups": [
      {"groupID": 1, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [1],
       "enableNewGroupOnDisable": true, "enableGroupOnDisableIDs": [1]},
      {"groupID": 2, "abilityGroupEnableDuration": 1, "enableNewGroupOnDisable": true, "enableGroupOnDisableIDs": [3]},
      {"groupID": 3, "abilityGroupEnableDuration": 1, "enableNewGroupOnDisable": true, "enableGroupOnDisableIDs": [2]}]})");
  hero->EnableAbilityGroup(1);
  // Checked without a step, so the cascade must have ended, with the group off, by the time the
  // enable returns.
  EXPECT_FALSE(group(1).groupEnabled);

  hero->EnableAbilityGroup(2);
  // Half a second puts each check in the middle of a turn. Group 2 is on from 0 to 1 and from 2 to
  // 3 seconds, group 3 from 1 to 2 and from 3 to 4, so group 2 is on in the even turns.
  RunFor(0.5);
  for (int turn = 0; turn < 5; ++turn) {
    EXPECT_EQ(group(2).groupEnabled, turn % 2 == 0);
    EXPECT_NE(group(2).groupEnabled, group(3).groupEnabled);
    RunFor(1);
  }
}

TEST_F(AbilityGroups, TheWeaponThatASetUpEquipsDoesNotUndoTheDisableBeforeIt) {
  // Each group has a duration and a delay, and the weapon enables both whenever it is equipped.
  const auto group = [](int groupID, int disables) {
    return fmt::format(R"({{"groupID": {}, "abilityGroupEnableDelay": 0.1, "abilityGroupEnableDuration": 0.25,
                            "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [{}]}})",
                       groupID, disables);
  };
  const struct {
    const char* what;
    std::string groups;
  } kCases[] = {
      {"a group that disables itself", group(2, 2) + R"(, {"groupID": 3})"},
      {"two groups that disable each other", group(2, 3) + ", " + group(3, 2)},
  };
  for (const auto& [what, groups] : kCases) {
    SCOPED_TRACE(what);
    AddHero(fmt::format(R"({{"AbilityGroups": [{}],
        "Weapons": [{{"weaponID": 1, "enableAbilityGroupsWhenEquipped": true, "enableAbilityGroupIDs": [2, 3]}}]}})",
                        groups));
    hero->EnableAbilityGroup(2);
    RunFor(0.5);
    // The number of running routines shows whether enables and disables feed each other: the
    // delays and durations are so short that half a second holds several rounds. 10 is a ceiling,
    // not an exact count.
    EXPECT_LE(World::TakeCensus().routines, 10);
    // The next case must begin without this hero, whose routines would otherwise enter its census.
    hero->object().Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, TimedDisablesAskedForAtOneMomentComeDueOnce) {
  // Each equip enables every group, group 1 twice, and groups 1 and 3 disable themselves on enabling; so each timed
  // disable leads to more than one new one.
  AddHero(R"({"AbilityGroups": [
      {"groupID": 1, "abilityGroupEnableDuration": 0.75, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [1]},
      {"groupID": 2},
      {"groupID": 3, "abilityGroupEnableDelay": 1.8, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [3]}],
      "Weapons": [{"weaponID": 1, "enableAbilityGroupsWhenEquipped": true, "enableAbilityGroupIDs": [1, 1],
                   "disableAllOtherGroupsNotListed": true, "disableAbilityGroupWhenEquipped": true,
                   "enableAllOtherGroupsNotListed": true}]})");
  hero->EnableAbilityGroup(2);
  RunFor(0.2);
  // The baseline is taken once the first enables have settled into their waits. If each timed
  // disable led to two more, 10 seconds would hold about 13 rounds of 0.75 seconds, and the
  // routines would run into thousands; a growth of 5 leaves room for what happens to be waiting at
  // the moment of the census.
  const int routines = World::TakeCensus().routines;
  RunFor(10);
  EXPECT_LE(World::TakeCensus().routines, routines + 5);
}

TEST_F(AbilityGroups, ImportedMembersJoinAGroupThatIsEnabled) {
  // The group is already on when the element arrives with its ability defined as disabled, so no
  // later enable will turn it on: the import itself has to bring the new member into line.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "enableGroupOnStart": true}]})");
  Import(AddElement("Kit", R"({"ElementAbilities": [{"abilityID": 4, "abilityEnabled": false,
                               "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})"));
  EXPECT_TRUE(hero->IsAbilityEnabled(4));
}

// A respawn copies an element's abilities and weapon afresh from their definitions, which here start the other way.
TEST_F(AbilityGroups, ElementMembersComeBackFromARespawnAsTheirGroupLeftThem) {
  // The group, the abilities and the element's weapon all start in the state opposite to the one
  // tested. So the toggle is a real change, and a member that came back from the respawn as it is
  // defined would fail the check.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "switched on" : "switched off");
    // Each case names its element differently, since the two definitions differ in their starting
    // state and the hero refers to the element by name.
    const std::string kit = on ? "KitOn" : "KitOff";
    AddElement(kit, fmt::format(R"({{
        "ElementAbilities": [{{"name": "Rage", "abilityID": 4, "abilityEnabled": {0},
                              "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}}],
        "ElementWeapon": {{"weaponID": 7, "weaponEnabled": {0}, "allowWeaponGroupAssignment": true,
                          "assignedGroupIDs": [1]}}}})",
                                !on));
    AddHero(fmt::format(R"({{"AbilityGroups": [{{"groupID": 1, "groupEnabled": {0}}}],
        "Abilities": [{{"name": "Own", "abilityID": 5, "abilityEnabled": {0}, "allowAbilityGroupAssignment": true,
                       "assignedAbilityGroupIDs": [1]}}, {{"globalAbilities": "{1}"}}],
        "Weapons": [{{"weaponID": 1}}, {{"globalWeapon": "{1}"}}]}})",
                        !on, kit));
    hero->ToggleAbilityGroup(1, on);
    Step();
    // Makes sure that the toggle reached the element's ability before the respawn; the checks
    // after it would otherwise not show what the respawn did.
    ASSERT_EQ(hero->IsAbilityEnabled(4), on);

    // The hero's own ability 5 is checked beside the element's 4 and 7: all three must agree with
    // the group again, whether or not they were copied afresh.
    Respawn();
    RunFor(2);
    EXPECT_EQ(group().groupEnabled, on);
    EXPECT_EQ(hero->IsAbilityEnabled(5), on);
    EXPECT_EQ(hero->IsAbilityEnabled(4), on);
    EXPECT_EQ(hero->IsWeaponEnabled(7), on);
    hero->object().Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, TimedAestheticsEndByThemselvesEvenWhenTheControllerIsSwitchedOff) {
  SceneObject::CreateTemplate("Glow");
  // The animator parameter is given no type and is read as a float, so its on and off values,
  // written as strings, must be turned into numbers.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDuration": 0.5,
      "abilityGroupEnableAestheticsPositionForwardOffset": 2, "abilityGroupEnableAnimatorParameter": "Pace",
      "abilityGroupEnableAnimatorOnValue": "2", "abilityGroupEnableAnimatorOffValue": "1"}]})");
  const Animator& animator = GiveHeroASkeleton();
  // The pool holds the duration plus 3, rounded up: 0.5 + 3 gives 4.
  EXPECT_EQ(CountInScene("Glow"), 4);
  // Five enables are one more than the pool holds. The fifth graphic must be made on the spot, and
  // none taken back from an earlier enable.
  for (int enable = 0; enable < 5; ++enable) hero->EnableAbilityGroup(1);
  EXPECT_EQ(ShownGlows(), 5);
  EXPECT_THAT(Named("Hero/Glow").position(), IsNear({0, 0, 2}));
  EXPECT_EQ(animator.GetFloat("Pace"), 2);

  // With the controller off, whatever waited on it would stand still. The graphics and the
  // animator value must end all the same, and 3.1 seconds outlast both the graphic's 0.5 and the
  // default time of the animator value.
  hero->SetEnabled(false);
  RunFor(3.1);
  EXPECT_EQ(ShownGlows(), 0);
  EXPECT_EQ(animator.GetFloat("Pace"), 1);
}

TEST_F(AbilityGroups, LastingAestheticsEndWithTheGroup) {
  SceneObject::CreateTemplate("Glow");
  // The graphic has no duration and the animator value has a duration of 0, and both then last
  // until the group is disabled. The graphic also waits half a second before it shows.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDelay": 0.5,
      "abilityGroupEnableAnimatorParameter": "Pose", "abilityGroupEnableAnimatorParameterType": "Bool",
      "abilityGroupEnableAnimatorOnValue": "True", "abilityGroupEnableAnimatorOffValue": "False",
      "abilityGroupEnableAnimatorDuration": 0}]})");
  const Animator& animator = GiveHeroASkeleton();
  // The second enable finds the first one's graphic still up. It must replace it, not add to it,
  // so the count stays at 1.
  for (int enable = 0; enable < 2; ++enable) {
    hero->EnableAbilityGroup(1);
    RunFor(4);
    EXPECT_EQ(ShownGlows(), 1);
    EXPECT_TRUE(animator.GetBool("Pose"));
  }

  // The disable comes while the graphic is still waiting out its delay. It must end that wait too,
  // or the graphic would appear half a second later with no disable left to remove it.
  hero->EnableAbilityGroup(1);
  hero->DisableAbilityGroup(1);
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 0);
  EXPECT_FALSE(animator.GetBool("Pose"));
}

// A respawn or a stun switches the controller off and on, which builds its pools anew; the animator forgets its
// parameters when its object goes.
TEST_F(AbilityGroups, WhatLastsUntilTheDisableComesBackWithAGroupStillOn) {
  SceneObject::CreateTemplate("Glow");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAnimatorParameter": "Pose",
      "abilityGroupEnableAnimatorParameterType": "Bool", "abilityGroupEnableAnimatorOnValue": "True",
      "abilityGroupEnableAnimatorOffValue": "False", "abilityGroupEnableAnimatorDuration": 0}]})");
  const Animator& animator = GiveHeroASkeleton();
  for (const bool controllerAlone : {false, true}) {
    SCOPED_TRACE(controllerAlone ? "the controller alone" : "a respawn");
    hero->EnableAbilityGroup(1);
    RunFor(1);
    SwitchOffAndOn(controllerAlone);
    RunFor(2);
    ASSERT_TRUE(group().groupEnabled);
    // Exactly one: the graphic is neither lost with the old pool nor shown a second time beside a
    // leftover.
    EXPECT_EQ(ShownGlows(), 1);
    EXPECT_TRUE(animator.GetBool("Pose"));

    // The graphic and the pose that came back must still belong to the group, so that this disable
    // can end them. The second case also starts from here, with nothing on show.
    hero->DisableAbilityGroup(1);
    Step();
    EXPECT_EQ(ShownGlows(), 0);
    EXPECT_FALSE(animator.GetBool("Pose"));
  }
}

// Only the group's disable would put it away, and a fighter that has fallen for good never disables it.
TEST_F(AbilityGroups, AGraphicLastingUntilTheDisableOnAnotherObjectGoesWhileItsFighterIsOutOfPlay) {
  SceneObject::CreateTemplate("Glow");
  // The banner is not part of the hero, so switching the hero off does not hide what hangs on it.
  // A graphic on the hero itself would vanish with it and prove nothing.
  const SceneObject& banner = CreateAt("Banner", {3, 0, 3});
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "OnObject",
      "abilityGroupEnablePositionOnObject": "Banner"}]})");
  // With no delay the graphic is up when the hero leaves. With a delay of 1 second the hero leaves
  // after 0.5, and the wait would end while it is away, so the graphic must not appear then
  // either.
  for (const float delay : {0.0F, 1.0F}) {
    SCOPED_TRACE(delay);
    group().abilityGroupEnableAestheticDelay = delay;
    hero->EnableAbilityGroup(1);
    RunFor(delay / 2);
    hero->object().SetActive(false);
    RunFor(1.5);
    EXPECT_EQ(ShownGlows(), 0);

    hero->object().SetActive(true);
    // Two seconds cover the delay of 1, which may have to be waited out again before the graphic
    // is back.
    RunFor(2);
    ASSERT_TRUE(group().groupEnabled);
    EXPECT_EQ(ShownGlows(), 1);
    // The group must also hold the graphic that came back, and it must hang on the banner again;
    // the disable that follows has to find it to put it away.
    ASSERT_TRUE(group().activeEnableAbilitiesGraphic);
    EXPECT_EQ(group().activeEnableAbilitiesGraphic->parent(), &banner);
    hero->DisableAbilityGroup(1);
    RunFor(1.5);
    ASSERT_EQ(ShownGlows(), 0);
  }
}

// A leaving puts away only what lasts until the disable: a timed graphic still waiting out its delay shows for its
// time, as one already shown does.
TEST_F(AbilityGroups, ATimedGraphicWaitingOutItsDelayStillShowsAfterItsFighterFlickersOffAndOn) {
  SceneObject::CreateTemplate("Glow");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDelay": 1,
      "abilityGroupEnableAestheticDuration": 3}]})");
  // The graphic is due 1 second after the enable and lasts 3. The flicker comes at 0.5 seconds,
  // the graphic is up at 1.5, and it is gone at 4.5.
  hero->EnableAbilityGroup(1);
  RunFor(0.5);
  hero->object().SetActive(false);
  hero->object().SetActive(true);
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 1);
  RunFor(3);
  EXPECT_EQ(ShownGlows(), 0);
}

// One whose fighter is still out of play when its delay ends does not show: a fallen fighter enables nothing.
TEST_F(AbilityGroups, ATimedGraphicWaitingOutItsDelayDoesNotShowWhileItsFighterIsOutOfPlay) {
  SceneObject::CreateTemplate("Glow");
  CreateAt("Banner", {3, 0, 3});
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDelay": 1,
      "abilityGroupEnableAestheticDuration": 3, "abilityGroupEnableStartPosition": "OnObject",
      "abilityGroupEnablePositionOnObject": "Banner"}]})");
  // The hero leaves at 0.5 seconds and the delay ends at 1. The check at 1.5 would find a graphic
  // that had appeared, as it would last 3 seconds and the banner stays active.
  hero->EnableAbilityGroup(1);
  RunFor(0.5);
  hero->object().SetActive(false);
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 0) << "on the banner for a fighter that has left";
}

// As a stun does: the pools are built anew as the controller comes back on.
TEST_F(AbilityGroups, ATimedGraphicKeepsItsTimeAcrossASwitchOffAndOn) {
  SceneObject::CreateTemplate("Glow");
  SceneObject::CreateTemplate("Spark");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDuration": 3},
      {"groupID": 2, "enableGroupOnStart": true, "useAbilityGroupEnableAesthetics": true,
       "abilityGroupEnableGraphic": "Spark", "abilityGroupEnableAestheticDuration": 3}]})");
  hero->EnableAbilityGroup(1);
  RunFor(1);
  // Off and on again with no step between, 1 second into the graphic's 3. The graphic is still up
  // at 2.5 seconds and gone at 3.5, so the switch neither cuts its time short nor adds to it.
  hero->SetEnabled(false);
  hero->SetEnabled(true);
  Step();
  EXPECT_EQ(Scene::FindAll("Spark").size(), 1U) << "an enable at the start shows its graphic afresh";
  RunFor(1.5);
  EXPECT_EQ(ShownGlows(), 1);
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 0);
  // A duration of 3 makes a pool of 6. A seventh would be the graphic that was on show at the
  // switch: it belongs to the old pool, so when its time is up it is to be destroyed, not kept.
  EXPECT_EQ(CountInScene("Glow"), 6) << "the graphic of the emptied pool goes once it is back";

  hero->EnableAbilityGroup(1);
  RunFor(1);
  Import(AddElement("Nothing", "{}"));
  RunFor(0.5);
  EXPECT_EQ(ShownGlows(), 1) << "an import enables the group again, and shows its graphic anew";
}

TEST_F(AbilityGroups, ALoadThatFindsAGroupOffEndsItsAesthetics) {
  SceneObject::CreateTemplate("Glow");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAnimatorParameter": "Pose",
      "abilityGroupEnableAnimatorParameterType": "Bool", "abilityGroupEnableAnimatorOnValue": "True",
      "abilityGroupEnableAnimatorOffValue": "False", "abilityGroupEnableAnimatorDuration": 0},
      {"groupID": 2, "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Glow",
       "abilityGroupEnableAestheticDuration": 5}]})");
  const Animator& animator = GiveHeroASkeleton();
  // Saved while both groups are off, so the load has to turn off two groups that have come on
  // since.
  const std::string save = engine::ToJson(*hero);
  hero->EnableAbilityGroup(1);
  hero->EnableAbilityGroup(2);
  RunFor(1);
  ASSERT_TRUE(animator.GetBool("Pose"));
  ASSERT_EQ(ShownGlows(), 2);

  // Group 2's graphic has 4 of its 5 seconds left and would still be up at the check 1 second
  // later. So it is the load that ends it, not its timer.
  Load(save);
  RunFor(1);
  EXPECT_FALSE(group(1).groupEnabled);
  EXPECT_FALSE(group(2).groupEnabled);
  EXPECT_EQ(ShownGlows(), 0);
  EXPECT_FALSE(animator.GetBool("Pose"));
}

// A graphic still waiting out its delay belongs to the enable that the load or the reload replaces.
TEST_F(AbilityGroups, AGraphicStillWaitingOutItsDelayIsNotShownAfterALoadOrAnImport) {
  SceneObject::CreateTemplate("Glow");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableAestheticDelay": 1,
      "abilityGroupEnableAestheticDuration": 5}]})");
  const std::string save = engine::ToJson(*hero);
  hero->EnableAbilityGroup(1);
  RunFor(0.5);
  // Loaded halfway through the delay, with a save in which the group is off. The old wait would
  // end half a second later, and its graphic would then stand for 5 seconds, well past the check.
  Load(save);
  RunFor(1);
  ASSERT_FALSE(group().groupEnabled);
  EXPECT_EQ(ShownGlows(), 0) << "the load found the group off";

  hero->EnableAbilityGroup(1);
  RunFor(0.5);
  // The import enables the group again, and that enable starts a delay of its own. Had the first
  // enable's wait lived on, both graphics would be up by the check and the count would be 2.
  Import(AddElement("Nothing", "{}"));
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 1) << "the import's enable alone shows one";
}

TEST_F(AbilityGroups, EnableGraphicsAreMadeAheadForTheirDurationPlusThree) {
  SceneObject::CreateTemplate("Spark");
  std::string groups;
  // The durations are strings because they are pasted into the JSON as they stand. The pool sizes
  // follow from them: 2.5 + 3 is 5.5 and rounds up to 6, 0 gives 3, 1 gives 4, and -3 gives none.
  for (const auto& [id, duration] : {std::pair(1, "2.5"), {2, "0"}, {3, "1"}, {4, "-3"}}) {
    SceneObject::CreateTemplate(fmt::format("Glow{}", id));
    groups += fmt::format(R"({}{{"groupID": {}, "useAbilityGroupEnableAesthetics": true,
        "abilityGroupEnableGraphic": "Glow{}", "abilityGroupEnableAestheticDuration": {}{}}})",
                          groups.empty() ? "" : ",", id, id, duration,
                          id == 2 ? R"(, "abilityGroupEnableSubGraphic": "Spark")" : "");
  }
  AddHero(fmt::format(R"({{"AbilityGroups": [{}]}})", groups));
  EXPECT_EQ(CountInScene("Glow1"), 6);
  EXPECT_EQ(CountInScene("Glow2"), 3);
  // Searches the pooled copies too, which are not on show. The three sub-graphics are made
  // together with the three copies of Glow2, each under one of them.
  const ObjectList sparks = Scene::FindAll("Spark", engine::Among::Scenes);
  ASSERT_EQ(sparks.size(), 3U);
  for (const ObjectHandle& spark : sparks) EXPECT_EQ(spark->parent()->name(), "Glow2");
  EXPECT_EQ(CountInScene("Glow3"), 4);
  EXPECT_EQ(CountInScene("Glow4"), 0);
  // An empty pool does not keep the graphic from being shown: one is made when the enable asks for
  // it.
  hero->EnableAbilityGroup(4);
  Step();
  EXPECT_EQ(CountInScene("Glow4"), 1);
}

TEST_F(AbilityGroups, WithoutATargetTheGraphicSitsOnTheEntityAsItIsTurned) {
  SceneObject::CreateTemplate("Glow");
  // The graphic is to start at the target, but the hero has none. Both offsets are set so that the
  // test can tell whether they count in that case.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "Target",
      "abilityGroupEnableAestheticsPositionForwardOffset": 2, "abilityGroupEnableAestheticsPositionOffset": [0, 1, 0],
      "abilityGroupEnableAnimatorParameter": "Pose", "abilityGroupEnableAnimatorParameterType": "Bool",
      "abilityGroupEnableAnimatorOnValue": "true", "abilityGroupEnableAnimatorOffValue": "False"}]})");
  const Animator& animator = GiveHeroASkeleton();
  // A quarter turn makes the hero face along +x. With the offsets the graphic would stand at (5,
  // 1, 0); it is expected at the hero's own (3, 0, 0), turned as the hero is.
  hero->object().SetPositionAndRotation({3, 0, 0}, Quaternion::FromEuler({0, 90, 0}));
  hero->EnableAbilityGroup(1);
  Step();
  const SceneObject& glow = Named("Hero/Glow");
  EXPECT_THAT(glow.position(), IsNear({3, 0, 0}));
  EXPECT_THAT(glow.forward(), IsNear(Vector3::Right()));
  // "true" in lower case still sets the parameter, but it is not the spelling asked for, and the
  // message about True/False values is logged.
  EXPECT_TRUE(animator.GetBool("Pose"));
  EXPECT_THAT(infoLines(), testing::Contains("Animation unable to start for Boolean type - Make sure on and off are "
                                             "True/False values"));
}

// The graphic hangs on the target while it shows, and a copy of the target comes with a copy of it, which no group
// holds.
TEST_F(AbilityGroups, ACopyOfTheTargetThatTheGraphicHangsOnWearsNoneOfIt) {
  SceneObject::CreateTemplate("Glow");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "Target"}]})");
  SceneObject& prey = AddTarget("Prey", {0, 0, 5}).object();
  // Walks the inactive parts as well and then keeps the graphics that are active in the hierarchy,
  // so a copy that is merely switched off counts as not worn.
  const auto glows = [](const SceneObject& entity) {
    return std::ranges::count_if(entity.SelfAndDescendants(engine::Include::Inactive), [](const ObjectHandle& part) {
      return part->name() == "Glow" && part->activeInHierarchy();
    });
  };
  // 0 lasts until the disable, and 1 ends by its own timer. Neither of these ends reaches the
  // graphic on the copied target, so that one has to go without them.
  for (const float duration : {0.0F, 1.0F}) {
    SCOPED_TRACE(duration);
    group().abilityGroupEnableAestheticDuration = duration;
    hero->SetTarget(prey, false, false, false);
    hero->EnableAbilityGroup(1);
    Step();
    ASSERT_EQ(glows(prey), 1);
    SceneObject& copy = prey.Instantiate({5, 0, 5}, {});
    RunFor(0.5);
    EXPECT_EQ(glows(copy), 0);
    hero->DisableAbilityGroup(1);
    // Long enough for the timed graphic to end as well: by now 2 seconds have passed since its
    // enable.
    RunFor(1.5);
    EXPECT_EQ(glows(copy), 0);
    EXPECT_EQ(glows(prey), 0);
  }
}

// A setting can name a template as the object to show a graphic on. Were the copies put inside it, each later copy of
// that template would carry them all, and one that is itself shown there would double with each showing.
TEST_F(AbilityGroups, AGraphicShownOnATemplateStaysOutOfIt) {
  SceneObject::CreateTemplate("Glow");
  const SceneObject& stand = SceneObject::CreateTemplate("Stand");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "OnObject",
      "abilityGroupEnablePositionOnObject": "Stand", "abilityGroupEnableAestheticDuration": 0.5}]})");
  // Three rounds, because the harm would build up: copies left in the template would be carried
  // along by the next ones.
  for (int enable = 0; enable < 3; ++enable) {
    hero->EnableAbilityGroup(1);
    RunFor(1);
    hero->DisableAbilityGroup(1);
  }
  EXPECT_THAT(stand.children(), testing::IsEmpty());
  // Each problem logged must be this one. The check for an empty list is needed beside it, since
  // Each holds for an empty list too.
  EXPECT_THAT(TakeProblems(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                             testing::Each(testing::HasSubstr("\"Stand\" is a template"))));
}

// The graphic is switched on under an object that is itself off; its timer still hands it back, or the pool would lose
// it for good once the object is switched on.
TEST_F(AbilityGroups, ATimedGraphicShownUnderAnInactiveObjectIsStillHandedBack) {
  SceneObject::CreateTemplate("Glow");
  SceneObject& stand = SceneObject::Create("Stand");
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
      "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "OnObject",
      "abilityGroupEnablePositionOnObject": "Stand", "abilityGroupEnableAestheticDuration": 0.5}]})");
  // Under an inactive object the graphic is not active in the hierarchy, whatever its own switch
  // says. So the test counts the stand's children, not the graphics on show.
  stand.SetActive(false);
  hero->EnableAbilityGroup(1);
  Step();
  ASSERT_THAT(stand.children(), testing::SizeIs(1));
  // Switched on again before the half second is up, so that a graphic which its timer failed to
  // take back would be visible to the count.
  stand.SetActive(true);
  RunFor(1);
  EXPECT_EQ(ShownGlows(), 0);
}

// A graphic under an object that is off counts as free, so the next enable may hand it out again while the timer of
// its first showing still runs, whether the object was off before that showing or went off during it.
TEST_F(AbilityGroups, ATimedGraphicHandedOutAgainKeepsItsWholeTime) {
  SceneObject::CreateTemplate("Glow");
  for (const bool offBeforeTheShowing : {true, false}) {
    SCOPED_TRACE(offBeforeTheShowing ? "off before the first showing" : "off during it");
    SceneObject& stand = SceneObject::Create("Stand");
    AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
        "abilityGroupEnableGraphic": "Glow", "abilityGroupEnableStartPosition": "OnObject",
        "abilityGroupEnablePositionOnObject": "Stand", "abilityGroupEnableAestheticDuration": 0.5}]})");
    if (offBeforeTheShowing) stand.SetActive(false);
    hero->EnableAbilityGroup(1);
    Step();
    ASSERT_THAT(stand.children(), testing::SizeIs(1));
    // The first showing would end at 0.5 seconds. The second begins at 0.3, with the stand off so
    // that the graphic counts as free, and ends at 0.8. The checks at 0.6 and 0.9 lie just after
    // each of those ends.
    RunFor(0.3);
    stand.SetActive(false);
    // The setting finds its object by name. Renaming the old stand makes the next enable find the
    // new one, and the children of the two then tell where the graphic went.
    stand.SetName("OldStand");
    SceneObject& other = SceneObject::Create("Stand");
    hero->EnableAbilityGroup(1);
    Step();
    ASSERT_THAT(other.children(), testing::SizeIs(1));
    EXPECT_THAT(stand.children(), testing::IsEmpty()) << "the same graphic is handed out again";
    RunFor(0.3);
    EXPECT_EQ(ShownGlows(), 1) << "the first showing's timer took back the second";
    RunFor(0.3);
    EXPECT_EQ(ShownGlows(), 0);
    hero->object().Destroy();
    stand.Destroy();
    other.Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, TheDisplaysShowTheTruncatedCountAndTheTimeLeftFromTheEnable) {
  const Text& remaining = AddText("Remaining");
  const Text& points = AddText("Points");
  // The count starts above its limit and stays there, since nothing adjusts it over time. The
  // display cuts the count to 37 but shows the limit with its fraction.
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "abilityGroupEnableDelay": 2, "abilityGroupEnableDuration": 10,
      "currentPointCount": 37.9, "groupPointLimit": 12.5, "groupPointText": "Points",
      "groupEnableDurationText": "Remaining"}]})");
  // Without onlyShowTextWhenSelected the points are shown even when the groups' display is not
  // selected.
  hero->ShowAbilityGroupsGUI(false);
  Step();
  EXPECT_TRUE(points.enabled());
  EXPECT_EQ(points.text, "37/12.5");

  hero->EnableAbilityGroup(1);
  Step();
  EXPECT_EQ(remaining.text, "9");
  // The time shown is 10 minus the time since the enable, cut towards zero, and the group lasts 12
  // seconds because of its delay. The waits add up: at 9.5 seconds 0.5 is left, "0"; at 10.5 it is
  // -0.5, still "0"; at 11.5 it is -1.5, "-1"; at 12.5 the group is off and the text is empty.
  for (const auto& [wait, shown] : {std::pair(9.5, "0"), {1, "0"}, {1, "-1"}, {1, ""}}) {
    RunFor(wait);
    EXPECT_EQ(remaining.text, shown) << wait;
  }
}

// The duration counts from the start of the clip, after its delay.
TEST_F(AbilityGroups, TheEnableClipPlaysForItsDuration) {
  const Handle<AnimationClip> roar(&engine::ClipMaker("Roar", 5).Hold("Head", 30).Create());
  // The second case has a delay longer than its duration. The clip runs from 1.5 to 2.5 seconds:
  // it is found running at 2 and gone at 3. Were the duration counted from the enable, it would be
  // over before the clip began.
  const struct { float delay, duration; } kCases[] = {{0, 2}, {1.5F, 1}};
  for (const auto& [delay, duration] : kCases) {
    SCOPED_TRACE(delay);
    AddHero(fmt::format(R"({{"AbilityGroups": [{{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
        "abilityGroupEnableAnimationRunnerClip": "Roar", "abilityGroupEnableAnimationRunnerClipDelay": {},
        "abilityGroupEnableAnimationRunnerClipDuration": {}}}]}})",
                        delay, duration));
    GiveHeroASkeleton();
    hero->EnableAbilityGroup(1);
    RunFor(delay + duration / 2);
    EXPECT_TRUE(hero->meEntity->animationRunner()->IsAnimationRunning(roar));
    RunFor(duration / 2 + 0.5);
    EXPECT_FALSE(hero->meEntity->animationRunner()->animationClip);
    hero->object().Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, ADisableDuringTheEnableDelayKeepsMembersOff) {
  AddHero(R"({
      "AbilityGroups": [{"groupID": 1, "groupName": "Rage", "disableGroupOnStart": true, "abilityGroupEnableDelay": 2}],
      "Abilities": [{"name": "Member", "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]},
                    {"name": "Apart"}]})");
  ASSERT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Apart"));
  hero->ToggleAbilityGroup("Rage", true);
  RunFor(0.5);
  // Half a second into a delay of 2. By the check at 3.5 seconds the delay would have run out, and
  // a wait that survived the disable would have turned the member on.
  hero->ToggleAbilityGroup("Rage", false);
  RunFor(3);
  EXPECT_FALSE(hero->FindAbilityGroup(1)->groupEnabled);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Apart"));
}

TEST_F(AbilityGroups, ALoadBringsBackGroupsAsTheyWereSaved) {
  // Group 1 is saved on. The reload turns it off and on again, which must reach neither group 2 nor the weapon.
  const struct {
    const char* what;
    const char* group1;
    bool group2On;
  } kCases[] = {
      {"a disable that enables another group", R"("enableNewGroupOnDisable": true, "enableGroupOnDisableIDs": [2])",
       false},
      {"an enable that disables another group", R"("disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [2])",
       true},
      {"a disable that equips a weapon", R"("equipWeaponOnDisable": true, "equipWeaponOnDisableID": 2)", false},
      {"an enable that equips a weapon, put away since", R"("equipWeaponOnEnable": true, "equipWeaponOnEnableID": 2)",
       false},
  };
  for (const auto& [what, group1, group2On] : kCases) {
    SCOPED_TRACE(what);
    AddHero(fmt::format(R"({{"AbilityGroups": [{{"groupID": 1, "enableGroupOnStart": true, {}}},
                                               {{"groupID": 2, "disableGroupOnStart": true}}],
        "Abilities": [{{"name": "Two", "abilityID": 1, "allowAbilityGroupAssignment": true,
                       "assignedAbilityGroupIDs": [2]}}],
        "Weapons": [{{"weaponID": 1}}, {{"weaponID": 2}}]}})",
                        group1));
    // Group 2 starts disabled, and in this case it must be on beside group 1 at the save. It is
    // enabled afterwards by hand, so that a repeated enable of group 1 would visibly turn it off.
    if (group2On) hero->EnableAbilityGroup(2);
    RunFor(1.5);
    // Where the start itself brought out weapon 2, weapon 1 is equipped again. The save then holds
    // an enable whose weapon is no longer in hand, and the reload must not bring that weapon back.
    if (hero->currentEquippedWeaponID != 1) Tarq_Utilities::RunOnHost(hero->EquipWeapon(1, true));
    RunFor(1.5);
    // These three pin down the state that goes into the save. The checks after the load ask for
    // the same values.
    ASSERT_TRUE(group(1).groupEnabled);
    ASSERT_EQ(group(2).groupEnabled, group2On);
    ASSERT_EQ(hero->currentEquippedWeaponID, 1);

    Load(engine::ToJson(*hero));
    RunFor(2);
    EXPECT_TRUE(group(1).groupEnabled);
    EXPECT_EQ(group(2).groupEnabled, group2On);
    EXPECT_EQ(hero->IsAbilityEnabled(1), group2On);
    EXPECT_EQ(hero->currentEquippedWeaponID, 1);
    hero->object().Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, AnEnableStillWaitingOnItsAestheticsDoesNotFinishAfterALoadOrADisable) {
  for (const bool byLoad : {true, false}) {
    SCOPED_TRACE(byLoad ? "load" : "disable");
    Restart();
    AddGround();
    // The enable waits 2 seconds on the animator's duration before it equips weapon 2. That leaves
    // time to interrupt it after half a second.
    AddHero(R"({"AbilityGroups": [{"groupID": 1, "useAbilityGroupEnableAesthetics": true,
                                   "abilityGroupEnableAnimatorDuration": 2, "equipWeaponOnEnable": true,
                                   "equipWeaponOnEnableID": 2}],
        "Abilities": [{"name": "Member", "abilityID": 1, "abilityEnabled": false, "allowAbilityGroupAssignment": true,
                       "assignedAbilityGroupIDs": [1]}],
        "Weapons": [{"weaponID": 1}, {"weaponID": 2}]})");
    const std::string save = engine::ToJson(*hero);
    hero->ToggleAbilityGroup(1, true);
    RunFor(0.5);
    if (byLoad) {
      Load(save);
    } else {
      hero->DisableAbilityGroup(1);
    }
    RunFor(1);
    ASSERT_FALSE(group().groupEnabled);
    ASSERT_EQ(hero->currentEquippedWeaponID, 1);
    // By now 4.5 seconds have passed since the enable, well beyond the 2 that it waits. An enable
    // that had gone on in spite of the interruption would have equipped weapon 2 and turned the
    // member on.
    RunFor(3);
    EXPECT_EQ(hero->currentEquippedWeaponID, 1);
    EXPECT_FALSE(hero->IsAbilityEnabled(1));
  }
}

TEST_F(AbilityGroups, PointsEnableAGroupOnlyWhileItIsOffWhateverTheLimit) {
  // With a limit of 0 even a count of 0 is enough, so the condition holds all the time. Without a
  // look at whether the group is already on, it would be enabled over and over.
  for (const int limit : {100, 0}) {
    SCOPED_TRACE(limit);
    AddHero(fmt::format(R"({{"activateCurrentScrollAbilityKey": "F",
        "AbilityGroups": [{{"groupID": 1, "enableGroupViaPoints": true, "groupPointLimit": {}}}],
        "Abilities": [{{"name": "A", "abilityID": 1, "scrollAbility": true, "scrollSwapDuration": 0.5,
                       "abilityActivationRaiseEvent": true, "scrollSetUnsetRaiseEvent": true}}]}})",
                        limit));
    int sets = 0;
    // Adding the bool counts the sets and leaves out the unsets. The callback refers to a local of
    // this round, so the hero that holds it must be destroyed before the round ends.
    hero->onScrollAbilitySetAndUnset.Subscribe(*hero, [&sets](int, const std::string&, bool set) { sets += set; });
    RunFor(3);
    EXPECT_LT(sets, 5);
    // Drops whatever was recorded before the key press, so that the list holds just what the key
    // activated.
    activated.clear();
    Press(KeyCode::F);
    EXPECT_THAT(activated, ElementsAre("A"));
    hero->object().Destroy();
    Step();
  }
}

TEST_F(AbilityGroups, ADeletedGroupNeitherDisablesLaterNorCountsPoints) {
  AddHero(R"({"AbilityGroups": [{"groupID": 1, "disableGroupOnStart": true, "abilityGroupEnableDuration": 1},
      {"groupID": 2, "groupName": "Count", "currentPointCount": 5, "adjustPointsOverTime": true}],
      "Abilities": [{"name": "Member", "abilityID": 1, "allowAbilityGroupAssignment": true,
                     "assignedAbilityGroupIDs": [1]}]})");
  hero->EnableAbilityGroup(1);
  Step();
  ASSERT_TRUE(hero->IsAbilityEnabled(1));
  // Holds the group beyond its deletion. It can no longer be found through the hero, yet its count
  // must still be readable to show that it stands still.
  const AbilityGroupPtr counting = hero->FindAbilityGroup(2);
  const float points = counting->currentPointCount;
  hero->DeleteAbilityGroup(1);
  hero->DeleteAbilityGroup("Count");
  // Long enough for both leftovers to show: the disable of group 1 would come due after 1 second,
  // and the drain of the other would have taken a point by then.
  RunFor(2);
  EXPECT_TRUE(hero->IsAbilityEnabled(1));
  EXPECT_EQ(counting->currentPointCount, points);
}

TEST_F(AbilityGroups, AnAbilityEnabledForATimeIsDisabledWhenItIsUpWhateverCameBetween) {
  // The interruptions are functions that take the fixture, because they need its hero and its
  // helpers. "nothing" is the plain case against which the others are held.
  const std::pair<const char*, std::function<void(AbilityGroups&)>> cases[] = {
      {"nothing", [](AbilityGroups&) {}},
      {"switched off and on",
       [](AbilityGroups& t) {
         t.hero->SetEnabled(false);
         t.Step();
         t.hero->SetEnabled(true);
       }},
      {"respawn", [](AbilityGroups& t) { t.Respawn(); }},
      {"load", [](AbilityGroups& t) { t.Load(engine::ToJson(*t.hero)); }},
  };
  for (const auto& [what, interrupt] : cases) {
    SCOPED_TRACE(what);
    AddHero(R"({"Abilities": [{"name": "Brief", "abilityID": 7, "abilityEnabled": false, "enableDuration": 2}]})");
    hero->EnableAbility(7);
    Step();
    EXPECT_TRUE(hero->IsAbilityEnabled(7));
    // The interruption comes about 0.5 seconds into the 2. The ability must still be on after 1.5
    // seconds and off after 2.5, whichever interruption it was.
    RunFor(0.5);
    interrupt(*this);
    RunFor(1);
    EXPECT_TRUE(hero->IsAbilityEnabled(7)) << "disabled before its time was up";
    RunFor(1);
    EXPECT_FALSE(hero->IsAbilityEnabled(7));
    hero->object().Destroy();
    Step();
  }
  // The timer outlives the fighter, and finds nothing to disable when it is up.
  AddHero(R"({"Abilities": [{"name": "Brief", "abilityID": 7, "abilityEnabled": false, "enableDuration": 2,
                             "scrollAbility": true}]})");
  hero->EnableAbility(7);
  RunFor(0.5);
  hero->object().Destroy();
  // Carries the scene past the 2 seconds at which the timer comes due. There is no expectation:
  // the test asks that the timer run out without trouble although its fighter is gone.
  RunFor(2);
}

TEST_F(AbilityGroups, ALoadedTimedEnableEndsAgainButNotBeforeANewerOne) {
  // 8 starts enabled and no enable has timed it, so a load leaves it for good.
  AddHero(R"({"Abilities": [{"name": "Brief", "abilityID": 7, "abilityEnabled": false, "enableDuration": 2},
                            {"name": "Standing", "abilityID": 8, "enableDuration": 1}]})");
  hero->EnableAbility(7);
  Step();
  RunFor(0.5);
  // Saved half a second into the 2 seconds of ability 7, so the save holds it both as enabled and
  // as timed.
  const std::string save = engine::ToJson(*hero);
  RunFor(2);
  ASSERT_FALSE(hero->IsAbilityEnabled(7));

  // Saved with time left, loaded once its time had run out: it has its whole time again.
  Load(save);
  RunFor(1.5);
  EXPECT_TRUE(hero->IsAbilityEnabled(7));
  RunFor(0.6);
  EXPECT_FALSE(hero->IsAbilityEnabled(7)) << "a loaded enable stayed for good";

  // Loaded twice in a row: the second load's time is whole, whatever the first one's wait does.
  Load(save);
  // The first load's time would be up 2 seconds after it, and the second load's 3 seconds after
  // the first. The checks come at 2.5 and at 3.1, one after each of those moments.
  RunFor(1);
  Load(save);
  RunFor(1.5);
  EXPECT_TRUE(hero->IsAbilityEnabled(7)) << "the first load's wait ended the second load's enable";
  RunFor(0.6);
  EXPECT_FALSE(hero->IsAbilityEnabled(7));

  // Loaded within its time, then enabled again: only the newer enable's time counts.
  hero->EnableAbility(7);
  // Counted from the first enable, its time is up at 2 seconds. The newer enable comes at 1.5 and
  // lasts until 3.5. The ability must be on at 2.5 and off at 3.6.
  RunFor(0.5);
  Load(engine::ToJson(*hero));
  RunFor(1);
  hero->EnableAbility(7);
  RunFor(1);
  EXPECT_TRUE(hero->IsAbilityEnabled(7)) << "the earlier enable's time took back the later one";
  RunFor(1.1);
  EXPECT_FALSE(hero->IsAbilityEnabled(7));
  // Ability 8 has a duration of 1 second and has been on for far longer. The duration in a
  // definition counts from an enable, and this ability has had none.
  EXPECT_TRUE(hero->IsAbilityEnabled(8));
}

// 8 is saved enabled, and no enable had timed it then: a timed enable since, over or still waiting at the load, does
// not reach into the load. A save that holds no word on timing, as older ones, holds no timed enable either.
TEST_F(AbilityGroups, ALoadedEnableIsTimedOnlyIfTheSaveHeldItTimed) {
  AddHero(R"({"Abilities": [{"name": "Brief", "abilityID": 7, "abilityEnabled": false, "enableDuration": 2},
                            {"name": "Standing", "abilityID": 8, "enableDuration": 1}]})");
  const std::string save = engine::ToJson(*hero);
  for (const bool over : {true, false}) {
    SCOPED_TRACE(over ? "timed enable over" : "timed enable waiting");
    // Disabled first, so that the enable is a real change and starts the ability's 1 second. After
    // 1.5 seconds that time is over and the ability is off; after 0.5 it is still waiting when the
    // load comes.
    hero->DisableAbility(8);
    hero->EnableAbility(8);
    RunFor(over ? 1.5 : 0.5);
    ASSERT_EQ(hero->IsAbilityEnabled(8), !over);
    Load(save);
    // In the waiting case the old timer would come due half a second after the load, so 2 seconds
    // are enough to show whether it still reaches the ability.
    RunFor(2);
    EXPECT_TRUE(hero->IsAbilityEnabled(8)) << "a timed enable after the save ended the loaded one";
  }

  hero->EnableAbility(7);
  RunFor(0.5);
  const std::string timed = engine::ToJson(*hero);
  // Makes an older save out of a new one by cutting out the entry that says whether a timed enable
  // is running, together with the comma after it.
  const std::string older =
      std::regex_replace(timed, std::regex(R"("abilityTimedEnableRunning": *(true|false),?)"), "");
  // Guards the pattern: were the entry renamed, nothing would be cut, and the test would load an
  // ordinary save.
  ASSERT_LT(older.size(), timed.size());
  Load(older);
  // Longer than the ability's 2 seconds. A load that took the missing entry for a timed enable
  // would have turned it off by now.
  RunFor(3);
  EXPECT_TRUE(hero->IsAbilityEnabled(7)) << "an older save's enable was timed";
}

}  // namespace
}  // namespace tarq
