/*
 * Drives a hero through key presses, direct calls and simulated time, then checks which scroll
 * ability is current, which ones are taken out or put away, and which one fires. The fixtures
 * build the hero from JSON and subscribe to its set and unset event, which fills `changes` with
 * entries such as "-A" and "+B"; activations are read from `activated`. Both lists grow until a
 * test empties them, so a test clears them just before the step it judges. Swaps, weapon draws and
 * switches of the idle stance take time, so most checks follow a RunFor long enough for them to
 * end.
 */
#include "engine/ui/image.h"
#include "hero_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A hero with a weapon, "Blade", and five abilities of which only A, B and C can be scrolled to:
// Plain is no scroll ability and Locked starts disabled. The member `spells` is initialised before
// the constructor body runs, so the element exists by the time the hero's settings name it.
class ScrollAbilities : public HeroTest {
 public:
  ScrollAbilities() {
    SceneObject::CreateTemplate("Blade");
    // The events are switched on in the element's records before the hero is built from them;
    // without them the two lists that the tests read would stay empty.
    for (const AbilityPtr& ability : spells.ElementAbilities) {
      ability->abilityActivationRaiseEvent = ability->scrollSetUnsetRaiseEvent = true;
    }
    AddHero(R"({"nextScrollKey": "N", "previousScrollKey": "P", "activateCurrentScrollAbilityKey": "F",
                "Abilities": [{"globalAbilities": "Spells"}],
                "Weapons": [{"weaponGraphics": [{"weaponObjMainGraphic": "Blade", "weaponEnabledPositionOnObject": "Hero"}]}]})");
    // Subscribed after AddHero has returned. The sign comes first, so one list shows both the
    // direction and the order of the reports.
    hero->onScrollAbilitySetAndUnset.Subscribe(
        *hero, [this](int, const std::string& name, bool set) { changes.push_back((set ? "+" : "-") + name); });
  }

  // Dereferences the current ability unchecked, so it may be called only while there is one. Tests
  // that can be left without one ask CurrentScrollAbility() instead.
  std::string current() const { return hero->CurrentScrollAbility()->name; }
  // Looks the blade up by name in the scene. The template made in the constructor does not count
  // as a find, so this is true only for a blade that has been brought out.
  static bool bladeIsOut() { return static_cast<bool>(Scene::Find("Blade")); }

  /// Whether the shared input fires the current scroll ability, once any swap is over.
  bool Fires() {
    // The wait comes before the press because a swap may still be running. Comparing the whole
    // list makes the result false when nothing fires, when another ability fires and when the
    // current one fires twice. Earlier entries in `activated` are lost.
    RunFor(2.5);
    activated.clear();
    Press(KeyCode::F);
    return activated == TextList{current()};
  }

  Tarq_GlobalElement& spells = AddElement("Spells", R"({"ElementAbilities": [
      {"name": "A", "abilityID": 1, "scrollAbility": true},
      {"name": "Plain", "abilityID": 2, "key": "G"},
      {"name": "B", "abilityID": 3, "scrollAbility": true, "scrollQuickKey": "Q"},
      {"name": "C", "abilityID": 4, "scrollAbility": true},
      {"name": "Locked", "abilityID": 5, "scrollAbility": true, "abilityEnabled": false}]})");
  TextList changes;
};

using IdleStance = ScrollAbilities;

using BeforeTheFirstEntry = HeroTest;

TEST_F(BeforeTheFirstEntry, AbilitiesSwitchedBeforeTheFighterFirstComesIntoPlayAreAsSwitchedOnItsEntry) {
  AddHero(R"({"Abilities": [{"name": "A", "abilityID": 1, "scrollAbility": true},
                            {"name": "B", "abilityID": 3, "scrollAbility": true},
                            {"name": "Locked", "abilityID": 5, "scrollAbility": true, "abilityEnabled": false}]})");
  // The object is switched off before it is copied so that the copy starts inactive too and has
  // not yet been in play when its abilities are switched.
  hero->object().SetActive(false);
  SceneObject& copy = hero->object().Instantiate();
  const EntityPtr waiting = Tarq_Utilities::GetStaticTarqEntity(copy);
  waiting->DisableAbility(1);
  waiting->EnableAbility(5);
  copy.SetActive(true);
  RunFor(1);
  EXPECT_FALSE(waiting->IsAbilityEnabled(1));
  EXPECT_TRUE(waiting->IsAbilityEnabled(5));
  // A comes first in the list but was disabled while waiting, so the choice made on entry has to
  // pass over it and land on B.
  EXPECT_EQ(waiting->currentScrollAbility()->name, "B");
}

TEST_F(BeforeTheFirstEntry, AnAbilitysEffectsAppliedByAFighterNotYetInPlayComeFromThatFighter) {
  AddHero(R"({"Abilities": [{"name": "Jolt", "abilityID": 1,
    "effects": [{"effectName": "AdjustHealth", "potency": -10}]}]})");
  Tarq_StateManager& target = AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 100})");
  hero->object().SetActive(false);
  SceneObject& copy = hero->object().Instantiate();
  // The call is made on the inactive copy, yet the effect must still run: 100 health with a
  // potency of -10 leaves 90.
  Tarq_Utilities::GetStaticTarqEntity(copy)->ApplyEffectsFromAbility(1, &target.object(), false);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(HealthOf("Target"), 90);
}

TEST_F(BeforeTheFirstEntry, AFighterNotYetInPlayGivesItsAbilitysDetails) {
  AddHero(R"({"Abilities": [{"name": "Jolt", "abilityID": 1, "abilityRecast": 4}]})");
  hero->object().SetActive(false);
  const EntityPtr waiting = Tarq_Utilities::GetStaticTarqEntity(hero->object().Instantiate());
  EXPECT_EQ(waiting->GetAbilityDetails(1)["Recast"], "4");
  EXPECT_EQ(waiting->GetAbilityDetails("Jolt")["Name"], "Jolt");
}

TEST_F(BeforeTheFirstEntry, AFighterHearsItsButtonsOnceItComesIntoPlay) {
  AddHero(R"({"activateCurrentScrollAbilityKey": "F", "Abilities": [{"name": "A", "scrollAbility": true}]})");
  hero->object().SetActive(false);
  SceneObject& copy = hero->object().Instantiate();
  const EntityPtr waiting = Tarq_Utilities::GetStaticTarqEntity(copy);
  // Both keys go down before the copy enters play and stay down. While it waits, its button
  // queries must answer false; one step after entry the held F must count as pressed.
  input().SetKey(KeyCode::Escape, true);
  input().SetKey(KeyCode::F, true);
  EXPECT_FALSE(waiting->CancelTriggered());
  EXPECT_FALSE(waiting->CurrentScrollAbilityActivationButtonPressed(false));
  copy.SetActive(true);
  Step();
  EXPECT_TRUE(waiting->CurrentScrollAbilityActivationButtonPressed(false));
}

TEST_F(BeforeTheFirstEntry, AFighterTakesTargetsOnceItComesIntoPlay) {
  AddHero(R"({"targetSelectRaiseEvent": true, "softTargetSetRaiseEvent": true})");
  const ObjectHandle target(&AddTarget("Target", {0, 0, 5}).object());
  hero->object().SetActive(false);
  SceneObject& copy = hero->object().Instantiate();
  const EntityPtr waiting = Tarq_Utilities::GetStaticTarqEntity(copy);
  // Selecting and removing targets must be harmless on a fighter that has not entered play, and
  // leave it without one. The same SetNewTarget call is repeated after a second in play, where it
  // has to take hold.
  waiting->SetNewTarget(target);
  waiting->SelectNewTarget(TargetType::Target, true);
  EXPECT_FALSE(waiting->NewTargetSelected(TargetType::Target));
  waiting->RemoveTarget();
  waiting->RemoveSoftTarget();
  EXPECT_FALSE(waiting->target());
  copy.SetActive(true);
  RunFor(1);
  waiting->SetNewTarget(target);
  EXPECT_EQ(waiting->target(), target);
}

TEST_F(ScrollAbilities, InputsGoRoundTheEnabledOnes) {
  // Starting from A, three presses of N give B, C and A again, passing over Plain and Locked. P
  // then wraps backwards to C, Q jumps straight to B, and P steps back to A.
  const std::pair<KeyCode, const char*> presses[] = {{KeyCode::N, "B"}, {KeyCode::N, "C"}, {KeyCode::N, "A"},
                                                     {KeyCode::P, "C"}, {KeyCode::Q, "B"}, {KeyCode::P, "A"}};
  for (const auto& [key, expected] : presses) {
    const std::string left = current();
    Press(key);
    // Taking the list out with exchange leaves it empty for the next press, so each press is
    // judged alone: exactly one put away, then one taken out.
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("-" + left, std::string("+") + expected));
  }

  // Each name is refused for its own reason: A is already current after the last press, Plain is
  // not a scroll ability, Locked is disabled and Missing does not exist.
  for (const char* refused : {"A", "Plain", "Locked", "Missing"}) hero->EquipScrollAbility(refused);
  // Under AI control the scroll key and the idle key must both be ignored.
  hero->enableAI = true;
  Press(KeyCode::N);
  Press(KeyCode::End);
  EXPECT_THAT(changes, IsEmpty());
}

TEST_F(ScrollAbilities, AChoiceMadeWhileTheFighterIsOutOfPlayIsTakenOutOnItsReturn) {
  const EntityPtr entity = EntityOf(*hero);
  // Runs the choice while the hero's object is inactive, then brings it back. The set-up can only
  // follow after that, which is why Fires(), with its wait, comes before the check of the name.
  const auto chooseOutOfPlay = [&](const std::function<void()>& choose) {
    hero->object().SetActive(false);
    choose();
    hero->object().SetActive(true);
  };
  chooseOutOfPlay([&] { entity->EquipScrollAbilityByID(3); });
  EXPECT_TRUE(Fires());
  EXPECT_EQ(current(), "B");
  chooseOutOfPlay([&] { entity->EquipNextScrollAbility(false); });
  EXPECT_TRUE(Fires());
  EXPECT_EQ(current(), "C");
}

TEST_F(ScrollAbilities, TheLatestOfOverlappingSelectionsIsTheOneSetUp) {
  hero->FindAbility("A")->useScrollAbilityAesthetics = true;  // leaving it takes a frame
  hero->EquipScrollAbility("B");
  hero->EquipScrollAbility("C");
  RunFor(5);
  // B is overtaken before it is set up, so it reports only being put away and "+B" must not
  // appear. The order of the reports is left open.
  EXPECT_THAT(changes, testing::UnorderedElementsAre("-A", "-B", "+C"));
}

TEST_F(ScrollAbilities, DisablingAndSwappingRespectTheirMinimum) {
  // Three scroll abilities are enabled, so a minimum of 4 blocks the call when the first argument
  // is true. With false the minimum is disregarded: A is disabled and B becomes current.
  hero->DisableCurrentScrollAbility(true, 4);
  EXPECT_EQ(current(), "A");
  hero->DisableCurrentScrollAbility(false, 4);
  EXPECT_EQ(current(), "B");

  // The second argument decides whether the ability being left is disabled. With false, Locked is
  // enabled and B stays on. With true, Locked is disabled as A comes in, which a minimum of 3
  // allows because B, C and Locked are enabled at that moment.
  hero->SwapCurrentScrollAbility(5, false, 0);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Plain", "B", "C", "Locked"));
  hero->SwapCurrentScrollAbility(1, true, 3);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("A", "Plain", "B", "C"));
  EXPECT_EQ(current(), "A");
}

TEST_F(ScrollAbilities, TheSelectionFiresAfterItsRecordWasReplacedAndOutlastsADeletion) {
  // B is selected once and must survive a respawn, a fresh import of its element and a reload of
  // the hero from its own JSON. After its deletion it is still reported as current, though nothing
  // is asked about firing it.
  Press(KeyCode::Q);
  Respawn();
  EXPECT_TRUE(Fires());
  Import(spells);
  EXPECT_TRUE(Fires());
  Load(engine::ToJson(*hero));
  EXPECT_TRUE(Fires());
  hero->DeleteAbility("B");
  EXPECT_EQ(current(), "B");
}

TEST_F(ScrollAbilities, ATiedGroupFollowsTheSelectionWithoutEndlessSetUps) {
  Configure(*hero, R"({"AbilityGroups": [{"groupID": 1, "enableOnScrollAbilitiesEnabled": true,
      "disableOnScrollAbilitiesDisabled": true, "enableOnScrollAbilityIDsActivated": [1]}]})");
  // The reference is held across Respawn and all the key presses, so the test relies on the hero
  // keeping this very group record.
  const AbilityGroup& group = *hero->AbilityGroups[0];
  Respawn();
  EXPECT_TRUE(group.groupEnabled);
  // The group is tied to ability 1, which is A. N moves to B and switches it off, P returns to A
  // and switches it on, and the two End presses put A away and take it out again.
  for (const auto& [key, enabled] :
       {std::pair(KeyCode::N, false), {KeyCode::P, true}, {KeyCode::End, false}, {KeyCode::End, true}}) {
    Press(key);
    RunFor(2);
    EXPECT_EQ(group.groupEnabled, enabled);
  }

  // With the group switched off by hand, firing A must neither switch it on again nor set A up
  // anew; otherwise group and ability could keep triggering each other.
  hero->DisableAbilityGroup(1);
  changes.clear();
  EXPECT_TRUE(Fires());
  EXPECT_FALSE(group.groupEnabled);
  EXPECT_THAT(changes, IsEmpty());
}

TEST_F(IdleStance, TheTogglePutsWeaponAndScrollAbilityAwayAndTakesThemOut) {
  hero->idleToggleDelay = 0.5F;
  // The first press starts the switch and the second falls within its half-second delay, where it
  // must be ignored instead of turning the switch round. The stance is therefore not yet entered
  // here, but is two seconds later.
  Press(KeyCode::End);
  Press(KeyCode::End);
  EXPECT_FALSE(hero->inIdleMode);
  RunFor(2);
  // Scrolling is refused in the stance, which the final list confirms: it holds only A being put
  // away and taken out, with no trace of B.
  Press(KeyCode::N);
  EXPECT_TRUE(hero->inIdleMode);
  EXPECT_FALSE(bladeIsOut());

  Press(KeyCode::End);
  RunFor(2);
  EXPECT_TRUE(bladeIsOut());
  EXPECT_THAT(changes, ElementsAre("-A", "+A"));
}

TEST_F(IdleStance, AnAbilityInputLeavesItAtOnceWhenThatIsAllowed) {
  for (const KeyCode key : {KeyCode::F, KeyCode::G}) {
    hero->StartRoutine(hero->ToggleIdleMode(true, true));
    RunFor(2);
    hero->deactiveIdleModeOnAbilityInput = false;
    Press(key);
    EXPECT_TRUE(hero->inIdleMode);
    // `activated` is not emptied between the passes, so in the second pass this also proves that
    // the earlier press of F left the stance without firing A. Only G both leaves it and fires its
    // ability, Plain.
    EXPECT_THAT(activated, IsEmpty());

    hero->deactiveIdleModeOnAbilityInput = true;
    Press(key);
    EXPECT_FALSE(hero->inIdleMode);
    EXPECT_TRUE(bladeIsOut());
  }
  EXPECT_THAT(activated, ElementsAre("Plain"));
}

TEST_F(IdleStance, WithoutAWeaponLeavingItTakesOutTheScrollAbilityAndEndsTheSwitch) {
  hero->DeleteWeapon(hero->CurrentEquippedWeapon()->weaponID);
  // With no weapon to draw, leaving the stance must still take out the scroll ability and clear
  // `idleModeBeingToggled`; while that flag is set, further toggles are refused.
  hero->SetCurrentEquippedWeapon(nullptr);
  Press(KeyCode::End);
  RunFor(2);
  ASSERT_TRUE(hero->inIdleMode);
  changes.clear();
  Press(KeyCode::End);
  RunFor(2);
  EXPECT_FALSE(hero->inIdleMode);
  EXPECT_FALSE(hero->idleModeBeingToggled);
  EXPECT_THAT(changes, ElementsAre("+A"));
  EXPECT_TRUE(Fires());
}

// A selection made in the stance, by an operation or by putting the current one out of use, is taken out on leaving it.
TEST_F(IdleStance, ASelectionMadeInItWaitsForItsEnd) {
  // Three ways to get from A to B: by name, as the next in the cycle, and by disabling A so that
  // the selection moves on. The lambdas capture nothing, so they convert to plain function
  // pointers.
  const std::pair<const char*, void (*)(Tarq_Controller&)> selections[] = {
      {"jump", [](Tarq_Controller& hero) { hero.EquipScrollAbility("B"); }},
      {"next", [](Tarq_Controller& hero) { hero.EquipNextScrollAbility(true); }},
      {"current disabled", [](Tarq_Controller& hero) { hero.DisableCurrentScrollAbility(false, 0); }},
  };
  for (const auto& [name, select] : selections) {
    SCOPED_TRACE(name);
    hero->StartRoutine(hero->ToggleIdleMode(true, false));
    RunFor(2);
    ASSERT_TRUE(hero->inIdleMode);
    changes.clear();
    select(*hero);
    RunFor(2);
    EXPECT_EQ(current(), "B");
    // The selection itself moves at once, but B must not be taken out until the stance ends.
    EXPECT_THAT(changes, testing::Not(testing::Contains("+B")));

    changes.clear();
    Press(KeyCode::End);
    RunFor(2);
    EXPECT_FALSE(hero->inIdleMode);
    EXPECT_THAT(changes, ElementsAre("+B"));
    // The last way leaves A disabled, so A is enabled before it is selected again. Every pass has
    // to start from A for B to be the result.
    hero->EnableAbility(1);
    hero->EquipScrollAbility("A");
    RunFor(2);
  }
}

TEST_F(ScrollAbilities, OneEnabledScrollAbilityThatIsNotCurrentIsNotCycledTo) {
  // The identifier is written directly because equipping Locked would be refused. Disabling B and
  // A then leaves C as the only enabled scroll ability while a disabled one is current, and
  // neither scroll key may move to C.
  hero->currentScrollAbilityID = 5;
  hero->DisableAbility(3);
  hero->DisableAbility(1);
  ASSERT_EQ(hero->ScrollAbilityCount(), 1);
  changes.clear();
  for (const KeyCode key : {KeyCode::N, KeyCode::P}) Press(key);
  RunFor(1);
  EXPECT_EQ(current(), "Locked");
  EXPECT_THAT(changes, IsEmpty());
}

TEST_F(IdleStance, AnEntityThatStartsInItHasNothingOutUntilItLeaves) {
  // The flag is set before Respawn so that the entity starts up already in the stance, with
  // neither blade nor ability out.
  hero->inIdleMode = true;
  changes.clear();
  Respawn();
  RunFor(2);
  EXPECT_FALSE(bladeIsOut());
  EXPECT_THAT(changes, testing::Not(testing::Contains("+A")));
  changes.clear();
  Press(KeyCode::End);
  RunFor(2);
  EXPECT_FALSE(hero->inIdleMode);
  EXPECT_TRUE(bladeIsOut());
  EXPECT_THAT(changes, ElementsAre("+A"));
  EXPECT_TRUE(Fires());
}

TEST_F(IdleStance, DeathInTheMiddleOfASwitchLeavesNothingLocked) {
  Press(KeyCode::End);
  // The death has to fall inside the switch, so the test stops here unless it is still under way.
  ASSERT_TRUE(hero->idleModeBeingToggled);
  hero->meEntity->AdjustHealth(-1000);
  ASSERT_TRUE(RunUntil([&] { return !hero->object().activeSelf(); }));
  // Health is restored while the object is still inactive, so that the hero does not come back
  // dead.
  hero->meEntity->AdjustHealth(1500);
  hero->object().SetActive(true);
  RunFor(2);
  EXPECT_FALSE(bladeIsOut());

  // This press works only if the interrupted switch has released its lock. Were it still held, the
  // press would be ignored and the blade would stay away.
  Press(KeyCode::End);
  EXPECT_TRUE(Fires());
  EXPECT_TRUE(bladeIsOut());
}

/// Scroll abilities that a group switches.
class ScrollGroups : public HeroTest {
 public:
  /// With `members` in group 1, after the rest of the hero's settings.
  void AddHero(std::string_view settings, std::string_view members) {
    // Doubled braces are literal ones in the format string. `settings` goes in bare, without outer
    // braces or a trailing comma, and must not be empty, since a comma follows it. This overload
    // hides the one-argument AddHero of the base class.
    HeroTest::AddHero(fmt::format(R"({{{}, "Abilities": [{}]}})", settings, members));
    hero->onScrollAbilitySetAndUnset.Subscribe(
        *hero, [this](int, const std::string& name, bool set) { changes.push_back((set ? "+" : "-") + name); });
  }

  static std::string Member(std::string_view name, int abilityID) {
    // Puts the ability in group 1 and turns on both of its events. The name is inserted without
    // escaping, so it must be valid inside a JSON string.
    return fmt::format(R"({{"name": "{}", "abilityID": {}, "scrollAbility": true, "scrollSetUnsetRaiseEvent": true,
        "abilityActivationRaiseEvent": true, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}})",
                       name, abilityID);
  }

  TextList changes;
};

TEST_F(ScrollGroups, DisablingThemAllPutsAwayTheLastOneTooAndEnablingThemTakesOneOut) {
  const RawImage& icon = Add<RawImage>(SceneObject::Create("Icon"));
  AddHero(R"("scrollAbilityImageGUI": "Icon", "AbilityGroups": [{"groupID": 1, "enableGroupOnStart": true}])",
          Member("A", 1) + ", " + Member("B", 2));
  ASSERT_TRUE(icon.enabled());
  changes.clear();

  hero->DisableAbilityGroup(1);
  RunFor(2);
  EXPECT_EQ(hero->ScrollAbilityCount(), 0);
  // The members go off one after another: losing A moves the selection to B, and losing B then
  // leaves nothing to move to, so B is put away and the icon is hidden.
  EXPECT_THAT(std::exchange(changes, {}), ElementsAre("-A", "+B", "-B"));
  EXPECT_FALSE(icon.enabled());

  hero->EnableAbilityGroup(1);
  RunFor(2);
  EXPECT_TRUE(icon.enabled());
  EXPECT_THAT(changes, testing::Contains("+B"));
}

// A timed power-up or a script that switches the one spell off and on again, with no group to set it up.
TEST_F(ScrollGroups, TheOnlyOneSwitchedOffAndOnAgainIsTakenOutAgain) {
  const RawImage& icon = Add<RawImage>(SceneObject::Create("Icon"));
  AddHero(R"("scrollAbilityImageGUI": "Icon", "activateCurrentScrollAbilityKey": "F",
      "AbilityGroups": [{"groupID": 1, "enableGroupOnStart": true}])",
          Member("Bolt", 1));
  RunFor(1);
  ASSERT_TRUE(hero->CurrentScrollAbility());
  // Enabling by identifier and enabling by name are separate overloads, and both have to take the
  // ability out again.
  for (const bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "by identifier");
    changes.clear();
    hero->DisableAbility(1);
    RunFor(1);
    EXPECT_FALSE(icon.enabled());
    if (byName) {
      hero->EnableAbility("Bolt");
    } else {
      hero->EnableAbility(1);
    }
    RunFor(2);
    EXPECT_TRUE(icon.enabled());
    // Guards the call to back() below, which is undefined on an empty vector. Only the last report
    // matters; others may come before it.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "+Bolt") << testing::PrintToString(changes);
    activated.clear();
    Press(KeyCode::F);
    RunFor(1);
    EXPECT_THAT(activated, ElementsAre("Bolt"));
  }
}

TEST_F(ScrollGroups, TakingTheOnlyOneOutAgainLeavesTheWeaponInHandAlone) {
  // A weapon drawn again would hold the fighter up for its switch.
  SceneObject::CreateTemplate("Blade");
  AddHero(R"("activateCurrentScrollAbilityKey": "F", "AbilityGroups": [{"groupID": 1, "enableGroupOnStart": true}],
      "Weapons": [{"weaponID": 1, "weaponSwitchTemporarilyDisableAbilityActivation": true,
        "disableAbilityActivationDuration": 6,
        "weaponGraphics": [{"weaponObjMainGraphic": "Blade", "weaponEnabledPositionOnObject": "Hero"}]}])",
          Member("Bolt", 1));
  // Drawing the weapon blocks activation for 6 seconds, so 7 seconds outlast the draw at the
  // start.
  RunFor(7);
  ASSERT_TRUE(hero->CurrentScrollAbility());
  hero->DisableAbility(1);
  RunFor(1);
  ASSERT_TRUE(hero->AbilityActivationPermitted());
  hero->EnableAbility(1);
  // Shorter than the 6-second block on purpose: had the weapon been drawn again, activation would
  // still be refused at the check below.
  RunFor(2.5);
  EXPECT_TRUE(hero->AbilityActivationPermitted());
  EXPECT_TRUE(hero->CurrentScrollAbility());
}

// A power-up that grants its spell after a while: the set-up that follows the group's enable finds it still off.
TEST_F(ScrollGroups, OneThatAGroupEnablesLateCanBeSelectedAndFired) {
  AddHero(R"("activateCurrentScrollAbilityKey": "F", "nextScrollKey": "N",
      "AbilityGroups": [{"groupID": 1, "disableGroupOnStart": true, "abilityGroupEnableDelay": 1}],
      "Weapons": [{"weaponID": 1}, {"weaponID": 2}])",
          Member("Bolt", 1));
  // Weapon 2 is drawn instead of the first in the list, so that the last check can tell whether
  // selecting Bolt changed the weapon.
  Tarq_Utilities::RunOnHost(hero->EquipWeapon(2, true));
  RunFor(1.5);
  ASSERT_FALSE(hero->CurrentScrollAbility());

  hero->EnableAbilityGroup(1);
  // The group enables its members after a delay of 1 second, so Bolt is on well before N is
  // pressed.
  RunFor(3);
  ASSERT_TRUE(hero->IsAbilityEnabled(1));
  Press(KeyCode::N);
  RunFor(1);
  activated.clear();
  Press(KeyCode::F);
  RunFor(1);
  ASSERT_TRUE(hero->CurrentScrollAbility());
  EXPECT_EQ(hero->CurrentScrollAbility()->name, "Bolt");
  EXPECT_THAT(activated, ElementsAre("Bolt"));
  EXPECT_EQ(hero->currentEquippedWeaponID, 2);
}

using ScrollCharge = HeroTest;

// The shared button is the charge's trigger whichever scroll ability is current by the time it is let go.
TEST_F(ScrollCharge, AChargeScrolledAwayFromLastsUntilTheSharedButtonIsLetGo) {
  AddHero(R"({"nextScrollKey": "N", "activateCurrentScrollAbilityKey": "F", "Abilities": [
      {"name": "A", "abilityID": 1, "scrollAbility": true, "scrollSwapDuration": 0, "prepareTime": 1,
       "prepareTriggerHoldRequied": true, "abilityActivationRaiseEvent": true},
      {"name": "B", "abilityID": 2, "scrollAbility": true, "scrollSwapDuration": 0, "abilityActivationRaiseEvent": true}]})");
  RunFor(2);
  input().SetKey(KeyCode::F, true);
  RunFor(0.5);
  // F is still held, so the current ability becomes B while A goes on charging.
  Press(KeyCode::N);
  RunFor(3);
  ASSERT_EQ(hero->CurrentScrollAbility()->name, "B");
  EXPECT_TRUE(hero->IsActivatingAbility());

  input().SetKey(KeyCode::F, false);
  RunFor(2);
  EXPECT_FALSE(hero->IsActivatingAbility());
  // Letting go fires A, which was being charged, and not B, although B is current and shares the
  // button.
  EXPECT_THAT(activated, ElementsAre("A"));
  // The key was down for 0.5 and then 3 seconds, so about 3.5 are counted even though
  // `prepareTime` is 1. The tolerance leaves room for the steps taken by the key press.
  EXPECT_NEAR(hero->FindAbility(1)->GetCurrentAbilitySecondsPrepared(), 3.5, 0.1);
}

TEST_F(ScrollAbilities, AComputerFighterFiresItOnRequestButNotOnTheSharedKey) {
  hero->enableAI = true;
  EXPECT_FALSE(Fires()) << "fired: " << testing::PrintToString(activated);
  hero->TriggerCurrentScrollAbility();
  Step(2);
  // Fires() emptied the list before its own press, which added nothing, so the single entry comes
  // from the direct request.
  EXPECT_THAT(activated, ElementsAre(current()));
}

using ScrollDeletion = HeroTest;

// A scroll ability out of the list is never set up or swapped again: its lasting graphic goes with it, at once, or as
// it is put away or gives way to a fresh copy while it stays current.
TEST_F(ScrollDeletion, AScrollAbilityDeletedTakesItsLastingGraphicWithIt) {
  const struct {
    const char* way;
    bool current;
    bool importedAgain;
  } ways[] = {{"deleted while another is current", false, false},
              {"deleted while current and put away", true, false},
              {"deleted while current and imported again", true, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Each way starts from a fresh scene, so a charm left over from the previous one cannot
    // distort the count.
    Restart();
    AddGround();
    SceneObject::CreateTemplate("Charm");
    Tarq_GlobalElement& charms = AddElement("Charms", R"({"ElementAbilities": [{"name": "B", "abilityID": 2,
        "scrollAbility": true, "useScrollAbilityAesthetics": true, "scrollAbilityGraphic": "Charm",
        "scrollAbilityAestheticDurationType": "Persistant"}]})");
    AddHero(R"({"Abilities": [{"name": "A", "abilityID": 1, "scrollAbility": true}, {"globalAbilities": "Charms"}]})");
    const auto charmsShown = [] { return Scene::FindAll("Charm", engine::Among::Active).size(); };
    if (way.current) hero->EquipScrollAbility(2);
    RunFor(2);
    // One charm is expected even where A is current, because B's graphic is of the lasting kind
    // and is shown without B being selected.
    ASSERT_EQ(charmsShown(), 1U);
    hero->DeleteAbility(2);
    // What removes the graphic differs: the deletion alone if B is not current, the move to A if
    // it is, or the new import. In the last case exactly one charm must remain, as two would mean
    // that the old copy's graphic had stayed beside the new one.
    if (way.importedAgain) {
      Import(charms);
    } else if (way.current) {
      hero->EquipScrollAbility(1);
    }
    RunFor(2);
    EXPECT_EQ(charmsShown(), way.importedAgain ? 1U : 0U);
  }
}

}  // namespace
}  // namespace tarq
